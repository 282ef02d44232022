; The two planes of the video memory, one of which port A bit 0 shows at 0x0000..0x1FFF: the colour
; plane (a byte of two colours for each group of 8 pixels) and the form plane (a bit for each pixel).

; FRM0 0x04: the colour plane at 0x0000..0x1FFF. Keeps the registers.
frm0Call:
colourPlane:
        pshs a
        lda PORTA
        anda #$FE
        bra planeSet

; FRM1 0x06: the pixel (form) plane at 0x0000..0x1FFF. Keeps the registers.
frm1Call:
formPlane:
        pshs a
        lda PORTA
        ora #$01
planeSet:
        sta PORTA
        puls a,pc
