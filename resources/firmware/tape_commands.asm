; The tape commands DIR, LOAD (and LOADM) and SAVE, over the monitor's tape bytes and blocks
; (tape_blocks.asm). A command keeps its entry stack pointer in SAVEST; an error anywhere below it
; prints its line and ends the command at once (commandError).

; Ends the command with the message at X.
commandError:
        lds SAVEST
        jmp putLine

; A = the next byte of the tape; ends the command when none comes. TEMP sums the bytes.
needTapeByte:
        jsr tapeByteIn
        bcs tapeEnded
        rts

; Ends the command when the tape ends: at its end once a block has been found, with nothing to read
; before that.
tapeEnded:
        ldx #tapeEndText
        tst TAPEREAD
        bne commandError
        ldx #noTapeText
        bra commandError

; The next block's start, through the monitor's blockIn: BLOCKTYPE, and BLOCKLEFT its data bytes. A
; block without data has its checksum checked at once.
nextBlock:
        jsr blockIn
        bcs tapeEnded
        stb BLOCKTYPE
        ldb #1
        stb TAPEREAD
        suba #2                 ; the length counts the length byte and the checksum
        sta BLOCKLEFT
        beq checkSum
        rts

; A = the next data byte of the block (BLOCKLEFT not 0); after its last one, its checksum is checked.
dataByte:
        bsr needTapeByte
        dec BLOCKLEFT
        bne dbDone
        pshs a
        bsr checkSum
        puls a
dbDone: rts

; Reads the checksum and ends the command when the block's sum is wrong.
checkSum:
        bsr needTapeByte
        tst <TEMP
        bne csBad
        rts
csBad:  ldx #checksumText
        bra commandError

; Skips the data of the block not taken yet.
skipBlock:
        tst BLOCKLEFT
        beq sbkDone
        bsr dataByte
        bra skipBlock
sbkDone:
        rts

; Reads blocks up to the next file header and its data into HEADER (blanks where a short one ends).
nextHeader:
        bsr nextBlock
        lda BLOCKTYPE
        cmpa #HEADERBLOCK
        beq nhRead
        bsr skipBlock
        bra nextHeader
nhRead: ldx #HEADER
        lda #' '
nhBlank:
        sta ,x+
        cmpx #HEADER+16
        bne nhBlank
        ldx #HEADER
nhByte: tst BLOCKLEFT
        beq nhDone
        bsr dataByte
        cmpx #HEADER+16
        bhs nhByte
        sta ,x+
        bra nhByte
nhDone: rts

; Writes the 8-byte name and 3-byte extension of HEADER as "NAME    .EXT"; a byte without a glyph
; shows as a blank.
putFileName:
        pshs b,x
        ldx #HEADER
pnName: bsr putNameByte
        cmpx #HEADER+8
        bne pnName
        ldb #'.'
        jsr putChar
pnExt:  bsr putNameByte
        cmpx #HEADER+11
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
        sts SAVEST
        clr TAPEREAD
dcNext: bsr nextHeader
        bsr putFileName
        ldb #' '
        jsr putChar
        ldb HEADER+11           ; the file type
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

; LOAD [name] (or LOADM): the next machine-code file on the tape (the next one of that name when one
; is given, with or without quotes; what follows a comma is not read), segment by segment, up to its
; end block. A BASIC file on the way is named as such, and passed over when no name was given. A file
; with an execution address then runs from it (a program that returns comes back to the prompt); one
; without stays in memory, the command says where, and EXEC runs it. A segment that would cover the
; monitor's and the editor's pages (0x2000..0x21FF) or go past the RAM is refused before any of its
; bytes is loaded (the segments before it are in memory by then: the tape cannot be read twice), and
; nothing runs.
loadCommand:
        sts SAVEST
        clr TAPEREAD
        jsr readWantedName
lcFind: jsr nextHeader
        jsr nameMatches
        bcs lcFind
        lda HEADER+11
        cmpa #MACHINECODE
        beq lcMachine
        cmpa #BASICFILE
        bne lcOther
        bsr putFileName
        ldx #basicText
        jsr putLine
        ldx #basicRomText
        jsr putLine
        tst WANTED
        beq lcFind
        rts
