; The line editor and the command dispatcher.

; Waits for a key and returns its character in B (see keywait.asm).
getKey:
        pshs a
        lda FRAMES+1
        sta BLINKAT             ; the cursor shows at once
        puls a
        jmp keyWait

; A short click on the 1-bit sound output, for every key.
click:
        pshs cc,a,b
        orcc #$50
        ldb #1
        stb PORTB
        lda #60                 ; about 300 cycles up
ckWait: deca
        bne ckWait
        clrb
        stb PORTB
        puls cc,a,b,pc

; Reads a line into LINE (LINELEN characters, then a zero) until ENTREE.
editLine:
        pshs d,x,y
        clr LINELEN
elKey:  jsr getKey
        jsr click
        ldy #editKeys
elFind: lda ,y
        beq elText
        cmpb ,y
        beq elControl
        leay 3,y
        bra elFind
elControl:
        ldy 1,y
        jsr ,y
        bcc elKey
        puls d,x,y,pc           ; ENTREE
elText: cmpb #$20               ; characters without a glyph are dropped
        blo elKey
        cmpb #$7E
        bhi elKey
        lda LINELEN
        cmpa #LINEMAX
        bhs elKey
        ldx #LINE
        stb a,x
        inc LINELEN
        jsr putChar
        bra elKey

; The keys with a meaning of their own in the line, and their routines; a routine sets C to end the line.
editKeys:
        fcb $0D
        fdb editEnter
        fcb $08
        fdb editErase
        fcb $16
        fdb editAccent
        fcb $0C
        fdb editClear
        fcb $03
        fdb editCancel
        fcb 0

; ENTREE: the line ends.
editEnter:
        ldx #LINE
        ldb LINELEN
        clr b,x
        ldb #$0D
        jsr putChar
        orcc #$01
        rts

; EFF: the last character goes.
editErase:
        tst LINELEN
        beq eeDone
        dec LINELEN
        jsr cursorBack
        ldb #' '
        jsr drawGlyph
eeDone: andcc #$FE
        rts

; An accented letter comes as 0x16, the accent, the letter: the letter stays, without its accent.
editAccent:
        jsr getKey
        andcc #$FE
        rts

; RAZ: a clean screen, the line kept.
editClear:
        jsr clearScreen
        ldx #promptText
        jsr putString
        ldx #LINE
        ldb LINELEN
        clr b,x
        jsr putString
        andcc #$FE
        rts

; STOP: the line is dropped.
editCancel:
        ldb #$0D
        jsr putChar
        ldx #promptText
        jsr putString
        clr LINELEN
        andcc #$FE
        rts

; Runs the command in LINE. The first word names it, in either case; X points after it, past the
; blanks, when its routine is called.
runLine:
        pshs d,x,y,u
        ldx #LINE
        jsr skipBlanks
        tst ,x
        beq rlDone              ; an empty line
        ldu #commandTable
rlFind: ldy ,u
        beq rlUnknown
        bsr matchWord
        bcc rlFound
        leau 4,u
        bra rlFind
rlFound:
        jsr skipBlanks
        ldy 2,u                 ; (the assembler does not encode [n,R])
        jsr ,y
        bra rlDone
rlUnknown:
        ldx #unknownText
        jsr putLine
rlDone: puls d,x,y,u,pc

; Clears C and moves X past the word when the line at X starts with the word at Y (upper case,
; zero-terminated) followed by a blank or the end; sets C otherwise.
matchWord:
        pshs d,x,y
mwLoop: lda ,y+
        beq mwEnd
        ldb ,x+
        jsr upperCase
        pshs a
        cmpb ,s+
        beq mwLoop
        bra mwNo
mwEnd:  lda ,x
        beq mwYes
        cmpa #' '
        bne mwNo
mwYes:  stx 2,s                 ; the caller's X moves past the word
        andcc #$FE
        puls d,x,y,pc
mwNo:   orcc #$01
        puls d,x,y,pc

; B in upper case when it is a lower-case letter.
upperCase:
        cmpb #'a'
        blo ucDone
        cmpb #'z'
        bhi ucDone
        subb #'a'-'A'
ucDone: rts

; Moves X past blanks.
skipBlanks:
        pshs a
sbLoop: lda ,x
        cmpa #' '
        bne sbDone
        leax 1,x
        bra sbLoop
sbDone: puls a,pc
