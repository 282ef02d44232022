; The tape: bytes and blocks through the routines the machine patches (0xF181 read, 0xF1AF write),
; and the commands DIR, LOAD and SAVE. A tape command keeps its entry stack pointer in TAPESP; an
; error anywhere below it prints its line and returns from the command at once (tapeError).

; Ends the command with the message at X.
tapeError:
        lds TAPESP
        jmp putLine

; A = the next byte of the tape and C clear, or C set when none came (no tape, the tape device off,
; the end of the tape). The routine stores the byte it reads both in A and in the work byte, so two
; different values before the call tell that it did not read.
readTapeByte:
        lda #$FF
        sta TAPEBYTE
        clra
        jsr tapeReadByte
        cmpa TAPEBYTE
        bne rtNone
        pshs a
        lda #1
        sta TAPEREAD
        puls a
        andcc #$FE
        rts
rtNone: orcc #$01
        rts

; The next byte, or the end of the command with an error.
needTapeByte:
        bsr readTapeByte
        bcs ntEnd
        rts
ntEnd:  ldx #tapeEndText
        tst TAPEREAD
        bne tapeError
        ldx #noTapeText
        bra tapeError

; Reads the next block: BLOCKTYPE, BLOCKLEN and the data in TAPEBLOCK; ends the command when the
; tape gives out (which is how DIR ends) or the checksum is wrong.
readBlock:
        pshs b,x
rbSync: bsr needTapeByte        ; the leader, up to 0x3C 0x5A
rbAfter:
        cmpa #$3C
        bne rbSync
        bsr needTapeByte
        cmpa #$5A
        bne rbAfter
        bsr needTapeByte
        sta BLOCKTYPE
        bsr needTapeByte
        suba #2                 ; the length counts the length byte and the checksum
        sta BLOCKLEN
        clr BLOCKPOS
        ldx #TAPEBLOCK
        clrb                    ; the sum
        tsta
        beq rbSum
rbData: pshs a
        bsr needTapeByte
        sta ,x+
        pshs a
        addb ,s+
        puls a
        deca
        bne rbData
rbSum:  bsr needTapeByte        ; the checksum
        pshs a
        addb ,s+
        bne rbBad
        puls b,x,pc
rbBad:  ldx #checksumText
        bra tapeError

; Reads blocks up to the next file header.
nextHeader:
        bsr readBlock
        lda BLOCKTYPE
        cmpa #HEADERBLOCK
        bne nextHeader
        rts

; Writes the 8-byte name and 3-byte extension of the header in TAPEBLOCK as "NAME    .EXT"; a
; byte without a glyph shows as a blank.
putFileName:
        pshs b,x
        ldx #TAPEBLOCK
pnName: bsr putNameByte
        cmpx #TAPEBLOCK+8
        bne pnName
        ldb #'.'
        jsr putChar
pnExt:  bsr putNameByte
        cmpx #TAPEBLOCK+11
        bne pnExt
        puls b,x,pc

putNameByte:
        ldb ,x+
        cmpb #$20
        blo pbBlank
        cmpb #$7E
        bls pbPut
pbBlank:
        ldb #' '
pbPut:  jmp putChar

; DIR: the files on the tape from where it stands, one line each, until the tape ends.
dirCommand:
        sts TAPESP
        clr TAPEREAD
dcNext: bsr nextHeader
        bsr putFileName
        ldb #' '
        jsr putChar
        ldb TAPEBLOCK+11        ; the file type
        cmpb #MACHINECODE
        bhi dcOther
        aslb
        ldx #fileTypeTexts
        ldx b,x
        jsr putLine
        bra dcNext
dcOther:
        jsr putHexByte
        ldb #$0D
        jsr putChar
        bra dcNext

; LOAD: the next machine-language file on the tape, segment by segment, up to its end block; then
; it runs from its execution address (a program that returns comes back to the prompt).
loadCommand:
        sts TAPESP
        clr TAPEREAD
