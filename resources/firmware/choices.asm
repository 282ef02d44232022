; Where the public descriptions of the MO5 monitor disagree or say nothing, the reading this firmware
; takes, each in one place: a value here, or the routine named here, which says the same in its
; contract. Change a reading here (or in that routine) and nowhere else.

; The cursor: the technical manual's reading, RANG the row and COLN the column (one other description
; has them the other way round). The row first also matches the order of the positioning sequence.
CURROW  equ RANG
CURCOL  equ COLN
; The text window: TOPRAN and BOTRAN its first and last row (the manual; another description calls
; them the left and right limits).
WINTOP  equ TOPRAN
WINBOT  equ BOTRAN

; PUTC 0x1F, then two bytes (screen_sequences.asm, usSequence):
; - 0x40 + row, 0x40 + column moves the cursor; rows and columns count from 0, as BASIC's LOCATE does;
; - 0x20 + tens, 0x20 + units of a row sets the window's first row, 0x10 + tens, 0x10 + units its last:
;   the two bytes carry the row in decimal, which is why each sequence has two.
USBASE    equ $40
USTOPBASE equ $20
USBOTBASE equ $10
; PUTC 0x0D goes to the start of the next line; a 0x0A right after it is taken as part of the same line
; end, so that programs ending lines with 0x0D alone and programs sending 0x0D 0x0A both print one line
; each (screen_output.asm, carriageReturn).
; PUTC 0x1E puts the cursor at the window's top left: the ORIGINE key sends it (one description calls
; it a tabulation; the Teletel code it comes from is the home of the cursor).
; PUTC 0x1B 0x7B turns inverse video on; 0x1B 0x7C, which no description gives, turns it off.
; PUTC double height: the character's top half stands in the row above the cursor (as Teletel draws
; it), or below on the top row.
; PUTC accents (0x16, the accent, the letter): the letter is drawn with the accent's marks over it
; (0x41 grave, 0x42 acute, 0x43 circumflex, 0x48 diaeresis) or under it (0x4B cedilla).

; Fonts (GENPTR, USERAF) are stored bottom line first; GENPTR points at the 8 bytes of character 0x20,
; USERAF at those of 0x80 (screen_output.asm, glyphOf).

; The keyboard (keyboard.asm): EFF gives 0x1D, the arrows 0x08..0x0B, STOP 0x02, INS 0x1C, ORIGINE
; 0x1E, ACC 0x16, RAZ 0x0C, ENTREE 0x0D; CNT with a letter gives its control code; the BASIC key gives
; nothing of its own. A held key repeats after LATCLV tenths of a second (the description gives 7 for
; the default, and no unit: tenths make 7 the 0.7 s it gives), then every REPEATFRAMES frames.
LATENCYDEFAULT equ 7
FRAMESPERTENTH equ 5
REPEATFRAMES   equ 3
; KTST: Z clear when a key is down, B its key code, A the modifiers held: bit 0 BASIC, bit 1 CNT,
; bit 2 MAJUSCULE (the "yellow key" of the description); C set when a key is down. One description
; says CC bit 7 and an ASCII code instead; the programs seen test Z.

; STATUS bits 4 to 7 mean different things in two descriptions: only bit 4 is read here (PLOT and DRAW
; leave the colour plane alone, monitor_page.asm).

; NOTE (sound.asm): the low nibble of B is the note, 0 a rest, 1 DO .. 12 SI, 13 the DO above, 14 and
; 15 rests, so that both 0x31..0x3C and 0x01..0x0C play the scale. OCTAVE divides the frequency: 1 is
; the highest octave (its LA 880 Hz), 2 the one of LA 440, up to 16, and values are used up to 64.
; A note lasts DUREE x TEMPO units of NOTEUNIT cycles (1/240 s, so that a quarter note, 24, at the
; usual tempo 5 lasts half a second), and sounds for (256 - TIMBRE) / 256 of it.
NOTEMASK    equ $0F
NOTEUNIT    equ 4167
OCTAVELIMIT equ 64
TEMPODEFAULT  equ 5
DUREEDEFAULT  equ 24
OCTAVEDEFAULT equ 2

; JOYS (joystick.asm): C = 1 while the button is pressed (three descriptions; one says the
; opposite). A joystick port without the game extension reads as no joystick: centre, no button.

; K7CO (tape_blocks.asm): A not 0 reads a block, A = 0 writes one (the loader that works reads with
; A = 1; one description says the opposite). A write computes the checksum itself; a read leaves in A
; the checksum computed minus the one recorded (0 for a good block) and sets C for a bad block or a
; tape that ends. K7MO: A bit 1 adds a second's wait after starting the motor, for writing.
LEADERS equ 16          ; bytes 0x01 written before each block's 0x3C 0x5A

; A start: TSTRST holds WARMMARK once the machine has run (no description gives its value).
WARMMARK equ $A55A

; The cartridge entry (cold_start.asm): the monitor jumps through the word at 0xEFFE, whatever the
; header at 0xEFE0 holds. The line editor's own image has its entry there too, so no test of a
; cartridge's presence is needed. TIMEPT is called after the keyboard scan of the frame interrupt.
; DKFLG is 0xFF when the disk service found a disk at the start.

; The boot sector (disk_calls.asm, DKBOOT): track 0 sector 1; its bytes 0..126 are stored negated,
; and byte 127 is 0x55 plus the sum of the 127 bytes once restored; the first 120 bytes run at 0x2200.
BOOTADDRESS equ $2200
BOOTCHECK   equ $55

; GETS (graphics.asm): X the column, A the row.
