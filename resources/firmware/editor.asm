; The line editor: what starts when no cartridge covers this ROM. It shows the title and a prompt,
; edits a line and runs the command it names (commands.asm). It draws and reads the keyboard through
; the monitor's own routines (PUTC's and GETC's), and runs with DP = 0x20 and the system stack.

editorStart:
        lds #SYSSTACK
        ldd #0
        std EXECADDR            ; nothing loaded yet
        std KEYHEAD             ; and nothing typed
        bsr showTitle
mainLoop:
        lda #$20                ; a program run from the prompt may have changed DP
        tfr a,dp
        bsr keepKeys
        ldx #promptText
        bsr putString
        jsr editLine
        jsr runLine
        bra mainLoop

; The title in its colours over the first three rows of the screen the start has cleared, then the
; introduction below it.
showTitle:
        lda #TITLECOLOUR
        sta <COLOUR
        lda #2
        sta <WINBOT
        jsr clearWindow
        lda #1
        sta <CURROW
        ldx #titleText
        bsr putString
        lda #ROWS-1
        sta <WINBOT
        lda #TEXTCOLOUR
        sta <COLOUR
        lda #4
        sta <CURROW
        clr <CURCOL
        ldx #introText
        bra putString

; Writes the zero-terminated text at X.
putString:
        pshs b,x
psLoop: ldb ,x+
        beq psDone
        jsr putChar
        bra psLoop
psDone: puls b,x,pc

; Writes the text at X, then ends the line.
putLine:
        pshs b
        bsr putString
        ldb #$0D
        jsr putChar
        puls b,pc

; Writes B as two hexadecimal digits.
putHexByte:
        pshs b
        lsrb
        lsrb
        lsrb
        lsrb
        bsr putHexDigit
        ldb ,s
        bsr putHexDigit
        puls b,pc

putHexDigit:
        pshs b
        andb #$0F
        addb #'0'
        cmpb #'9'
        bls phDone
        addb #'A'-'9'-1
phDone: jsr putChar
        puls b,pc

; Writes D as four hexadecimal digits.
putHexWord:
        pshs d
        tfr a,b
        bsr putHexByte
        ldb 1,s
        bsr putHexByte
        puls d,pc

; While the editor runs, TIMEPT moves each key typed into KEYRING, so that keys typed while a command
; prints are kept until the editor reads them; a program started from the prompt (EXEC, LOAD, BOOT)
; gets TIMEPT back as the system has it (handOver).
keepKeys:
        ldx #keyTick
        stx <TIMEPT
        lda #1
        sta <TIMEPT+2
        rts

; TIMEPT, at the end of the frame interrupt: the key the scan typed, into the ring; dropped when the
; ring is full.
keyTick:
        lda <STATUS
        bita #STKEYREAD
        bne ktDone
        ora #STKEYREAD
        sta <STATUS
        lda <KEY
        ldx #KEYRING
        ldb KEYTAIL
        sta b,x
        incb
        andb #KEYRINGSIZE-1
        cmpb KEYHEAD
        beq ktDone
        stb KEYTAIL
ktDone: rti

; Waits for a key and returns its character in B, the cursor blinking meanwhile (while STATUS shows
; it). Keys come from the ring, else through GETC at 0xF1FD, where the keyboard simulation hands its
; characters over.
getKey: clr <EFCMPT             ; the cursor shows at once
gkWait: bsr blinkCursor
        bsr takeKey
        bne gkDone
        jsr readKey
        bne gkDone
        ; Nothing typed: wait a while with interrupts on. On a 6809 CWAI waits for the next
        ; interrupt; here it may also just pass, so the wait is bounded by a count.
        ldb #8
gkNap:
        .rept 16
        cwai #$EF
        .endm
        decb
        bne gkNap
        bra gkWait
gkDone: bra cursorOff

; B = the oldest key of the ring (with its click, as GETC gives), Z clear; Z set when it is empty.
takeKey:
        pshs cc,a,x
        orcc #$50
        ldb KEYHEAD
        cmpb KEYTAIL
        beq tkEmpty
        ldx #KEYRING
        lda b,x
        incb
        andb #KEYRINGSIZE-1
        stb KEYHEAD
        tfr a,b
        jsr click
        bra tkDone
tkEmpty:
        clrb
tkDone: puls cc,a,x
        tstb
        rts

; Shows the cursor for 16 frames, hides it for 16, counted by EFCMPT.
blinkCursor:
        pshs a
        lda <EFCMPT
        anda #$10
        bne bcOff
        lda <STATUS
        bita #STCURSOR
        beq bcOff
        lda <SCREENFL
        bita #CURSORDRAWN
        bne bcDone
        bsr flipCursor
        bra bcDone
bcOff:  bsr cursorOff
bcDone: puls a,pc

; The cursor: the cell under it inverted while it is drawn. Keep the registers. Whatever waits for a
; key with the cursor shown hides it again before it prints (getKey does).
cursorOff:
        pshs a
        lda <SCREENFL
        bita #CURSORDRAWN
        puls a
        beq coDone
