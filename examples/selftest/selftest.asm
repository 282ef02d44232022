; Checks the processor's arithmetic against results known beforehand, shows each check as a square
; (green: right, red: wrong) and reports how many went wrong through the exit port, 0xA900: 0 when all
; were right. A runner given --exit-port A900 ends with that number as its status; elsewhere the
; program just stays on its verdict.
;
; 0x3002 is the address of report: a script waits there for the verdict to be drawn.

PORTA    equ $A7C0      ; bit 0: the plane at 0x0000 (0 colour, 1 form); bits 1-4: the border colour
EXITPORT equ $A900      ; where the MO5 has nothing: a store there is heard only by the runner
PLANE    equ 8000       ; bytes of a plane the picture shows: 200 lines of 40
; Colour bytes with the same colour in front and behind, whatever the form plane holds.
BLUE     equ $44
GREEN    equ $22
RED      equ $11
; Work bytes.
FAILED   equ $2F00      ; checks that went wrong
COUNT    equ $2F01      ; checks done
TEMP     equ $2F02      ; 2 bytes
SORTED   equ $2F10      ; 8 bytes

        .org $3000
start:  bra main

; A = the number of checks that went wrong.
report: sta EXITPORT
rpStay: bra rpStay

main:   orcc #$50               ; no interrupt while the program has the machine
        clr FAILED
        clr COUNT
        ; A blue border, a blue screen.
        lda #4*2
        sta PORTA
        ldx #0
        lda #BLUE
mClear: sta ,x+
        cmpx #PLANE
        bne mClear
        ; Each check in turn: it gives A = 0 when it was right.
        ldu #checks
mCheck: ldy ,u++
        beq mDone
        jsr ,y
        bsr showResult
        bra mCheck
        ; The verdict stays half a second (65536 turns of 8 cycles) before the report.
mDone:  ldx #0
mWait:  leax -1,x
        bne mWait
        lda FAILED
        bra report

checks: fdb mulCheck, daaCheck, sumCheck, crcCheck, sortCheck, compareCheck, 0

; The square of the check number COUNT, 32 x 32 pixels from line 84, green when A is 0, else red
; (and counted in FAILED).
showResult:
        ldb #GREEN
        tsta
        beq srDraw
        inc FAILED
        ldb #RED
srDraw: pshs b
        lda COUNT
        inc COUNT
        ldb #6                  ; a square every 6 bytes, from byte 4 of the line
        mul
        addd #84*40+4
        tfr d,x
        puls b
        lda #32
srLine: stb ,x
        stb 1,x
        stb 2,x
        stb 3,x
        leax 40,x
        deca
        bne srLine
        rts

; After a comparison: equal is right.
verdict:
        beq right
wrong:  lda #1
        rts
right:  clra
        rts

; 200 x 123 = 24600.
mulCheck:
        lda #200
        ldb #123
        mul
        cmpd #24600
        bra verdict

; 38 + 45 = 83 in decimal, with no carry.
daaCheck:
        lda #$38
        adda #$45
        daa
        bcs wrong
        cmpa #$83
        bra verdict

; 1 + 2 + ... + 100 = 5050.
sumCheck:
        ldd #0
        ldx #100
scLoop: stx TEMP
        addd TEMP
        leax -1,x
        bne scLoop
        cmpd #5050
        bra verdict

; The CRC-16 of "MO5" (polynomial 0x1021, from 0xFFFF, the high bit first) = 0xE864.
crcCheck:
        ldd #$FFFF
        ldx #crcText
ccByte: eora ,x+
        ldy #8
ccBit:  aslb
        rola
        bcc ccNext
        eora #$10
        eorb #$21
ccNext: leay -1,y
        bne ccBit
        cmpx #crcText+3
        bne ccByte
        cmpd #$E864
        bra verdict
crcText: fcc "MO5"

; Eight bytes exchange-sorted as unsigned numbers = the same sorted beforehand.
sortCheck:
        ldx #unsorted
        ldy #SORTED
stCopy: lda ,x+
        sta ,y+
        cmpy #SORTED+8
        bne stCopy
stPass: clrb                    ; B: an exchange was made in this pass
        ldx #SORTED
stPair: lda ,x
        cmpa 1,x
        bls stNext
        ldb 1,x
        stb ,x
        sta 1,x
        ldb #1
stNext: leax 1,x
        cmpx #SORTED+7
        bne stPair
        tstb
        bne stPass
        ldx #SORTED
        ldy #sortedTable
stSame: lda ,x+
        cmpa ,y+
        lbne wrong
        cmpx #SORTED+8
        bne stSame
        lbra right
unsorted:    fcb $5A, $03, $C8, $7F, $00, $91, $3C, $FF
sortedTable: fcb $00, $03, $3C, $5A, $7F, $91, $C8, $FF

; -300 is less than 200 as signed numbers, and 0xFED4 more than 200 as unsigned ones.
compareCheck:
        ldd #$FED4
        cmpd #200
        lbge wrong
        lbls wrong
        lbra right
