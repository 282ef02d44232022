; Keys: a title, then the keys typed echoed in coloured boxes until ENTREE; then it returns to its
; caller. Written as public MO5 programs are: the monitor is reached only by SWI and a code byte.
; A tape file loaded at 0x3000 and started there.
        .cpu 6809
PUTC    equ $02
GETC    equ $0A

        .org $3000
start:  ldx #title
        bsr print
wait:   swi
        fcb GETC
        beq wait
        cmpb #$0D
        beq finish
        pshs b
        ldx #boxStart
        bsr print
        puls b
        swi
        fcb PUTC
        ldx #boxEnd
        bsr print
        bra wait
finish: ldx #goodbye
        bsr print
        rts

; Prints the zero-terminated bytes at X.
print:  ldb ,x+
        beq printed
        swi
        fcb PUTC
        bra print
printed:
        rts

title:  fcb $1B, $54, $1B, $47, $1B, $61, $0C   ; white on blue, a red border, the screen cleared
        fcb $1F, $42, $44                       ; row 2, column 4
        fcb $1B, $43, $1B, $73                  ; yellow, double size
        fcc "KEYS"
        fcb $1B, $70, $1B, $47                  ; normal size, white
        fcb $1F, $45, $41
        fcc "Type keys, then ENTREE:"
        fcb $0D, $0A, $0D, $20, 0
boxStart:
        fcb $1B, $40, $1B, $53, $20, 0          ; black on yellow, a blank
boxEnd: fcb $20, $1B, $47, $1B, $54, $20, 0     ; a blank, white on blue, a blank
goodbye:
        fcb $0D, $0D, $1B, $42
        fcc "Bye."
        fcb $1B, $47, $0D, 0
