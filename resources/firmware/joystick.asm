; The joysticks of the game extension (hardware.asm: GPORTA, GPORTB).

; JOYS 0x1C: joystick A (0 or 1): B = where it is pushed, 0 the centre, then clockwise 1 N, 2 NE,
; 3 E, 4 SE, 5 S, 6 SW, 7 W, 8 NW; C set while its button is pressed (choices.asm). Without the game
; extension: the centre, C clear. Keeps A, X and Y.
joysCall:
        pshs a,x
        ldb GCRA
        cmpb #$0E               ; what the bus shows without the extension
        beq jsNone
        ldb GPORTA
        tsta
        beq jsLow
        lsrb
        lsrb
        lsrb
        lsrb
jsLow:  comb
        andb #$0F               ; pushed: bit 0 up, 1 down, 2 left, 3 right
        ldx #directions
        ldb b,x
        lda GPORTB
        tst ,s
        bne jsButton
        asla                    ; joystick 0: bit 6
jsButton:
        coma                    ; bit 7 set while pressed ...
        asla                    ; ... into C
        puls a,x,pc
jsNone: clrb                    ; (C clear)
        puls a,x,pc
directions:
        fcb 0, 1, 5, 0, 7, 8, 6, 7, 3, 2, 4, 3, 0, 1, 5, 0
