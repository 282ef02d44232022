; Tape blocks through the routines the machine patches (0xF181 reads a byte, 0xF1AF writes one): K7CO,
; K7MO, and the byte and block steps the line editor's tape commands use too.
;
; A block on the tape: LEADERS bytes 0x01, 0x3C 0x5A, the type (0x00 a file's header, 0x01 data, 0xFF
; the end of a file), the length (the data bytes plus 2, 0 for 256), the data, and a checksum that
; makes the sum of the data and itself a multiple of 256.

; K7CO 0x20: one tape block, through the buffer at Y: the length byte, the data, the checksum.
; - A not 0 reads the next block (choices.asm): B = its type, the buffer gets it; A = the checksum
;   computed minus the one recorded, 0 for a good block; C set for a bad one, or when the tape ends
;   first (A then 0xFF).
; - A = 0 writes a block of type B from the buffer, with its checksum worked out here (and put in the
;   buffer); C set when the tape cannot take it.
; Keeps X, Y (and B when writing).
k7coCall:
        pshs x,y
        tsta
        beq kcWrite
        jsr blockIn
        bcs kcEnd
        sta ,y+
        suba #2
        sta <K7LENG
        beq kcSum
kcData: bsr tapeByteIn
        bcs kcEnd
        sta ,y+
        dec <K7LENG
        bne kcData
kcSum:  lda <TEMP
        nega                    ; the checksum the data make
        pshs a
        bsr tapeByteIn          ; the one recorded
        bcs kcEnd1
        sta ,y
        nega
        adda ,s+
        bne kcBad
        andcc #$FE
        puls x,y,pc
kcBad:  orcc #$01
        puls x,y,pc
kcEnd1: leas 1,s
kcEnd:  lda #$FF
        orcc #$01
kcDone: puls x,y,pc
kcWrite:
        lda ,y+
        pshs a
        jsr blockOut
        puls a
        bcs kcDone
        suba #2
        sta <K7LENG
        beq kcSumOut
kcOut:  lda ,y+
        bsr tapeByteOut
        bcs kcDone
        dec <K7LENG
        bne kcOut
kcSumOut:
        lda <TEMP
        nega
        sta ,y
        bsr tapeByteOut
        puls x,y,pc

; K7MO 0x22: A bit 0 = 1 starts the tape motor, 0 stops it; with bits 0 and 1 set, waits about a
; second after starting it, as a recorder needs before it writes. C set when no recorder is there (the
; tape input reads 0). Keeps the registers.
k7moCall:
        pshs d,x
        ldb CRA
        andb #$C7
        orb #MOTORON&$38
        bita #1
        bne kmSet
        orb #MOTOROFF&$38
kmSet:  stb CRA
        anda #3
        cmpa #3
        bne kmDrive
        ldx #0
        ldb #2                  ; twice 65536 turns of 8 cycles
kmWait: leax -1,x
        bne kmWait
        decb
        bne kmWait
kmDrive:
        lda PORTA
        coma
        asla                    ; C = 1 when the input is 0
        puls d,x,pc

; A = the next byte of the tape and C clear, or C set when none came (no tape, the tape device off, the
; end of the tape). The byte read is added to TEMP. The routine stores the byte it reads both in A and
; at TAPEBYTE, so two different values there after the call tell that it read nothing.
tapeByteIn:
        lda #$FF
        sta <TAPEBYTE
        clra
        jsr tapeReadByte
        cmpa <TAPEBYTE
        bne tiNone
        sta <K7DATA
        pshs a
        adda <TEMP
        sta <TEMP
        puls a
        andcc #$FE
        rts
tiNone: orcc #$01
        rts

; Writes A to the tape and adds it to TEMP; C set when it could not (no tape, write-protected, the
; device off), which the routine tells by leaving TAPEBYTE as it was. Keeps the registers.
tapeByteOut:
        pshs a
        sta <K7DATA
        adda <TEMP
        sta <TEMP
        lda #$FF
        sta <TAPEBYTE
        lda ,s
        jsr tapeWriteByte
        tst <TAPEBYTE
        puls a
        bne toFail
        andcc #$FE
        rts
toFail: orcc #$01
        rts

; The next block's start: the bytes up to 0x3C 0x5A, then B = its type and A = its length byte; TEMP 0
; for its data. C set when the tape ends first.
blockIn:
        bsr tapeByteIn
        bcs biDone
biSync: cmpa #$3C
        bne blockIn
        bsr tapeByteIn
        bcs biDone
        cmpa #$5A
        bne biSync
        bsr tapeByteIn
        bcs biDone
        tfr a,b
        bsr tapeByteIn
        bcs biDone
        clr <TEMP
biDone: rts

; A block's start on the tape: the leader, 0x3C 0x5A, type B and length byte A; TEMP 0 for its data.
; C set when the tape cannot take it. Keeps the registers.
blockOut:
        pshs d
        ldb #LEADERS
boLeader:
        lda #$01
        bsr tapeByteOut
        bcs boDone
        decb
        bne boLeader
        lda #$3C
        bsr tapeByteOut
        bcs boDone
        lda #$5A
        bsr tapeByteOut
        bcs boDone
        lda 1,s
        bsr tapeByteOut
        bcs boDone
        lda ,s
        bsr tapeByteOut
        bcs boDone
        clr <TEMP
boDone: puls d,pc