lcOther:
        tst WANTED
        beq lcFind
        ldx #notProgramText
        jmp commandError
lcMachine:
        ldx #loadingText
        jsr putString
        jsr putFileName
        ldb #$0D
        jsr putChar
        jsr colourPlane         ; the colour plane at 0x0000, as after a reset
        ldd #$FFFF
        std LOADLOW
        ldd #0
        std LOADHIGH
        std FILESTART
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
lcCopy: jsr fileByte
        sta ,u+
        leax -1,x
        bne lcCopy
        bra lcSegment
lcEnd:  jsr fileWord            ; 0x0000
        jsr fileWord            ; the execution address
        std SEGADDR
lcClose:                        ; up to the file's end block, so the tape stands after the file
        jsr skipBlock
        jsr nextBlock
        lda BLOCKTYPE
        cmpa #DATABLOCK
        beq lcClose
        cmpa #ENDBLOCK
        bne lcShort
        ldx SEGADDR
        beq lcLoaded
        stx EXECADDR
        jmp runProgram
lcLoaded:
        ldx FILESTART
        stx EXECADDR
        ldx #loadedText
        jsr putString
        ldd LOADLOW
        jsr putHexWord
        ldb #'-'
        jsr putChar
        ldd LOADHIGH
        jsr putHexWord
        ldx #execHintText
        jmp putLine
lcShort:
        ldx #shortFileText
        jmp commandError
lcBadFile:
        ldx #badFileText
        jmp commandError

; WANTED = the name at X, in capitals and padded with blanks (8 at most, up to a quote, a comma, a dot
; or a blank), or a zero first byte when there is none.
readWantedName:
        ldu #WANTED
        lda #' '
rwBlank:
        sta ,u+
        cmpu #WANTED+8
        bne rwBlank
        ldu #WANTED
        lda ,x
        cmpa #$22
        bne rwChar
        leax 1,x
rwChar: ldb ,x+
        beq rwEnd
        cmpb #$22
        beq rwEnd
        cmpb #','
        beq rwEnd
        cmpb #'.'
        beq rwEnd
        cmpb #' '
        beq rwEnd
        cmpu #WANTED+8
        beq rwChar
        jsr upperCase
        stb ,u+
        bra rwChar
rwEnd:  cmpu #WANTED
        bne rwDone
        clr WANTED
rwDone: rts

; C clear when HEADER's name is WANTED's (in either case), or no name is wanted.
nameMatches:
        tst WANTED
        beq nmYes
        ldx #HEADER
        ldu #WANTED
nmByte: ldb ,x+
        jsr upperCase
        cmpb ,u+
        bne nmNo
        cmpu #WANTED+8
        bne nmByte
nmYes:  andcc #$FE
        rts
nmNo:   orcc #$01
        rts

; Refuses a segment that would overwrite 0x2000..0x21FF, go past the RAM (0xB000..: the cartridge
; space, which takes no byte while this ROM runs, and the ROM) or wrap; notes where it goes otherwise.
checkSegment:
        ldd SEGLEFT
        beq csOk
        addd SEGADDR
        bcs csRom               ; past 0xFFFF
        cmpd #$B000
        bhi csRom
        cmpd #$2000             ; ends at or below 0x2000
        bls csPlace
        ldd SEGADDR
        cmpd #$2200             ; starts at or above 0x2200
        bhs csPlace
        ldx #overlapText
        jmp commandError
csRom:  ldx #romText
        jmp commandError
csPlace:
        ldd FILESTART
        bne csLow
        ldd SEGADDR
        std FILESTART
csLow:  ldd SEGADDR
        cmpd LOADLOW
        bhs csHigh
        std LOADLOW
csHigh: addd SEGLEFT
        subd #1                 ; the segment's last byte
        cmpd LOADHIGH
        bls csOk
        std LOADHIGH
csOk:   rts

