; The text screen: 40 x 25 characters drawn with the firmware's font, a cursor, scrolling.
; Every routine here keeps the registers it does not return something in.

; Selects the form plane (pixels) or the colour plane at 0x0000..0x1FFF, keeping the border.
formPlane:
        pshs a
        lda PORTAV
        ora #1
        sta PORTA
        puls a,pc

colourPlane:
        pshs a
        lda PORTAV
        sta PORTA
        puls a,pc

; X = address of the first byte of the cell at CURX, CURY.
cellAddress:
        pshs d
        ldb CURY
        bsr rowOffset
        addb CURX
        adca #0
        tfr d,x
        puls d,pc

; D = offset of the first byte of the row of cells B.
rowOffset:
        lda #COLUMNS
        mul                     ; row * 40 ...
        aslb
        rola
        aslb
        rola
        aslb
        rola                    ; ... * 8 lines
        rts

; Fills the whole plane selected (8 KiB, the hidden tail included) with A.
fillPlane:
        pshs d,x
        tfr a,b
        ldx #0
fpLoop: std ,x++
        cmpx #$2000
        bne fpLoop
        puls d,x,pc

; Clears the screen to COLOUR and puts the cursor top left.
clearScreen:
        pshs a
        jsr cursorOff
        jsr formPlane
        clra
        jsr fillPlane
        jsr colourPlane
        lda COLOUR
        jsr fillPlane
        clr CURX
        clr CURY
        puls a,pc

; Gives the row of cells B the colour byte A (its pixels stay).
paintRow:
        pshs d,x
        jsr colourPlane
        bsr rowOffset
        tfr d,x
        lda ,s                  ; the colour
        ldb #ROWBYTES/2
prLoop: sta ,x+
        sta ,x+
        decb
        bne prLoop
        puls d,x,pc

; Draws character B (0x20..0x7E) in the cell under the cursor, in COLOUR; the cursor does not move.
drawGlyph:
        pshs d,x,y
        jsr cellAddress
        subb #$20
        lda #8
        mul
        addd #font
        tfr d,y                 ; Y = the glyph's 8 lines
        jsr formPlane
        ldb #8
dgForm: lda ,y+
        sta ,x
        leax COLUMNS,x
        decb
        bne dgForm
        leax -ROWBYTES,x
        jsr colourPlane
        lda COLOUR
        ldb #8
dgCol:  sta ,x
        leax COLUMNS,x
        decb
        bne dgCol
        puls d,x,y,pc

; Writes character B at the cursor and moves the cursor on. 0x0D starts a new line; other control
; characters and those without a glyph are ignored. Scrolls when the cursor leaves the last row.
putChar:
        pshs a
        jsr cursorOff
        cmpb #$0D
        beq pcLine
        cmpb #$20
        blo pcDone
        cmpb #$7E
        bhi pcDone
        jsr drawGlyph
        inc CURX
        lda CURX
        cmpa #COLUMNS
        blo pcDone
pcLine: clr CURX
        inc CURY
        lda CURY
        cmpa #ROWS
        blo pcDone
        jsr scrollUp
        lda #ROWS-1
        sta CURY
pcDone: puls a,pc

; Writes the zero-terminated text at X.
putString:
        pshs b,x
psLoop: ldb ,x+
        beq psDone
        jsr putChar
        bra psLoop
psDone: puls b,x,pc

; Writes the text at X, then ends the line.
putLine:
        pshs b
        jsr putString
        ldb #$0D
        jsr putChar
        puls b,pc

; Writes B as two hexadecimal digits.
putHexByte:
        pshs b
        lsrb
        lsrb
        lsrb
        lsrb
        bsr putHexDigit
        ldb ,s
        bsr putHexDigit
        puls b,pc

putHexDigit:
        pshs b
        andb #$0F
        addb #'0'
        cmpb #'9'
        bls phDone
        addb #'A'-'9'-1
phDone: jsr putChar
        puls b,pc

; Moves the cursor one cell back, to the end of the row above from the first column.
cursorBack:
        tst CURX
        beq cbUp
        dec CURX
        rts
cbUp:   tst CURY
        beq cbDone
        dec CURY
        pshs a
        lda #COLUMNS-1
        sta CURX
        puls a
cbDone: rts

; Moves rows 1..24 up by one row in both planes and clears the last row.
scrollUp:
        pshs d,x,y,u
        jsr formPlane
        bsr moveRowsUp
        clra
        bsr fillLastRow
        jsr colourPlane
        bsr moveRowsUp
        lda COLOUR
        bsr fillLastRow
        puls d,x,y,u,pc

; Copies bytes 320..7999 of the selected plane to 0..7679, 16 at a time (ascending, since they overlap).
moveRowsUp:
        ldu #ROWBYTES
        ldy #0
mrLoop: pulu d,x
        std ,y
        stx 2,y
        pulu d,x
        std 4,y
        stx 6,y
        pulu d,x
        std 8,y
        stx 10,y
        pulu d,x
        std 12,y
        stx 14,y
        leay 16,y
        cmpu #SCREENEND
        bne mrLoop
        rts

; Fills the last row of cells of the selected plane with A.
fillLastRow:
        ldx #SCREENEND-ROWBYTES
flLoop: sta ,x+
        cmpx #SCREENEND
        bne flLoop
        rts
