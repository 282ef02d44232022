; Addresses shared by every part of the firmware: the machine's registers and the firmware's own
; work area in RAM (0x2000..0x23FF). Programs may use 0x2400..0x9FFF freely.

; System PIA.
PORTA   equ $A7C0       ; bit 0 video plane (0 colour, 1 form), bits 1-4 border colour,
                        ; bit 5 light-pen button (in), bit 7 tape (in)
PORTB   equ $A7C1       ; bit 0 sound, bits 1-6 key code (out), bit 7 key state (in, 0 while held);
                        ; reading it acknowledges the frame interrupt
CRA     equ $A7C2       ; control registers: bit 2 selects the data register (1) or the
CRB     equ $A7C3       ; direction register (0) at the port's address

; Screen: 40 x 25 cells of 8 x 8 pixels over 200 lines of 40 bytes, in the plane chosen by PORTA bit 0.
SCREENEND equ 8000      ; bytes of a plane that the picture shows
ROWBYTES  equ 320       ; bytes of one row of cells (8 lines of 40 bytes)
COLUMNS   equ 40
ROWS      equ 25

; Colours (foreground in the high nibble, background in the low one).
TEXTCOLOUR  equ $74     ; white on blue
TITLECOLOUR equ $06     ; black on cyan
BORDER      equ 4       ; blue

; Work area. 0x2045 is the tape routines' work byte (TAPEBYTE, used for nothing else) and
; 0x207A..0x207D are written by the mouse service: no variable of the firmware lives there.
FRAMES   equ $2000      ; 2 bytes: frames counted by the frame interrupt (big-endian, wraps)
CURX     equ $2002      ; cursor column 0..39
CURY     equ $2003      ; cursor row 0..24
COLOUR   equ $2004      ; colour byte of the characters drawn
PORTAV   equ $2005      ; what port A holds: border colour, form plane bit clear
CURSON   equ $2006      ; 1 while the cursor is drawn
BLINKAT  equ $2007      ; low byte of FRAMES when the cursor blink started
KEYHELD  equ $2008      ; matrix code of the key that auto-repeats, 0xFF for none
REPEATIN equ $2009      ; frames until it repeats
KEYHEAD  equ $200A      ; typed characters: the ring's next to take ...
KEYTAIL  equ $200B      ; ... and its next free place
LINELEN  equ $200C      ; characters in the line being edited
ARGS     equ $2010      ; 8 bytes: numbers read from a command line
KEYRING  equ $2020      ; 16 bytes: characters typed and not read yet
TAPEBYTE equ $2045      ; the tape routines' work byte: a read stores the byte read there, a write
                        ; clears it
TAPESP   equ $2046      ; 2 bytes: the stack pointer a tape or printer error goes back to
BLOCKTYPE equ $2048     ; the tape block read last: its type ...
BLOCKLEN equ $2049      ; ... the data bytes in TAPEBLOCK ...
BLOCKPOS equ $204A      ; ... and how many of them the file reader has taken
TAPEREAD equ $204B      ; 1 once the command has read a byte from the tape
SEGLEFT  equ $204C      ; 2 bytes: bytes of the segment being loaded still to come
SEGADDR  equ $204E      ; 2 bytes: where the next one goes
KEYPREV  equ $2080      ; 64 bytes: what the last scan read for each key code (bit 7: 0 held)
LINE     equ $2100      ; the line being edited, then its terminating zero
TAPEBLOCK equ $2200     ; 256 bytes: the data of a tape block
STACKTOP equ $2400      ; the stack grows down from here (0x2300..0x23FF)
WORKSTART equ $2000     ; the firmware's work area ...
WORKEND  equ $2400      ; ... and its end

KEYRINGSIZE equ 16
LINEMAX     equ 76      ; characters in a line: with the prompt, two rows of the screen
KEYCOUNT    equ 58      ; matrix codes 0..57
SHIFTKEY    equ $38     ; MAJUSCULE
REPEATDELAY equ 25      ; frames before a held key repeats ...
REPEATRATE  equ 3       ; ... and between two repeats

; Tape blocks: a leader of 0x01, 0x3C 0x5A, the type, the length (data bytes + 2, modulo 256), the
; data and a checksum that makes the sum of the data and itself a multiple of 256.
LEADER      equ 15      ; leader bytes written before each block
HEADERBLOCK equ $00
DATABLOCK   equ $01
ENDBLOCK    equ $FF
BLOCKDATA   equ 254     ; data bytes in a full block
MACHINECODE equ 2       ; file type of a machine-language file in its header