lcFind: bsr nextHeader
        lda TAPEBLOCK+11
        cmpa #MACHINECODE
        bne lcFind
        ldx #loadingText
        jsr putString
        jsr putFileName
        ldb #$0D
        jsr putChar
        clr BLOCKLEN            ; the file's data starts with the next block
        clr BLOCKPOS
        lda PORTAV              ; the colour plane at 0x0000, as after a reset
        sta PORTA
lcSegment:
        jsr fileByte
        cmpa #$FF
        beq lcEnd
        tsta
        bne lcBadFile
        jsr fileWord
        std SEGLEFT
        jsr fileWord
        std SEGADDR
        jsr checkSegment
        ldu SEGADDR
        ldx SEGLEFT
        beq lcSegment
lcCopy: bsr fileByte
        sta ,u+
        leax -1,x
        bne lcCopy
        bra lcSegment
lcEnd:  bsr fileWord            ; 0x0000
        jsr fileWord            ; the execution address
        std SEGADDR
lcClose:                        ; up to the file's end block, so the tape stands after the file
        jsr readBlock
        lda BLOCKTYPE
        cmpa #DATABLOCK
        beq lcClose
        cmpa #ENDBLOCK
        bne lcShort
        ldx SEGADDR
        jsr ,x
        tst CURX                ; a new line if the program left the cursor inside one
        beq lcDone
        ldb #$0D
        jmp putChar
lcDone: rts
lcShort:
        ldx #shortFileText
        jmp tapeError
lcBadFile:
        ldx #badFileText
        jmp tapeError

; Refuses a segment that would overwrite the firmware's work area (0x2000..0x23FF) or wrap.
checkSegment:
        ldd SEGADDR
        addd SEGLEFT
        bcs csBad               ; past 0xFFFF
        cmpd #WORKSTART         ; ends at or below 0x2000
        bls csOk
        ldd SEGADDR
        cmpd #WORKEND           ; starts at or above 0x2400
        bhs csOk
csBad:  ldx #overlapText
        jmp tapeError
csOk:   rts

; A = the next byte of the file's data, read block by block.
fileByte:
        pshs b,x
fbAgain:
        ldb BLOCKPOS
        cmpb BLOCKLEN
        blo fbTake
        jsr readBlock
        lda BLOCKTYPE
        cmpa #DATABLOCK
        beq fbAgain
        ldx #shortFileText      ; a header or the end block before the file was complete
        jmp tapeError
fbTake: ldx #TAPEBLOCK
        abx                     ; (B,X would take B as signed)
        lda ,x
        inc BLOCKPOS
        puls b,x,pc

; D = the next two bytes of the file, high byte first.
fileWord:
        bsr fileByte
        pshs a
        bsr fileByte
        tfr a,b
        puls a,pc

; --- Writing --------------------------------------------------------------------------------------

; Writes A to the tape; ends the command when it cannot (no tape, write-protected, device off).
; The write routine clears the work byte when it writes.
writeTapeByte:
        pshs b
        ldb #$FF
        stb TAPEBYTE
        jsr tapeWriteByte
        tst TAPEBYTE
        bne wtFail
        puls b,pc
wtFail: ldx #cannotWriteText
        jmp tapeError

; Writes a block of type A with the B data bytes of TAPEBLOCK (B comes back 0).
writeBlock:
        pshs d,x
        lda #$01
        ldx #LEADER
wbLeader:
        bsr writeTapeByte
        leax -1,x
        bne wbLeader
        lda #$3C
        bsr writeTapeByte
        lda #$5A
        bsr writeTapeByte
        lda ,s                  ; the type
        bsr writeTapeByte
        lda 1,s                 ; the length
        adda #2
        bsr writeTapeByte
        ldx #TAPEBLOCK
        clra                    ; the sum
        tst 1,s
        beq wbSum
wbData: pshs a
        lda ,x+
        bsr writeTapeByte
        adda ,s+
        dec 1,s
        bne wbData
wbSum:  nega                    ; the checksum
        bsr writeTapeByte
        puls d,x,pc

; Adds A to the data block being filled; a full block is written.
putFileByte:
        pshs b,x
        ldb BLOCKPOS
        ldx #TAPEBLOCK
        abx                     ; (B,X would take B as signed)
        sta ,x
        ldb BLOCKPOS
        incb
        stb BLOCKPOS
        cmpb #BLOCKDATA
        blo pfDone
        bsr flushBlock
