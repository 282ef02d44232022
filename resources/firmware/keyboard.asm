; The keyboard: the frame interrupt scans the 58-key matrix and queues the characters of the keys
; pressed since the last frame; a key held down repeats.

; The frame interrupt, 50 times a second. Reading port B acknowledges it.
frameInterrupt:
        lda PORTB
        ldd FRAMES
        addd #1
        std FRAMES
        bsr scanKeys
        rti

; Interrupts the machine has no source for.
ignoreInterrupt:
        rti

; Tries every matrix code: a key found held that was released at the last scan is queued. KEYPREV
; keeps the byte read for each code: the code written in bits 1-6, the key state in bit 7.
scanKeys:
        ldx #KEYPREV
        clrb                    ; B = key code in bits 1-6, sound bit 0 left at 0
skLoop: stb PORTB
        lda PORTB
        cmpa ,x+
        bne skChange
skNext: addb #2
        cmpb #KEYCOUNT*2
        blo skLoop
        ; The key pressed last repeats while it stays down.
        ldb KEYHELD
        bmi skDone
        ldx #KEYPREV
        lda b,x
        bmi skReleased
        dec REPEATIN
        bne skDone
        lda #REPEATRATE
        sta REPEATIN
        bsr keyCharacter
        bsr queueCharacter
skDone: rts
skReleased:
        lda #$FF
        sta KEYHELD
        rts
skChange:
        sta -1,x
        bmi skNext              ; just released
        bsr keyPressed
        bra skNext

; A key went down; B = its matrix code times two. Keys without a character (the shift keys) queue
; nothing and do not repeat.
keyPressed:
        pshs b
        lsrb
        bsr keyCharacter
        tsta
        beq kpDone
        stb KEYHELD
        ldb #REPEATDELAY
        stb REPEATIN
        bsr queueCharacter
kpDone: puls b,pc

; A = the character of the key with matrix code B, as MAJUSCULE is now; 0 for none.
keyCharacter:
        pshs b,x
        ldx #keysPlain
        lda #SHIFTKEY*2
        sta PORTB
        lda PORTB
        bmi kcTable
        ldx #keysShifted
kcTable:
        lda b,x
        puls b,x,pc

; Adds character A to the ring of typed characters; dropped when the ring is full.
queueCharacter:
        pshs b,x
        ldx #KEYRING
        ldb KEYTAIL
        sta b,x
        incb
        andb #KEYRINGSIZE-1
        cmpb KEYHEAD
        beq qcFull
        stb KEYTAIL
qcFull: puls b,x,pc

; The character of every key by matrix code, plain and with MAJUSCULE. 0x0D ENTREE, 0x08 EFF,
; 0x0C RAZ, 0x03 STOP; 0x01 a key without a character of its own (arrows, INS, ORIGINE, ACC);
; 0 the shift and control keys, which only change the others.
keysPlain:
        fcb 'N', $08, 'J', 'H', 'U', 'Y', '7', '6'          ; 0x00
        fcb 'M', $01, 'K', 'G', 'I', 'T', '8', '5'          ; 0x08
        fcb ',', $01, 'L', 'F', 'O', 'R', '9', '4'          ; 0x10
        fcb '.', $01, '@', 'D', 'P', 'E', '0', '3'          ; 0x18
        fcb ' ', $01, 'B', 'S', '/', 'W', '-', '2'          ; 0x20
        fcb 'X', $01, 'V', 'A', '*', 'Q', '+', '1'          ; 0x28
        fcb 'Z', $01, 'C', $0C, $0D, 0, $01, $03            ; 0x30
        fcb 0, 0                                            ; 0x38
keysShifted:
        fcb 'n', $08, 'j', 'h', 'u', 'y', $27, '&'          ; 0x00
        fcb 'm', $01, 'k', 'g', 'i', 't', '(', '%'          ; 0x08
        fcb '<', $01, 'l', 'f', 'o', 'r', ')', '$'          ; 0x10
        fcb '>', $01, '^', 'd', 'p', 'e', '`', '#'          ; 0x18
        fcb ' ', $01, 'b', 's', '?', 'w', '=', $22          ; 0x20
        fcb 'x', $01, 'v', 'a', ':', 'q', ';', '!'          ; 0x28
        fcb 'z', $01, 'c', $0C, $0D, 0, $01, $03            ; 0x30
        fcb 0, 0                                            ; 0x38
