; The text screen: PUTC and what it understands. 40 x 25 cells of 8 x 8 pixels; the cursor CURROW,
; CURCOL; the text window WINTOP..WINBOT, the rows that scroll; the colours COLOUR and the attributes
; ATRANG (monitor_page.asm).
;
; Control codes:
;   0x07 beep            0x08 cursor left         0x09 cursor right       0x0A cursor down
;   0x0B cursor up       0x0C clear the window    0x0D start of the next line
;   0x11 line editor's cursor on, 0x14 off
;   0x18 erase to the end of the line             0x1C insert a blank, 0x1D delete a character
;   0x1E cursor to the window's top left          others below 0x20: nothing (0x0E and 0x0F,
;   Teletel's semigraphics, among them: there is no room for their blocks here)
; Sequences: 0x16 accent letter (choices.asm); 0x1F two bytes (choices.asm); 0x1B and:
;   0x4c foreground c     0x5c background c        0x6c border c
;   0x20 0x4c the whole screen's foreground c      0x20 0x5c the whole screen's background c
;   0x70 normal size      0x71 double height       0x72 double width       0x73 double size
;   0x74 opaque           0x75 transparent (the colour plane stays)
;   0x78 scroll           0x79 smooth scroll       0x7A page mode (back to the window's top)
;   0x7B inverse video    0x7C normal video        0x76 video inlay: no such hardware here
; Characters 0x20..0x7F come from GENPTR's font, 0x80..0xFF from USERAF's once it is set.
; The sequences are in screen_sequences.asm, erasing, inserting and deleting in screen_editing.asm.

; PUTC 0x02: prints B as above. Keeps the registers; the plane at 0x0000 stays the caller's.
putcCall:
putChar:
        pshs d,x,y,u
        lda PORTA
        pshs a
        bsr outputByte
        puls a
        bsr restorePlane
        puls d,x,y,u,pc

; The plane of A's bit 0 at 0x0000, the border as it now is. Keeps B and C.
restorePlane:
        anda #1
        pshs a
        lda PORTA
        anda #$FE
        ora ,s+
        sta PORTA
        rts

outputByte:
        lda <SCREENFL
        pshs a                  ; whether the byte before was a 0x0D
        anda #$FF-AFTERCR
        sta <SCREENFL
        puls a
        tst <SEQSTATE
        lbne sequenceByte
        cmpb #$20
        bhs printable
        cmpb #$0A
        bne obControl
        bita #AFTERCR
        bne obDone
obControl:
        ldx #controlCodes
obFind: lda ,x
        bmi obDone
        cmpb ,x
        beq obFound
        leax 3,x
        bra obFind
obFound:
        ldx 1,x
        jmp ,x
obDone: rts

controlCodes:
        fcb $07
        fdb biipCall
        fcb $08
        fdb cursorLeft
        fcb $09
        fdb cursorRight
        fcb $0A
        fdb lineFeed
        fcb $0B
        fdb cursorUp
        fcb $0C
        fdb clearWindow
        fcb $0D
        fdb carriageReturn
        fcb $11
        fdb cursorShown
        fcb $14
        fdb cursorHidden
        fcb $16
        fdb sequenceStart
        fcb $18
        fdb eraseLineEnd
        fcb $1B
        fdb sequenceStart
        fcb $1C
        fdb insertCell
        fcb $1D
        fdb deleteCell
        fcb $1E
        fdb homeCursor
        fcb $1F
        fdb sequenceStart
        fcb $FF

; A character: its glyph at the cursor, the cursor on by one cell (two when wide).
printable:
        bsr glyphOf
        bcs prDone
        bra drawAndAdvance
prDone: rts

; Glyph Y drawn at the cursor, which then moves on.
drawAndAdvance:
        lda <ATRANG
        bita #ATWIDE
        beq daDraw
        ldb <CURCOL
        cmpb #COLUMNS-1
        blo daDraw
        bsr newLine             ; a wide character does not fit in the last column
daDraw: bsr drawGlyph
        ldb #1
        lda <ATRANG
        bita #ATWIDE
        beq advance
        incb

; The cursor B cells on, to the next line past the last column.
advance:
        addb <CURCOL
        cmpb #COLUMNS
        blo adSet
newLine:
        clr <CURCOL
        jmp lineFeed
adSet:  stb <CURCOL
        rts

; Y = the glyph of character B (8 bytes, bottom line first) and C clear; C set when B has none.
; Keeps the other registers.
glyphOf:
        pshs d
        cmpb #$80
        bhs goUser
        subb #$20
        blo goNone
        ldy #font
        tst <GENPTR+2
        beq goIndex
        ldy <GENPTR
        bra goIndex
goUser: tst <USERAF+2
        beq goNone
        subb #$80
        ldy <USERAF
goIndex:
        lda #8
        mul
        leay d,y
        andcc #$FE
        puls d,pc
goNone: orcc #$01
        puls d,pc

; Draws glyph Y in the cell under the cursor, with ATRANG's attributes and COLOUR; the cursor stays.
drawGlyph:
        pshs d,x,y,u
        jsr cursorCell
        tfr x,u                 ; the cell, for the colour plane
        leay 8,y                ; the glyph is taken from its top line, its last byte
        lda <ATRANG
        bita #ATTALL+ATWIDE+ATINVERSE
        bne dgSized
        jsr formPlane           ; the usual character: 8 bytes in each plane
        ldb #8
dgPlain:
        lda ,-y
        sta ,x
        leax COLUMNS,x
        decb
        bne dgPlain
        lda <ATRANG
        bita #ATCLEAR
        bne dgDone
        jsr colourPlane
        lda <COLOUR
        ldb #8
dgPlainColour:
        sta ,u
        leau COLUMNS,u
        decb
        bne dgPlainColour
        bra dgDone
dgSized:
        bita #ATTALL
        beq dgTop
        tst <CURROW
        beq dgTop
        leau -ROWBYTES,u        ; the top half in the row above
dgTop:  tfr u,x
        jsr formPlane
        ldb #8
dgForm: pshs b
        lda ,-y
        ldb <ATRANG
        bitb #ATINVERSE
        beq dgWide
        coma
dgWide: bitb #ATWIDE
        beq dgStore
        jsr doubledPixels
dgStore:
        bsr storeLine
        puls b
        decb
        bne dgForm
        lda <ATRANG
        bita #ATCLEAR
        bne dgDone
        jsr colourPlane
        tfr u,x
        ldb #8
dgColour:
        pshs b
        lda <COLOUR
        tfr a,b
        bsr storeLine
        puls b
        decb
        bne dgColour
dgDone: puls d,x,y,u,pc

; A (and B beside it for a wide character) into the line at X, X to the next line; twice for a tall
; character.
storeLine:
        bsr storeOnce
        pshs a
        lda <ATRANG
        bita #ATTALL
        puls a
        beq slDone
storeOnce:
        sta ,x
        pshs a
        lda <ATRANG
        bita #ATWIDE
        beq soNarrow
        stb 1,x
soNarrow:
        leax COLUMNS,x
        puls a,pc
slDone: rts

; 0x0D: the start of the next line.
carriageReturn:
        lda <SCREENFL
        ora #AFTERCR
        sta <SCREENFL
        jmp newLine

; 0x0A: one line down; from the window's last row the window scrolls, or in page mode the cursor goes
; back to its top row.
lineFeed:
        lda <CURROW
        cmpa <WINBOT
        beq lfBottom
        cmpa #ROWS-1
        bhs lfDone
        inc <CURROW
lfDone: rts
lfBottom:
        tst <PAGFLG
        lbeq scrollWindow
        lda <WINTOP
        sta <CURROW
        rts

; 0x08: one cell left; from the first column, the last of the row above in the window.
cursorLeft:
        lda <CURCOL
        beq clUp
        dec <CURCOL
        rts
clUp:   lda <CURROW
        cmpa <WINTOP
        bls clDone
        dec <CURROW
        lda #COLUMNS-1
        sta <CURCOL
clDone: rts

; 0x09: one cell right.
cursorRight:
        ldb #1
        jmp advance

; 0x0B: one row up, not past the window's first row.
cursorUp:
        lda <CURROW
        cmpa <WINTOP
        bls cuDone
        dec <CURROW
cuDone: rts

; 0x1E: the window's top left.
homeCursor:
        lda <WINTOP
        sta <CURROW
        clr <CURCOL
        rts

; 0x11, 0x14: the line editor's cursor shown, hidden.
cursorShown:
        lda <STATUS
        ora #STCURSOR
        bra setStatus
cursorHidden:
        lda <STATUS
        anda #$FF-STCURSOR
setStatus:
        sta <STATUS
        rts

; X = the cell of row A, column B. Keeps the other registers.
cellAt: pshs d
        ldb #COLUMNS
        mul
        aslb
        rola
        aslb
        rola
        aslb
        rola
        addb 1,s
        adca #0
        tfr d,x
        puls d,pc

; X = the cell under the cursor.
cursorCell:
        pshs d
        lda <CURROW
        ldb <CURCOL
        bsr cellAt
        puls d,pc

; 0x0C: the window cleared to COLOUR, the cursor at its top left.
clearWindow:
        pshs d,x,y
        lda <WINBOT
        inca
        clrb
        bsr cellAt
        tfr x,y                 ; the end
        lda <WINTOP
        bsr cellAt
        pshs x
        jsr formPlane
        clra
        bsr fillRange
        puls x
        jsr colourPlane
        lda <COLOUR
        bsr fillRange
        puls d,x,y
        bra homeCursor

; The bytes from X up to Y (excluded, a multiple of 8) of the selected plane set to A. Keeps the
; registers.
fillRange:
        pshs d,x,y,u
        tfr y,u                 ; filled from the end down
        tfr a,b
        tfr d,y
frLoop: pshu d,y
        pshu d,y
        cmpu 2,s
        bhi frLoop
        puls d,x,y,u,pc

; The window's rows move up by one in both planes; its last row is cleared.
scrollWindow:
        pshs d,x,y,u
        jsr formPlane
        bsr rowsUp
        clra
        bsr fillLastRow
        jsr colourPlane
        bsr rowsUp
        lda <COLOUR
        bsr fillLastRow
        puls d,x,y,u,pc

; In the selected plane, rows WINTOP + 1 .. WINBOT to WINTOP .. WINBOT - 1, 16 bytes at a time.
rowsUp: lda <WINBOT
        inca
        clrb
        bsr cellAt
        pshs x                  ; the end
        lda <WINTOP
        bsr cellAt
        tfr x,y
        leau ROWBYTES,y
ruLoop: cmpu ,s
        bhs ruDone
        pulu d,x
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
        bra ruLoop
ruDone: puls x,pc

; The window's last row of the selected plane set to A.
fillLastRow:
        pshs a
        lda <WINBOT
        inca
        clrb
        jsr cellAt
        tfr x,y
        leax -ROWBYTES,x
        puls a
        bra fillRange

; D = A's pixels doubled in width: its left half in A, its right half in B.
doubledPixels:
        pshs x
        ldx #doubledNibbles
        tfr a,b
        lsra
        lsra
        lsra
        lsra
        andb #$0F
        lda a,x
        ldb b,x
        puls x,pc
doubledNibbles:
        fcb $00, $03, $0C, $0F, $30, $33, $3C, $3F, $C0, $C3, $CC, $CF, $F0, $F3, $FC, $FF
