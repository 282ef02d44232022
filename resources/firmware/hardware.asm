; The machine's registers and the screen's geometry, shared by every part of the firmware.

; System PIA.
PORTA   equ $A7C0       ; bit 0 video plane (0 colour, 1 form), bits 1-4 border colour, bit 5 light-pen
                        ; button (in), bit 6 tape out, bit 7 tape in (1 while a recorder is there)
PORTB   equ $A7C1       ; bit 0 sound, bits 1-6 key code (out), bit 7 key state (in, 0 while held);
                        ; reading it acknowledges the frame interrupt
CRA     equ $A7C2       ; control registers: bit 2 selects the data register (1) or the direction
CRB     equ $A7C3       ; register (0) at the port's address; CRA bits 3-5 drive the tape motor (CA2)
EXTREG  equ $A7CB       ; memory extension: bit 2 shows its bank at 0xB000..0xEFFF instead of the ROM

; Game extension PIA: port A the joystick directions (bits 0-3 joystick 0 up, down, left, right,
; bits 4-7 joystick 1, 0 while pushed), port B the fire buttons (bit 6 joystick 0, bit 7 joystick 1,
; 0 while pressed) and the 6-bit sound converter (bits 0-5).
GPORTA  equ $A7CC
GPORTB  equ $A7CD
GCRA    equ $A7CE
GCRB    equ $A7CF

; Motor line values of CRA (data register selected, CA2 an output): 0 runs the motor, 1 stops it.
MOTORON  equ $34
MOTOROFF equ $3C

; Screen: 40 x 25 cells of 8 x 8 pixels over 200 lines of 40 bytes, in the plane chosen by PORTA bit 0.
SCREENEND equ 8000      ; bytes of a plane that the picture shows
ROWBYTES  equ 320       ; bytes of one row of cells (8 lines of 40 bytes)
COLUMNS   equ 40
ROWS      equ 25

; Colours: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, 8 grey and the
; light ones up to 15, orange. A colour byte holds the foreground in its high nibble.
TEXTCOLOUR  equ $74     ; white on blue
TITLECOLOUR equ $06     ; black on cyan
BORDER      equ 4       ; blue

; The service opcodes of the machine's disk services (two bytes each, the routine goes on after them
; with C clear on success).
DISKINIT   equ $11F3
DISKFORMAT equ $11F4
DISKREAD   equ $11F5
DISKWRITE  equ $11F6
