; The light pen: its button on port A bit 5, its position through the machine's light-pen routine.

; LPIN 0x16: C set while the light pen's button is pressed. Keeps the registers.
lpinCall:
        pshs a
        lda PORTA
        anda #$20
        asla
        asla
        asla                    ; bit 5 into C
        puls a,pc

; GETL 0x18: X = the column 0..319 and Y = the line 0..199 the light pen is in front of, C clear; C set
; (X and Y kept) when it sees nothing there, or no pen is connected. Through the routine the machine
; patches at 0xF548, which leaves the column at 6,S and 7,S and the line at 9,S of its own stack.
getlCall:
        pshs d
        leas -8,s
        jsr lightPenRead
        bcs glDone
        ldx 4,s
        ldb 7,s
        clra
        tfr d,y
        andcc #$FE
glDone: leas 8,s
        puls d,pc
