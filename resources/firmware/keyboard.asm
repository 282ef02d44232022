; The keyboard: the frame interrupt scans the 58-key matrix and leaves the character of a key that went
; down (or repeats) in KEY; GETC takes it. The key codes of the matrix are written to port B bits 1-6,
; and bit 7 reads 0 while that key is held. The characters each key gives are in choices.asm.
;
; GETC starts at the fixed address 0xF1FD and hands its character over at 0xF299, nothing pushed in
; between: the keyboard simulation stops the processor at the first, puts its character in B and goes
; on at the second. The line editor waits for its keys through GETC too.

SHIFTKEY equ $38        ; MAJUSCULE
BASICKEY equ $39
CNTKEY   equ $35
KEYCOUNT equ 58         ; key codes 0..57

        .org $F1FD
; GETC 0x0A: B = the character of the key typed since the last GETC, or 0; Z set when there is none.
; A key is typed when it goes down, and again while it repeats; with STATUS bit 3 clear, taking it
; clicks. Keys come from the frame interrupt: none arrive while a program masks it. Keeps the other
; registers.
getcCall:
readKey:
        pshs cc,a
        orcc #$50
        lda <STATUS
        bita #STKEYREAD
        bne rkNone
        ora #STKEYREAD
        sta <STATUS
        ldb <KEY
        bsr click
        bra rkDone
rkNone: clrb
rkDone: puls cc,a
        lbra keyTaken

; The click of a key taken, unless STATUS bit 3 is set: about 300 cycles up on the 1-bit sound output.
; Keeps the registers.
click:  pshs cc,d
        lda <STATUS
        bita #STNOCLICK
        bne ckDone
        orcc #$50
        ldb #1
        stb PORTB
        lda #60
ckWait: deca
        bne ckWait
        clrb
        stb PORTB
ckDone: puls cc,d,pc

; B = the code of the first key down, the three modifiers aside, or 0xFF when there is none. The
; sound output keeps its level. Reading port B acknowledges a frame interrupt due.
findKey:
        pshs a
        ldb PORTB
        andb #1                 ; the code in bits 1-6, the sound output in bit 0
fkLoop: stb PORTB
        lda PORTB
        bpl fkDown
fkNext: addb #2
        cmpb #SHIFTKEY*2        ; MAJUSCULE and BASIC, the last two codes, are modifiers
        blo fkLoop
        ldb #$FF
        puls a,pc
fkDown: pshs b
        andb #$FE
        cmpb #CNTKEY*2          ; and so is CNT
        puls b
        beq fkNext
        lsrb
        puls a,pc

; Z clear while the key of code A is down. Keeps A and B.
keyIsDown:
        pshs d
        ldb PORTB
        andb #1
        asla
        pshs a
        orb ,s+
        stb PORTB
        ldb PORTB
        comb
        andb #$80
        puls d,pc

; A = the modifiers held: bit 0 BASIC, bit 1 CNT, bit 2 MAJUSCULE.
modifiersHeld:
        pshs b
        clrb
        lda #BASICKEY
        bsr keyIsDown
        beq mh1
        orb #1
mh1:    lda #CNTKEY
        bsr keyIsDown
        beq mh2
        orb #2
mh2:    lda #SHIFTKEY
        bsr keyIsDown
        beq mh3
        orb #4
mh3:    tfr b,a
        puls b,pc

        .org $F299
keyTaken:
        tstb
        rts

; The frame interrupt's scan: a key that went down since the last scan types its character; one still
; held types it again LATCLV tenths of a second later, then every REPEATFRAMES frames, while STATUS
; bit 1 is set.
scanKeyboard:
        bsr findKey
        cmpb <KEYHELD
        beq skHeld
        stb <KEYHELD
        tstb
        bmi skDone
        bsr typeKey
        lda <LATCLV
        ldb #FRAMESPERTENTH
        mul
        tsta
        beq skDelay
        ldb #$FF