flipCursor:
        pshs d,x
        lda PORTA
        pshs a
        jsr cursorCell
        jsr formPlane
        ldb #8
fcLoop: lda ,x
        coma
        sta ,x
        leax COLUMNS,x
        decb
        bne fcLoop
        lda <SCREENFL
        eora #CURSORDRAWN
        sta <SCREENFL
        puls a
        jsr restorePlane
        puls d,x,pc
coDone: rts

; Reads a line into LINE (LINELEN characters, then a zero) until ENTREE.
editLine:
        pshs d,x,y
        clr LINELEN
elKey:  jsr getKey
        ldy #editKeys
elFind: lda ,y
        beq elText
        cmpb ,y
        beq elControl
        leay 3,y
        bra elFind
elControl:
        ldy 1,y
        jsr ,y
        bcc elKey
        puls d,x,y,pc           ; ENTREE
elText: cmpb #$20               ; characters without a glyph are dropped
        blo elKey
        cmpb #$7E
        bhi elKey
        lda LINELEN
        cmpa #LINEMAX
        bhs elKey
        ldx #LINE
        stb a,x
        inc LINELEN
        jsr putChar
        bra elKey

; The keys with a meaning of their own in the line, and their routines; a routine sets C to end the line.
editKeys:
        fcb $0D
        fdb editEnter
        fcb $1D                 ; EFF (the arrow before it, as the MO5's screen editor has it, moves
        fdb editErase           ; nothing here: the line is only ever edited at its end)
        fcb $16
        fdb editAccent
        fcb $0C
        fdb editClear
        fcb $02
        fdb editCancel
        fcb 0

; ENTREE: the line ends.
editEnter:
        ldx #LINE
        ldb LINELEN
        clr b,x
        ldb #$0D
        jsr putChar
        orcc #$01
        rts

; EFF: the last character goes.
editErase:
        tst LINELEN
        beq eeDone
        dec LINELEN
        ldb #$08
        jsr putChar
        ldb #' '
        jsr putChar
        ldb #$08
        jsr putChar
eeDone: andcc #$FE
        rts

; An accented letter comes as 0x16, the accent, the letter: the letter stays, without its accent.
editAccent:
        jsr getKey
        andcc #$FE
        rts

; RAZ: a clean screen, the line kept.
editClear:
        ldb #$0C
        jsr putChar
        ldx #promptText
        jsr putString
        ldx #LINE
        ldb LINELEN
        clr b,x
        jsr putString
        andcc #$FE
        rts

; STOP: the line is dropped.
editCancel:
        ldb #$0D
        jsr putChar
        ldx #promptText
        jsr putString
        clr LINELEN
        andcc #$FE
        rts

; Runs the command in LINE. The first word names it, in either case; X points after it, past the
; blanks, when its routine is called.
runLine:
        pshs d,x,y,u
        ldx #LINE
        bsr skipBlanks
        tst ,x
        beq rlDone              ; an empty line
        ldu #commandTable
rlFind: ldy ,u
        beq rlUnknown
        bsr matchWord
        bcc rlFound
        leau 4,u
        bra rlFind
rlFound:
        bsr skipBlanks
        ldy 2,u
        jsr ,y
        bra rlDone
rlUnknown:
        ldx #unknownText
        jsr putLine
rlDone: puls d,x,y,u,pc

; Clears C and moves X past the word when the line at X starts with the word at Y (upper case,
; zero-terminated) followed by a blank, a quote or the end; sets C otherwise.
matchWord:
        pshs d,x,y
mwLoop: lda ,y+
        beq mwEnd
        ldb ,x+
        bsr upperCase
        pshs a
        cmpb ,s+
        beq mwLoop
        bra mwNo
mwEnd:  lda ,x
        beq mwYes
        cmpa #' '
        beq mwYes
        cmpa #$22
        bne mwNo
mwYes:  stx 2,s                 ; the caller's X moves past the word
        andcc #$FE
        puls d,x,y,pc
mwNo:   orcc #$01
        puls d,x,y,pc

; B in upper case when it is a lower-case letter.
upperCase:
        cmpb #'a'
        blo ucDone
        cmpb #'z'
        bhi ucDone
        subb #'a'-'A'
ucDone: rts

; Moves X past blanks.
skipBlanks:
        pshs a
sbLoop: lda ,x
        cmpa #' '
        bne sbDone
        leax 1,x
        bra sbLoop
sbDone: puls a,pc

; Reads a hexadecimal number of 1 to 4 digits at X into the word at U, then moves X past the blanks
; after it and U to the next word. C set when there is no number there, or it is too long.
readHexWord:
        pshs d,y
        ldy #0                  ; the value
        clr ,u                  ; digits seen, counted in the high byte for now
rhDigit:
        ldb ,x
        bsr upperCase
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
        bsr skipBlanks
        andcc #$FE
        puls d,y,pc
rhBad:  orcc #$01
        puls d,y,pc
