; A cartridge: a frame drawn with DRAW, a title, a star the first joystick moves, and the seconds
; since it started, which its TIMEPT routine counts from the frame interrupt. Written as public MO5
; cartridges are: 16 KiB at 0xB000..0xEFFF, its header at 0xEFE0 and its entry in the word at 0xEFFE,
; the monitor reached only by SWI and a code byte and the monitor page.
        .cpu 6809
PUTC    equ $02
DRAW    equ $0E
JOYS    equ $1C
FORME   equ $2029
PLOTX   equ $2032
PLOTY   equ $2034
TIMEPT  equ $2061
FRAMES  equ $2200               ; the cartridge's own, in RAM: frames counted by TIMEPT (a word) ...
STARCOL equ $2202               ; ... the star's column and row ...
STARROW equ $2203
MOVEAT  equ $2204               ; ... and the frame count at which it may move again

        .org $B000
start:  ldd #0
        std FRAMES
        std MOVEAT
        ldd #$140C              ; column 20, row 12
        std STARCOL
        ldx #tick
        stx TIMEPT
        lda #1
        sta TIMEPT+2
        ldx #title
        jsr print
        ; The frame: four lines, from one corner to the next.
        lda #3
        sta FORME
        ldu #corners
        ldd ,u++
        std PLOTX
        ldd ,u++
        std PLOTY
frame:  ldx ,u++
        ldy ,u++
        swi
        fcb DRAW
        cmpu #cornersEnd
        bne frame
loop:   bsr showTime
        ldd FRAMES
        cmpd MOVEAT
        blo loop
        addd #5                 ; a step every 5 frames at most
        std MOVEAT
        clra                    ; joystick 0
        swi
        fcb JOYS
        tstb
        beq loop
        bsr moveStar
        bra loop

; TIMEPT: one more frame; RTI, as nothing is chained.
tick:   ldd FRAMES
        addd #1
        std FRAMES
        rti

; The star one cell in direction B (1 N, 3 E, 5 S, 7 W; the diagonals move on both), within the frame.
moveStar:
        pshs b
        bsr starAt
        ldb #$20                ; the old place blank
        swi
        fcb PUTC
        puls b
        ldx #steps
        decb
        aslb
        abx
        lda STARROW
        adda ,x
        cmpa #3
        blo msDraw
        cmpa #22
        bhi msDraw
        sta STARROW
        lda STARCOL
        adda 1,x
        cmpa #2
        blo msDraw
        cmpa #37
        bhi msDraw
        sta STARCOL
msDraw: bsr starAt
        ldb #'*'
        swi
        fcb PUTC
        rts

; The cursor on the star.
starAt: ldb #$1F
        swi
        fcb PUTC
        ldb STARROW
        addb #$40
        swi
        fcb PUTC
        ldb STARCOL
        addb #$40
        swi
        fcb PUTC
        rts

; The seconds since the start, four digits at row 23, column 18.
showTime:
        ldx #timeAt
        bsr print
        ldd FRAMES
        ldy #0                  ; the seconds
stSecond:
        subd #50
        blo stDigits
        leay 1,y
        bra stSecond
stDigits:
        ldx #powers
stPower:
        ldb #'0'
        pshs b                  ; the digit
        tfr y,d
stCount:
        subd ,x
        blo stPut
        inc ,s
        tfr d,y
        bra stCount
stPut:  puls b
        swi
        fcb PUTC
        leax 2,x
        cmpx #powersEnd
        bne stPower
        rts

; Prints the zero-terminated bytes at X.
print:  pshs b
prNext: ldb ,x+
        beq prDone
        swi
        fcb PUTC
        bra prNext
prDone: puls b,pc

steps:  fcb -1, 0, -1, 1, 0, 1, 1, 1, 1, 0, 1, -1, 0, -1, -1, -1   ; row, column for 1..8
powers: fdb 1000, 100, 10, 1
powersEnd:
corners:
        fdb 8, 16, 311, 16, 311, 183, 8, 183, 8, 16
cornersEnd:
title:  fcb $1B, $50, $1B, $47, $1B, $64, $0C   ; white on black, a blue border, cleared
        fcb $1F, $40, $4B, $1B, $46, $1B, $72   ; row 0, column 11, cyan, double width
        fcc "CARTRIDGE"
        fcb $1B, $70, $1B, $47
        fcb $1F, $4C, $54, $1B, $43, '*', $1B, $47, 0   ; the star at row 12, column 20
timeAt: fcb $1F, $57, $52, 0

        .org $EFE0
        fcc "TEST CARTRIDGE"
        fcb $04
        fcc "2025"
        .org $EFFE
        fdb start
