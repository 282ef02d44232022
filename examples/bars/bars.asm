; The sixteen colours of the MO5 as bars, until a key is pressed: the matrix code of that key is kept
; at 0x2F00, and the program returns to whatever started it once the key is released.
;
; It drives the machine directly: the video planes at 0x0000..0x1F3F and the system PIA's two ports,
; with the interrupts masked so that nothing else scans the keyboard meanwhile.
;
; 0x3002 is the address of waitKey: a script waits there for the picture to be drawn.

PORTA   equ $A7C0       ; bit 0: the plane at 0x0000 (0 colour, 1 form); bits 1-4: the border colour
PORTB   equ $A7C1       ; bits 1-6: the key code looked at (out); bit 7: 0 while that key is held
KEYS    equ 58          ; matrix codes 0..57
PLANE   equ 8000        ; bytes of a plane the picture shows: 200 lines of 40
KEYCODE equ $2F00       ; where the code of the key pressed is kept

        .org $3000
start:  bra main

; B = the matrix code of the first key found held.
waitKey:
        clrb
wkNext: stb PORTB
        lda PORTB
        bpl wkHeld
        addb #2
        cmpb #KEYS*2
        blo wkNext
        bra waitKey
wkHeld: lsrb
        rts

; Comes back once the key of matrix code B is released.
waitRelease:
        pshs b
        aslb
wrLoop: stb PORTB
        lda PORTB
        bpl wrLoop
        puls b,pc

main:
        pshs cc
        orcc #$50               ; no interrupt while the program has the machine
        ; The border black, and the colour plane: eight bars of 5 bytes (40 pixels) across each line,
        ; bar i in colour i in front and colour i + 8 behind (a colour byte holds the front colour in
        ; its high nibble).
        clr PORTA
        ldx #0
mLine:  lda #$08                ; bar 0: black in front, grey behind
mBar:   ldb #5
mByte:  sta ,x+
        decb
        bne mByte
        adda #$11               ; the next bar: both colours one further
        cmpa #$88
        blo mBar
        cmpx #PLANE
        blo mLine
        ; The form plane: the upper half shows the colours in front, the lower half those behind.
        lda #1
        sta PORTA
        ldx #0
        lda #$FF
mForm:  sta ,x+
        cmpx #PLANE/2
        bne mForm
        clra
mBack:  sta ,x+
        cmpx #PLANE
        bne mBack
        clr PORTA
        ; Until a key is pressed and released.
        bsr waitKey
        stb KEYCODE
        bsr waitRelease
        puls cc,pc