skDelay:
        tstb
        bne skSet
        incb
skSet:  stb <CMPTKB
skDone: rts
skHeld: tstb
        bmi skDone
        lda <STATUS
        bita #STREPEAT
        beq skDone
        dec <CMPTKB
        bne skDone
        lda #REPEATFRAMES
        sta <CMPTKB

; The character of key B into KEY, not taken yet; a key without one types nothing.
typeKey:
        bsr keyCharacter
        tsta
        beq tyDone
        sta <KEY
        lda <STATUS
        anda #$FF-STKEYREAD
        sta <STATUS
tyDone: rts

; A = the character of key B with the modifiers held now, 0 for none (choices.asm). Keeps B.
keyCharacter:
        pshs b,x
        bsr modifiersHeld
        bita #1                 ; BASIC
        bne chNone
        ldx #keysPlain
        tst <CHRPTR+2
        beq chTable
        ldx <CHRPTR
chTable:
        bita #4                 ; MAJUSCULE
        beq chPlain
        leax KEYCOUNT,x
chPlain:
        pshs a                  ; the modifiers
        lda b,x
        ldb ,s+
        bitb #2                 ; CNT: a letter gives its control code, anything else nothing
        beq chDone
        anda #$DF
        cmpa #'A'
        blo chNone
        cmpa #'Z'
        bhi chNone
        anda #$1F
        bra chDone
chNone: clra
chDone: puls b,x,pc

; KTST 0x0C: whether a key is down now, the modifiers aside: Z clear and C set when one is, B its code;
; Z set, C clear and B 0 when none is. A = the modifiers held (bit 0 BASIC, bit 1 CNT, bit 2
; MAJUSCULE). Keeps X and Y. Reading the keyboard acknowledges a frame interrupt due, so one is let in
; first, but only when the caller has the interrupts on (its flags in the SWI's frame, at 2,S).
ktstCall:
        lda 2,s
        bita #$10
        bne ktScan
        andcc #$EF
        nop
        orcc #$10
ktScan: jsr findKey
        jsr modifiersHeld
        tstb
        bmi ktNone
        orcc #$01
        andcc #$FB
        rts
ktNone: clrb                    ; Z set, C clear
        rts

; The characters of the keys by code, then the same with MAJUSCULE (CHRPTR's table has this layout).
keysPlain:
        fcb 'N', $1D, 'J', 'H', 'U', 'Y', '7', '6'          ; 0x00
        fcb 'M', $1C, 'K', 'G', 'I', 'T', '8', '5'          ; 0x08
        fcb ',', $1E, 'L', 'F', 'O', 'R', '9', '4'          ; 0x10
        fcb '.', $09, '@', 'D', 'P', 'E', '0', '3'          ; 0x18
        fcb ' ', $0A, 'B', 'S', '/', 'W', '-', '2'          ; 0x20
        fcb 'X', $08, 'V', 'A', '*', 'Q', '+', '1'          ; 0x28
        fcb 'Z', $0B, 'C', $0C, $0D, 0, $16, $02            ; 0x30
        fcb 0, 0                                            ; 0x38
keysShifted:
        fcb 'n', $1D, 'j', 'h', 'u', 'y', $27, '&'          ; 0x00
        fcb 'm', $1C, 'k', 'g', 'i', 't', '(', '%'          ; 0x08
        fcb '<', $1E, 'l', 'f', 'o', 'r', ')', '$'          ; 0x10
        fcb '>', $09, '^', 'd', 'p', 'e', '`', '#'          ; 0x18
        fcb ' ', $0A, 'b', 's', '?', 'w', '=', $22          ; 0x20
        fcb 'x', $08, 'v', 'a', ':', 'q', ';', '!'          ; 0x28
        fcb 'z', $0B, 'c', $0C, $0D, 0, $16, $02            ; 0x30
        fcb 0, 0                                            ; 0x38
