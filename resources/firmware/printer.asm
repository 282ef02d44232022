; PRINT text: the rest of the line to the printer, then a carriage return and a line feed, one
; character at a time through the routine the machine patches at 0xF713 (character in B; C clear
; when it was printed).

printCommand:
        sts TAPESP
prNext: ldb ,x+
        beq prEnd
        bsr printCharacter
        bra prNext
prEnd:  ldb #$0D
        bsr printCharacter
        ldb #$0A
printCharacter:
        orcc #$01
        jsr printerOut
        bcs prFail
        rts
prFail: ldx #printerText
        jmp tapeError
