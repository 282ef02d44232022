; Points, lines and cells: PLOT, DRAW, CHPL, GETP, GETS. A point is X 0..319 (from the left), Y 0..199
; (from the top); a cell X 0..39, Y 0..24. Each call keeps the plane the caller had at 0x0000.

; PLOT 0x10: with CHDRAW 0 the point X, Y as FORME says (monitor_page.asm), with its group's colour
; unless STATUS bit 4 is set; with CHDRAW a character, that character in the cell X, Y in COLOUR and
; ATRANG's sizes. PLOTX, PLOTY = X, Y. Nothing is drawn off the screen. Keeps the registers.
plotCall:
        stx <PLOTX
        sty <PLOTY
plotPoint:
        pshs d,x,y
        lda PORTA
        pshs a
        ldb <CHDRAW
        bne ppCell
        bsr pointAt
        bcs ppDone
        ldb <FORME
        bmi ppClear
        jsr formPlane
        ora ,x
        sta ,x
        lda #$0F                ; the group's foreground
        jsr nibbleToHigh
        bra ppColour
ppClear:
        coma
        jsr formPlane
        anda ,x
        sta ,x
        andb #$0F
        lda #$F0                ; the group's background
ppColour:
        pshs a
        lda <STATUS
        bita #STFORMONLY
        puls a
        bne ppDone
        jsr colourPlane
        anda ,x
        pshs b
        ora ,s+
        sta ,x
        bra ppDone
ppCell: bsr cellCharacter
ppDone: puls a
        jsr restorePlane
        puls d,x,y,pc

; CHPL 0x12: character CHDRAW in the cell X, Y, in COLOUR and ATRANG's sizes; nothing off the screen.
; Keeps the registers.
chplCall:
        pshs d,x,y
        lda PORTA
        pshs a
        ldb <CHDRAW
        bsr cellCharacter
        bra ppDone

; Character B in the cell X, Y; the cursor stays where it was.
cellCharacter:
        cmpx #COLUMNS
        bhs ccDone
        cmpy #ROWS
        bhs ccDone
        lda <CURROW
        pshs a
        lda <CURCOL
        pshs a
        pshs b
        tfr x,d
        stb <CURCOL
        tfr y,d
        stb <CURROW
        puls b
        jsr glyphOf
        bcs ccBack
        jsr drawGlyph
ccBack: puls a
        sta <CURCOL
        puls a
        sta <CURROW
ccDone: rts

; X = the byte of point X, Y in a plane and A its bit; C set when the point is off the screen.
pointAt:
        cmpx #320
        bhs paOff
        cmpy #200
        bhs paOff
        pshs x
        tfr y,d
        lda #COLUMNS
        mul                     ; the line's first byte
        pshs d
        ldd 2,s
        lsra
        rorb
        lsra
        rorb
        lsra
        rorb
        addd ,s++
        exg d,x                 ; D the point's X again
        andb #7
        lda #$80
paBit:  tstb
        beq paDone
        lsra
        decb
        bra paBit
paDone: leas 2,s
        andcc #$FE
        rts
paOff:  orcc #$01
        rts

; GETP 0x14: B = the colour of the point X, Y: its group's foreground when the point is set, its
; background otherwise; C set (B kept) off the screen. Keeps A, X, Y.
getpCall:
        pshs a,x
        lda PORTA
        pshs a
        bsr pointAt
        bcs gpDone
        jsr formPlane
        anda ,x
        pshs a
        jsr colourPlane
        ldb ,x
        tst ,s+
        beq gpBack
        lsrb
        lsrb
        lsrb
        lsrb
gpBack: andb #$0F
        andcc #$FE
gpDone: puls a
        jsr restorePlane
        puls a,x,pc

; GETS 0x1A: B = the character GENPTR's font draws as the cell at column X, row A shows it, 0 when
; none does (and off the screen); SS2GET and SS3GET = 0. Keeps A, X, Y.
getsCall:
        pshs a,x,y
        lda PORTA
        pshs a
        clr <SS2GET
        clr <SS3GET
        clrb
        cmpx #COLUMNS
        bhs gsDone
        lda 1,s
        cmpa #ROWS
        bhs gsDone
        tfr x,d                 ; B the column
        lda 1,s
        jsr cellAt
        pshs x                  ; the cell
        jsr formPlane
        ldb #$20
gsChar: pshs b
        jsr glyphOf
        leay 8,y
        ldx 1,s
        lda #8
gsLine: ldb ,x
        cmpb ,-y
        bne gsNext
        leax COLUMNS,x
        deca
        bne gsLine
        puls b
        bra gsFound
gsNext: puls b
        incb
        cmpb #$80
        blo gsChar
        clrb
gsFound:
        leas 2,s
gsDone: puls a
        jsr restorePlane
        puls a,x,y,pc

; DRAW 0x0E: the line from PLOTX, PLOTY to X, Y, every point of it as PLOT draws it (cells with
; CHDRAW); then PLOTX, PLOTY = X, Y. Keeps the registers.
LNDX    equ 0                   ; the line's variables, at U
LNDY    equ 2                   ; (DY negative)
LNSTEPX equ 4
LNSTEPY equ 6
LNERR   equ 8
LNENDX  equ 10
LNENDY  equ 12
drawCall:
        pshs d,x,y,u
        leas -14,s
        tfr s,u
        stx LNENDX,u
        sty LNENDY,u
        ldd #1
        std LNSTEPX,u
        std LNSTEPY,u
        tfr x,d
        subd <PLOTX
        bpl dwDx
        bsr dwNegate
        neg LNSTEPX+1,u
        dec LNSTEPX,u             ; -1
dwDx:   std LNDX,u
        tfr y,d
        subd <PLOTY
        bpl dwDy
        bsr dwNegate
        neg LNSTEPY+1,u
        dec LNSTEPY,u
dwDy:   bsr dwNegate            ; -|dy|
        std LNDY,u
        addd LNDX,u
        std LNERR,u
dwPoint:
        ldx <PLOTX
        ldy <PLOTY
        jsr plotPoint
        cmpx LNENDX,u
        bne dwStep
        cmpy LNENDY,u
        beq dwDone
dwStep: ldd LNERR,u
        aslb
        rola                    ; 2 err
        pshs d
        cmpd LNDY,u
        blt dwNoX
        ldd LNERR,u
        addd LNDY,u
        std LNERR,u
        ldd <PLOTX
        addd LNSTEPX,u
        std <PLOTX
dwNoX:  puls d
        cmpd LNDX,u
        bgt dwPoint
        ldd LNERR,u
        addd LNDX,u
        std LNERR,u
        ldd <PLOTY
        addd LNSTEPY,u
        std <PLOTY
        bra dwPoint
dwDone: leas 14,s
        puls d,x,y,u,pc
dwNegate:
        coma
        comb
        addd #1
        rts
