; The start: power-on, the reset button and MENU all come here. The machine is set up as programs
; expect it, then the program in 0xB000..0xEFFF is entered through the word at 0xEFFE: a cartridge's,
; or, without one, the line editor's behind it in this ROM.

; MENU 0x00: starts the machine again, as the reset button does. Does not return.
; What the program entered finds:
; - S = 0x20CC, DP = 0x20, the interrupts unmasked;
; - the system PIA's data registers selected, port A with the colour plane at 0x0000 and the border
;   BORDER, port B with the keyboard's code lines and the sound output (at 0) as outputs, the frame
;   signal interrupting; the game PIA with its directions and buttons as inputs and its sound
;   converter as an output at 0; the memory extension's bank hidden;
; - the monitor page's defaults: the system's hooks, the cursor at the top left of a whole-screen
;   window, COLOUR white on blue, the music registers at tempo 5, length 24, octave 2; on a power-on
;   (TSTRST not WARMMARK) also LATCLV and CRCODE; DKFLG 0xFF when a disk answers;
; - the screen cleared to COLOUR.
menuCall:
coldStart:
        orcc #$50
        lds #SYSSTACK
        lda #$20
        tfr a,dp
        clr EXTREG
        ; System PIA: the directions first (control bit 2 clear), then the data registers.
        clr CRA
        lda #$5F                ; port A: plane, border and tape out; light pen and tape in
        sta PORTA
        clr CRB
        lda #$7F                ; port B: sound and key code out; key state in
        sta PORTB
        lda #$04
        sta CRA
        lda #$05                ; and the frame signal on CB1 interrupts
        sta CRB
        clr PORTB
        lda #BORDER*2
        sta PORTA
        ; Game PIA.
        clr GCRA
        clr GPORTA
        clr GCRB
        lda #$3F
        sta GPORTB
        lda #$04
        sta GCRA
        sta GCRB
        clr GPORTB
        ; The monitor page.
        ldd <TSTRST
        cmpd #WARMMARK
        beq csWarm
        ldd #LATENCYDEFAULT*256 ; LATCLV, CRCODE
        std <LATCLV
        ldd #WARMMARK
        std <TSTRST
csWarm: ldx #TERMIN
csClear:
        clr ,x+
        cmpx #WARMEND
        bne csClear
        ldu #TERMIN
        ldx #byteDefaults
csByte: ldd ,x++
        beq csPointers
        stb a,u
        bra csByte
csPointers:
        ldu #SWI1PT
csPointer:
        ldd ,x++
        std ,u
        leau 3,u
        cmpu #WARMEND
        bne csPointer
        clr <DKFLG
        fdb DISKINIT            ; C clear when a disk answers
        bcs csScreen
        com <DKFLG
        clr <DKSTA              ; (the initialisation leaves its density code there)
csScreen:
        jsr clearWindow
        andcc #$AF
        jmp [$EFFE]

; The monitor page's defaults that are not 0: the address's low byte, the value; then the system's
; routines and tables for the eight pointers, SWI1PT to GENPTR.
byteDefaults:
        fcb STATUS&$FF, STREPEAT+STCURSOR
        fcb WINBOT&$FF, ROWS-1
        fcb FORME&$FF, TEXTCOLOUR/16
        fcb COLOUR&$FF, TEXTCOLOUR
        fcb (TEMPO+1)&$FF, TEMPODEFAULT
        fcb (DUREE+1)&$FF, DUREEDEFAULT
        fcb (OCTAVE+1)&$FF, OCTAVEDEFAULT
        fcb PRSTA&$FF, $10
        fcb KEYHELD&$FF, $FF
        fcb 0, 0
        fdb swiSystem, returnFromInterrupt, irqSystem, returnFromInterrupt
        fdb callTable, keysPlain, 0, font
