; The line editor's variables, in the page BASIC would keep for itself (0x2100..0x21FF): the editor
; stands where BASIC stands, and nothing else of the firmware uses that page. 0x2199..0x219D, which
; BASIC's LOADM uses, are left alone. A program started from the prompt may use the page freely: the
; editor sets up what it needs again when it gets control back.

LINE      equ $2100     ; LINEMAX + 1 bytes: the line being edited, then its terminating zero
LINELEN   equ $2150     ; characters in it
ARGS      equ $2152     ; 8 bytes: numbers read from a command line
KEYHEAD   equ $215A     ; the keys typed and not taken yet, in KEYRING: the next to take ...
KEYTAIL   equ $215B     ; ... and the next free place
HEADER    equ $2160     ; 16 bytes: the data of the file header block read last
BLOCKTYPE equ $2170     ; the tape block being read: its type ...
BLOCKLEFT equ $2171     ; ... its data bytes not taken yet
TAPEREAD  equ $2172     ; 1 once the command has found a block on the tape
SEGLEFT   equ $2173     ; 2 bytes: bytes of the segment being loaded still to come
SEGADDR   equ $2175     ; 2 bytes: where the next one goes
LOADLOW   equ $2177     ; 2 bytes: the lowest address the file loaded ...
LOADHIGH  equ $2179     ; 2 bytes: ... and the highest
EXECADDR  equ $217B     ; 2 bytes: what EXEC alone runs, 0 for nothing
WANTED    equ $217D     ; 8 bytes: the name LOAD looks for, blank-padded; a zero first byte for any
FILESTART equ $2185     ; 2 bytes: the first segment's address
SAVEDATA  equ $2187     ; 2 bytes: bytes of the file being saved still to write
KEYRING   equ $2189     ; KEYRINGSIZE bytes

LINEMAX     equ 76      ; characters in a line: with the prompt, two rows of the screen
KEYRINGSIZE equ 16

; Files on tape (tape_blocks.asm for the blocks): a header block of 14 bytes (the name, 8 bytes, and
; extension, 3, padded with blanks; the file type, 0 BASIC, 1 data, 2 machine code; the mode, 0 binary
; or 0xFF text, twice), data blocks of BLOCKDATA bytes and a last shorter one, and an end block. A
; machine-code file's data: segments (0x00, length and address, big-endian words, and the bytes),
; then 0xFF, 0x0000 and the execution address.
HEADERBLOCK equ $00
DATABLOCK   equ $01
ENDBLOCK    equ $FF
BLOCKDATA   equ 254
BASICFILE   equ 0
MACHINECODE equ 2