; A = the next byte of the file's data, read block by block.
fileByte:
        tst BLOCKLEFT
        bne fbTake
        jsr nextBlock
        lda BLOCKTYPE
        cmpa #DATABLOCK
        beq fileByte
        ldx #shortFileText      ; a header or the end block before the file was complete
        jmp commandError
fbTake: jmp dataByte

; D = the next two bytes of the file, high byte first.
fileWord:
        bsr fileByte
        pshs a
        bsr fileByte
        tfr a,b
        puls a,pc

; --- Writing --------------------------------------------------------------------------------------

; Writes A to the tape; ends the command when it cannot (no tape, write-protected, device off).
saveOut:
        jsr tapeByteOut
        bcs soFail
        rts
soFail: ldx #cannotWriteText
        jmp commandError

; A block's start: type B, length byte A.
saveBlock:
        jsr blockOut
        bcs soFail
        rts

; A block's end: its checksum.
saveSum:
        lda <TEMP
        nega
        bra saveOut

; Adds A to the file's data: a data block starts where one is due (BLOCKDATA bytes, or what is left,
; SAVEDATA), and ends with its checksum.
putFileByte:
        pshs d
        tst BLOCKLEFT
        bne pfByte
        ldd SAVEDATA
        tsta
        bne pfFull
        cmpb #BLOCKDATA
        bls pfLength
pfFull: ldb #BLOCKDATA
pfLength:
        stb BLOCKLEFT
        tfr b,a
        adda #2
        ldb #DATABLOCK
        bsr saveBlock
pfByte: lda ,s
        bsr saveOut
        ldd SAVEDATA
        subd #1
        std SAVEDATA
        dec BLOCKLEFT
        bne pfDone
        bsr saveSum
pfDone: puls d,pc

putFileWord:
        bsr putFileByte
        tfr b,a
        bra putFileByte

; SAVE name start end exec: memory start..end (hexadecimal, end included) as a machine-code file named
; name, run from exec when loaded: a header block, data blocks, an end block.
saveCommand:
        sts SAVEST
        ; The header: the name in capitals padded with blanks, "BIN", machine code, binary.
        ldu #HEADER
        ldb #' '
scBlank:
        stb ,u+
        cmpu #HEADER+8
        bne scBlank
        ldu #HEADER
scName: ldb ,x
        lbeq scUsage
        cmpb #' '
        beq scNumbers
        cmpu #HEADER+8
        lbeq scUsage            ; more than 8 characters
        jsr upperCase
        stb ,u+
        leax 1,x
        bra scName
scNumbers:
        cmpu #HEADER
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
        subd ARGS
        lblo scUsage            ; end before start
        cmpd #$FFFF-10
        bhs scUsage            ; more than the file's length can say
        addd #1
        std SEGLEFT
        addd #10                ; with the segment's head and the execution address
        std SAVEDATA
        ldd #$4249              ; "BI"
        std HEADER+8
        ldd #$4E00+MACHINECODE  ; "N", machine code
        std HEADER+10
        clr HEADER+12           ; binary
        clr HEADER+13
        ldb #HEADERBLOCK
        lda #14+2
        jsr saveBlock
        ldx #HEADER
scHeader:
        lda ,x+
        jsr saveOut
        cmpx #HEADER+14
        bne scHeader
        jsr saveSum
        ; The data: one segment, then the execution address.
        clr BLOCKLEFT
        clra
        jsr putFileByte
        ldd SEGLEFT
        jsr putFileWord
        ldd ARGS
        jsr putFileWord
        ldx ARGS
scData: lda ,x+
        jsr putFileByte
        ldd SEGLEFT
        subd #1
        std SEGLEFT
        bne scData
        lda #$FF
        jsr putFileByte
        ldd #0
        jsr putFileWord
        ldd ARGS+4
        jsr putFileWord
        ldb #ENDBLOCK
        lda #2
        jsr saveBlock
        jsr saveSum
        ldx #savedText
        jmp putLine
scUsage:
        ldx #saveUsageText
        jmp putLine
