; PUTC's sequences: 0x16 (an accented letter), 0x1B (colours and attributes) and 0x1F (the cursor
; and the window), listed in screen_output.asm.

; 0x16, 0x1B, 0x1F: the bytes after it belong to a sequence.
sequenceStart:
        stb <SEQSTATE
        rts

; A byte of a sequence; SEQSTATE is the code that started it, with bit 7 set once its first byte has
; come (0x20 after 0x1B 0x20).
sequenceByte:
        lda <SEQSTATE
        clr <SEQSTATE
        cmpa #$1B
        beq escapeByte
        cmpa #$20
        lbeq recolourScreen
        cmpa #$9F
        beq usSequence
        cmpa #$96
        lbeq accentLetter
        stb <SEQARG             ; the first byte of 0x16 or 0x1F
        ora #$80
        sta <SEQSTATE
        rts

; 0x1F, SEQARG, B: the cursor or the window's rows (choices.asm).
usSequence:
        lda <SEQARG
        cmpa #USBASE
        bhs usCursor
        cmpa #USTOPBASE
        bhs usTop
        cmpa #USBOTBASE
        blo usDone
        suba #USBOTBASE
        subb #USBOTBASE
        bsr decimalRow
        cmpa <WINTOP
        blo usDone
        sta <WINBOT
        rts
usTop:  suba #USTOPBASE
        subb #USTOPBASE
        bsr decimalRow
        cmpa <WINBOT
        bhi usDone
        sta <WINTOP
        rts
usCursor:
        suba #USBASE
        subb #USBASE
        cmpa #ROWS
        bhs usDone
        cmpb #COLUMNS
        bhs usDone
        sta <CURROW
        stb <CURCOL
usDone: rts

; A = the row of the tens A and the units B; past the last row, the sequence ends here unused.
decimalRow:
        pshs b
        ldb #10
        mul
        addb ,s+
        tfr b,a
        cmpa #ROWS
        bhs drOff
        rts
drOff:  leas 2,s                ; from the sequence's routine
        rts

; 0x1B, B.
escapeByte:
        cmpb #$20
        bne ebNow
        stb <SEQSTATE           ; a colour for the whole screen follows
        rts
ebNow:  cmpb #$70
        bhs ebAttribute
        tfr b,a
        anda #$F0
        andb #$0F
        cmpa #$40
        beq ebForeground
        cmpa #$50
        beq ebBackground
        cmpa #$60
        bne ebDone
        aslb                    ; the border: port A bits 1-4
        lda PORTA
        anda #$E1
        pshs b
        ora ,s+
        sta PORTA
ebDone: rts
ebForeground:
        lda #$0F
        bsr nibbleToHigh
        bra ebColour
ebBackground:
        lda #$F0
ebColour:
        anda <COLOUR
        pshs b
        ora ,s+
        sta <COLOUR
        rts
ebAttribute:
        cmpb #$7C
        bhi ebDone
        subb #$70
        aslb
        ldx #attributeMasks
        abx
        lda <ATRANG
        anda ,x
        ora 1,x
        sta <ATRANG
        subb #($78-$70)*2       ; the scroll modes
        blo ebDone
        cmpb #4
        bhi ebDone
        clr <SCROLS
        clr <PAGFLG
        subb #2
        blo ebDone              ; 0x78
        bne ebPage              ; 0x7A
        com <SCROLS             ; 0x79
        rts
ebPage: com <PAGFLG
        rts

; ATRANG's masks for 0x1B 0x70..0x7C: kept, then added.
attributeMasks:
        fcb $FF-ATTALL-ATWIDE, 0
        fcb $FF-ATTALL-ATWIDE, ATTALL
        fcb $FF-ATTALL-ATWIDE, ATWIDE
        fcb $FF-ATTALL-ATWIDE, ATTALL+ATWIDE
        fcb $FF-ATCLEAR, 0
        fcb $FF, ATCLEAR
        fcb $FF, 0, $FF, 0, $FF, 0, $FF, 0, $FF, 0
        fcb $FF, ATINVERSE
        fcb $FF-ATINVERSE, 0

; B = B's low nibble moved to the high one.
nibbleToHigh:
        aslb
        aslb
        aslb
        aslb
        rts

; 0x1B 0x20, B: the foreground (0x4c) or the background (0x5c) of every cell, and of COLOUR.
recolourScreen:
        tfr b,a
        anda #$F0
        andb #$0F
        cmpa #$50
        beq rsBack
        cmpa #$40
        bne rsDone
        lda #$0F
        bsr nibbleToHigh
        bra rsGo
rsBack: lda #$F0
rsGo:   pshs d                  ; kept, added
        ldx #COLOUR
        bsr rsByte
        jsr colourPlane
        ldx #0
rsCell: bsr rsByte
        cmpx #SCREENEND
        bne rsCell
        puls d
rsDone: rts
rsByte: lda ,x
        anda 2,s
        ora 3,s
        sta ,x+
        rts

; 0x16, SEQARG, B: the letter B with the marks of accent SEQARG.
accentLetter:
        jsr glyphOf
        bcs alDone
        leas -8,s               ; the glyph, copied where the marks can go over it
        leax ,s
        ldb #8
alCopy: lda ,y+
        sta ,x+
        decb
        bne alCopy
        ldx #accentMarks
        lda <SEQARG
alFind: cmpa ,x
        beq alMarks
        leax 4,x
        tst ,x
        bne alFind
        bra alDraw
alMarks:
        lda 1,x                 ; the bottom line, then the two top ones
        ora ,s
        sta ,s
        lda 2,x
        ora 6,s
        sta 6,s
        lda 3,x
        ora 7,s
        sta 7,s
alDraw: leay ,s
        jsr drawAndAdvance
        leas 8,s
alDone: rts

; The accents: the code, then what it adds to the letter's bottom line, its second line and its top.
accentMarks:
        fcb $41, %00000000, %00010000, %00100000     ; grave
        fcb $42, %00000000, %00010000, %00001000     ; acute
        fcb $43, %00000000, %00101000, %00010000     ; circumflex
        fcb $48, %00000000, %00101000, %00000000     ; diaeresis
        fcb $4B, %00010000, %00000000, %00000000     ; cedilla
        fcb 0
