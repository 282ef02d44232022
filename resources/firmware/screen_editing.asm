; PUTC's editing codes: 0x18 erases to the end of the line, 0x1C inserts a blank, 0x1D deletes a
; character.

; 0x18: the cells from the cursor to the end of its row cleared.
eraseLineEnd:
        ldb <CURCOL
        lda #COLUMNS-1
        bra blankCells

; 0x1C: the cells from the cursor on move one column right (the last one goes), a blank at the cursor.
insertCell:
        lda #1
        bra shiftCells

; 0x1D: the cells after the cursor move one column left, a blank in the last column.
deleteCell:
        clra
shiftCells:
        pshs a
        jsr formPlane
        bsr shiftPlane
        jsr colourPlane
        bsr shiftPlane
        ldb <CURCOL
        tfr b,a
        tst ,s+
        bne blankCells          ; insert: the cursor's cell
        lda #COLUMNS-1
        tfr a,b                 ; delete: the last one

; The cells of the cursor's row from column B to column A cleared, in both planes.
blankCells:
        pshs d,x,y
        lda <CURROW
        clrb
        jsr cellAt
        jsr formPlane
        clra
        bsr bcPlane
        jsr colourPlane
        lda <COLOUR
        bsr bcPlane
        puls d,x,y,pc
bcPlane:
        pshs x                  ; the first column at 5,S, the last at 4,S
        ldy #8
bcLine: ldb 5,s
bcByte: sta b,x
        incb
        cmpb 4,s
        bls bcByte
        leax COLUMNS,x
        leay -1,y
        bne bcLine
        puls x,pc

; In the selected plane, the 8 lines of the cursor's row: the bytes from the cursor's column to the
; next to last one move right by one (A not 0), or the bytes after it left by one (A = 0).
shiftPlane:
        pshs d,x,y
        ldy #8
        lda <CURROW
        ldb <CURCOL
        jsr cellAt
spLine: pshs x
        ldb #COLUMNS-1
        subb <CURCOL            ; the bytes that move
        beq spNext
        tst 2,s
        beq spLeft
        leax b,x
spRight:
        lda ,-x
        sta 1,x
        decb
        bne spRight
        bra spNext
spLeft: lda 1,x
        sta ,x+
        decb
        bne spLeft
spNext: puls x
        leax COLUMNS,x
        leay -1,y
        bne spLine
        puls d,x,y,pc
