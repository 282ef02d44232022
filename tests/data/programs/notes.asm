; Notes: the scale of DO, from DO to the DO above, an eighth note each, and a bar for each note as it
; plays, its height the note's, drawn with PLOT and DRAW; then it returns. Written as public MO5
; programs are, through SWI calls and the music registers of the monitor page. A tape file loaded at
; 0x3000 and started there.
        .cpu 6809
PUTC    equ $02
DRAW    equ $0E
PLOT    equ $10
NOTE    equ $1E
FORME   equ $2029
PLOTX   equ $2032
PLOTY   equ $2034
TEMPO   equ $2039
DUREE   equ $203B
TIMBRE  equ $203D
OCTAVE  equ $203E

        .org $3000
start:  ldx #title
        bsr print
        ldd #5
        std TEMPO
        ldd #12                 ; an eighth note
        std DUREE
        clr TIMBRE
        ldd #2                  ; the octave of LA 440
        std OCTAVE
        ldu #scale
        ldx #40                 ; the first bar's column of pixels
next:   ldb ,u+
        beq done
        pshs b,x
        lda #3                  ; bar colours, in turn
        anda 0,s
        adda #1
        sta FORME
        stx PLOTX
        ldd #180
        std PLOTY
        lda #10                 ; 10 lines a note
        ldb ,s
        mul
        pshs d
        ldd #180
        subd ,s++
        tfr d,y
        swi
        fcb DRAW
        ldb ,s
        swi
        fcb NOTE
        puls b,x
        leax 32,x
        bra next
done:   ldx #goodbye
        bsr print
        rts

; Prints the zero-terminated bytes at X.
print:  pshs b
prNext: ldb ,x+
        beq prDone
        swi
        fcb PUTC
        bra prNext
prDone: puls b,pc

scale:  fcb 1, 3, 5, 6, 8, 10, 12, 13, 0
title:  fcb $1B, $57, $1B, $40, $1B, $67, $0C   ; black on white, a white border, cleared
        fcb $1F, $41, $4B
        fcc "DO RE MI FA SOL LA SI DO"
        fcb 0
goodbye:
        fcb $1F, $58, $40, $1B, $51
        fcc "The end."
        fcb $1B, $57, 0
