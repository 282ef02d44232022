; VEXMIR built-in firmware: what runs in the system ROM space (0xC000..0xFFFF) when no MO5 system
; ROM is installed. It sets the machine up, explains how to install that ROM, and offers a line
; editor with a few commands.
;
; Fixed addresses: the routines the machine patches at every hard reset (tape bit 0xF168, tape byte
; 0xF181, tape write 0xF1AF, light pen 0xF548, printer 0xF713), the keyboard wait 0xF1FD and its
; exit 0xF299, and the vectors 0xFFF2..0xFFFF. Each stands in a region of its own; the assembly
; script checks that no two regions overlap.
        .cpu 6809
        .include "equates.asm"

        .org $C000
reset:
        orcc #$50               ; no interrupt until the machine is set up
        lds #STACKTOP
        ; System PIA: directions first (control bit 2 clear), then the data registers.
        clr CRA
        lda #$5F                ; port A: plane, border and bit 6 out; light pen and tape in
        sta PORTA
        clr CRB
        lda #$7F                ; port B: sound and key code out; key state in
        sta PORTB
        lda #$04
        sta CRA
        lda #$05                ; data register, and the frame signal on CB1 may interrupt
        sta CRB
        clr PORTB
        lda #BORDER*2
        sta PORTAV
        sta PORTA
        ; Work area.
        ldd #0
        std FRAMES
        clr CURSON
        clr KEYHEAD
        clr KEYTAIL
        lda #$FF
        sta KEYHELD
        ldx #KEYPREV
        lda #$80
rsKeys: sta ,x+
        cmpx #KEYPREV+64
        bne rsKeys
        ; Both planes, and the title screen.
        lda #TEXTCOLOUR
        sta COLOUR
        jsr clearScreen
        bsr showTitle
        andcc #$EF              ; the frame interrupt from now on
mainLoop:
        ldx #promptText
        jsr putString
        jsr editLine
        jsr runLine
        bra mainLoop

showTitle:
        lda #TITLECOLOUR
        sta COLOUR
        ldb #0
        jsr paintRow
        incb
        jsr paintRow
        incb
        jsr paintRow
        lda #1
        sta CURY
        ldx #titleText
        jsr putString
        lda #TEXTCOLOUR
        sta COLOUR
        lda #4
        sta CURY
        clr CURX
        ldx #introText
        jmp putString

        .include "screen.asm"
        .include "editor.asm"
        .include "commands.asm"
        .include "tape.asm"
        .include "printer.asm"
        .include "keyboard.asm"
        .include "texts.asm"
        .include "font.asm"
        .include "keywait.asm"
        .include "fixed.asm"
