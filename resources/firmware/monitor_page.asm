; The monitor page, 0x2000..0x20FF: every address MO5 programs know, by its name. The firmware runs
; with DP = 0x20, so all of them are reached in direct mode. "w" marks a big-endian word. A warm start
; sets 0x2000..0x2075 to their defaults (every hook goes back to the system), a cold start also
; 0x2076..0x2077 and TSTRST; nothing else from 0x2078 on is set at a start but DKFLG.

TERMIN  equ $2000       ; 0x2000..0x2018: line ends of BASIC's screen editor, not used here
STATUS  equ $2019       ; flags, below
TABPT   equ $201A       ; tabulation pointer, not used here
RANG    equ $201B       ; the cursor (choices.asm: CURROW, CURCOL)
COLN    equ $201C
TOPTAB  equ $201D       ; not used here
TOPRAN  equ $201E       ; the text window's rows (choices.asm: WINTOP, WINBOT)
BOTTAB  equ $201F       ; not used here
BOTRAN  equ $2020
SCRPT   equ $2021       ; w, screen pointer, not used here
STADR   equ $2023       ; w, window start, not used here
ENDDR   equ $2025       ; w, window end, not used here
FORME   equ $2029       ; PLOT's colour: 0..15 sets the point in that foreground, -16..-1 clears it
                        ; and gives its group the background FORME + 16
ATRANG  equ $202A       ; PUTC's attributes, below
COLOUR  equ $202B       ; PUTC's colours: foreground in the high nibble, background in the low one
PAGFLG  equ $202C       ; 0xFF: page mode, the cursor goes back to the window's top instead of scrolling
SCROLS  equ $202D       ; 0xFF: smooth scroll asked for (scrolls as the fast one here)
EFCMPT  equ $2030       ; frames counted for the line editor's cursor blink
ITCMPT  equ $2031       ; frames counted by the frame interrupt
PLOTX   equ $2032       ; w, the last point PLOT or DRAW drew
PLOTY   equ $2034       ; w
CHDRAW  equ $2036       ; 0: PLOT and DRAW set points; else the character they write in cells
KEY     equ $2037       ; the last key's character, for GETC
CMPTKB  equ $2038       ; frames until the key held repeats
TEMPO   equ $2039       ; w, NOTE's tempo 1..255 (sound.asm)
DUREE   equ $203B       ; w, NOTE's length 1..96 (96 a whole note, 24 a quarter)
TIMBRE  equ $203D       ; NOTE's articulation: 0 sounds the whole length, 255 a 256th of it
OCTAVE  equ $203E       ; w, NOTE's octave divider 1, 2, 4, 8, 16 from high to low
K7DATA  equ $2040       ; the tape byte read or written last
K7LENG  equ $2041       ; bytes of the tape block still to come
PROPC   equ $2042       ; PRCO's operation
PRSTA   equ $2043       ; PRCO's status: 4 open, 8 not ready, 0x10 closed
TEMP    equ $2044       ; the running sum of a tape block
TAPEBYTE equ $2045      ; the tape routines' work byte: a read stores the byte read there, a write
                        ; clears it
SAVEST  equ $2046       ; w, the stack pointer a tape command of the line editor goes back to on error
DKOPC   equ $2048       ; disk parameter block, 0x2048..0x2050 (disk_calls.asm)
DKDRV   equ $2049
DKTRK   equ $204A       ; w
DKSEC   equ $204C
DKNUM   equ $204D
DKSTA   equ $204E
DKBUF   equ $204F       ; w
SS2GET  equ $205C       ; GETS: the accent bytes of an accented character
SS3GET  equ $205D
; The system pointers: an address, then a flag. While the flag is 0 the monitor uses its own routine
; or table (whose address a start stores there); any other value makes it use the address.
SWI1PT  equ $205E       ; takes over SWI, with the SWI's frame stacked
TIMEPT  equ $2061       ; called at the end of every frame interrupt, with its frame stacked (RTI)
IRQPT   equ $2064       ; takes over IRQ
FIRQPT  equ $2067       ; takes over FIRQ
SIMUL   equ $206A       ; the table of the monitor calls' routines
CHRPTR  equ $206D       ; the keyboard's table: 58 characters by key code, then 58 with MAJUSCULE
USERAF  equ $2070       ; the font of characters 0x80..0xFF
GENPTR  equ $2073       ; the font of characters 0x20..0x7F
WARMEND equ $2076       ; the end of what a warm start sets
LATCLV  equ $2076       ; tenths of a second a key is held before it repeats
CRCODE  equ $2077       ; the printer's graphics code
COLDEND equ $2078       ; the end of what a cold start sets
DECALG  equ $2078       ; light-pen calibration, not used here
DEFDST  equ $207F       ; disk density, not used here
DKFLG   equ $2080       ; 0xFF when a disk answered at the last start
SYSSTACK equ $20CC      ; the system stack grows down from here (0x2081..0x20CB)
LPBUFF  equ $20CD       ; 0x20CD..0x20E4 light-pen buffer, 0x20E5..0x20FD the disk ROM's, not used here
TSTRST  equ $20FE       ; w, WARMMARK once the machine has been started: the reset button then
                        ; leaves LATCLV and CRCODE as they were

; STATUS bits.
STKEYREAD  equ $01      ; the character in KEY has been taken
STREPEAT   equ $02      ; keys repeat while held
STCURSOR   equ $04      ; the line editor shows its cursor (PUTC 0x11 on, 0x14 off)
STNOCLICK  equ $08      ; no click when a key is taken
STFORMONLY equ $10      ; PLOT and DRAW leave the colour plane alone

; ATRANG bits.
ATTALL     equ $01      ; double height: the cell above is the character's top half
ATWIDE     equ $02      ; double width: two cells
ATCLEAR    equ $04      ; transparent: the colour plane is left alone
ATINVERSE  equ $08      ; inverse video

; The firmware's own bytes, in addresses of the page that no document gives a use. The mouse service
; writes 0x207A..0x207D, so nothing of the firmware lives there.
FRAMES   equ $2027      ; w, frames counted by the frame interrupt, wrapping
SEQSTATE equ $202E      ; PUTC: which byte of a sequence comes next (screen_output.asm), 0 none
SEQARG   equ $202F      ; PUTC: the sequence's byte before
KEYHELD  equ $2059      ; the key code held at the last scan, 0xFF for none
SCREENFL equ $205A      ; bit 0 the editor's cursor is drawn; bit 1 the last byte was 0x0D
CURSORDRAWN equ $01
AFTERCR     equ $02