pfDone: puls b,x,pc

; Writes the data block being filled, if it holds anything.
flushBlock:
        pshs d
        ldb BLOCKPOS
        beq fbDone
        lda #DATABLOCK
        bsr writeBlock
        clr BLOCKPOS
fbDone: puls d,pc

putFileWord:
        bsr putFileByte
        tfr b,a
        bra putFileByte

; SAVE name start end exec: memory start..end (hexadecimal, end included) as a machine-language file
; named name, run from exec when loaded: a header block, data blocks, an end block.
saveCommand:
        sts TAPESP
        ; The header: the name in capitals padded with blanks, "BIN", machine language, binary.
        ldu #TAPEBLOCK
        ldb #' '
scBlank:
        stb ,u+
        cmpu #TAPEBLOCK+8
        bne scBlank
        ldu #TAPEBLOCK
scName: ldb ,x
        lbeq scUsage
        cmpb #' '
        beq scNumbers
        cmpu #TAPEBLOCK+8
        lbeq scUsage            ; more than 8 characters
        jsr upperCase
        stb ,u+
        leax 1,x
        bra scName
scNumbers:
        cmpu #TAPEBLOCK
        lbeq scUsage
        jsr skipBlanks
        ldu #ARGS
        jsr readHexWord         ; start
        lbcs scUsage
        jsr readHexWord         ; end
        lbcs scUsage
        jsr readHexWord         ; exec
        lbcs scUsage
        tst ,x
        lbne scUsage            ; something after it
        ldd ARGS+2
        cmpd ARGS
        lblo scUsage            ; end before start
        ldd #$4249              ; "BI"
        std TAPEBLOCK+8
        ldd #$4E00+MACHINECODE  ; "N", machine language
        std TAPEBLOCK+10
        clr TAPEBLOCK+12        ; binary
        clr TAPEBLOCK+13
        lda #HEADERBLOCK
        ldb #14
        jsr writeBlock
        ; The data: one segment, then the execution address.
        clr BLOCKPOS
        clra
        jsr putFileByte
        ldd ARGS+2
        subd ARGS
        addd #1                 ; the length (0 for all 65536 bytes)
        jsr putFileWord
        ldd ARGS
        jsr putFileWord
        ldx ARGS
scData: lda ,x
        jsr putFileByte
        cmpx ARGS+2
        beq scEnd
        leax 1,x
        bra scData
scEnd:  lda #$FF
        jsr putFileByte
        ldd #0
        jsr putFileWord
        ldd ARGS+4
        jsr putFileWord
        jsr flushBlock
        lda #ENDBLOCK
        clrb
        jsr writeBlock
        ldx #savedText
        jmp putLine
scUsage:
        ldx #saveUsageText
        jmp putLine

; Reads a hexadecimal number of 1 to 4 digits at X into the word at U, then moves X past the blanks
; after it and U to the next word. C set when there is no number there, or it is too long.
readHexWord:
        pshs d,y
        ldy #0                  ; the value
        clr ,u                  ; digits seen, counted in the high byte for now
rhDigit:
        ldb ,x
        jsr upperCase
        subb #'0'
        blo rhEnd
        cmpb #9
        bls rhAdd
        subb #'A'-'0'-10
        cmpb #10
        blo rhEnd
        cmpb #15
        bhi rhEnd
rhAdd:  inc ,u
        lda ,u
        cmpa #4
        bhi rhBad
        pshs b
        tfr y,d
        aslb
        rola
        aslb
        rola
        aslb
        rola
        aslb
        rola
        orb ,s+
        tfr d,y
        leax 1,x
        bra rhDigit
rhEnd:  tst ,u
        beq rhBad
        lda ,x                  ; a number ends at a blank or the end of the line
        beq rhOk
        cmpa #' '
        bne rhBad
rhOk:   sty ,u++
        jsr skipBlanks
        andcc #$FE
        puls d,y,pc
rhBad:  orcc #$01
        puls d,y,pc
