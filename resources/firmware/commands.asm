; The commands: a table of names and routines, and the routines. Each routine is called with X on
; the rest of the line (blanks skipped) and may change every register.

commandTable:
        fdb helpName, helpCommand
        fdb clsName, clsCommand
        fdb beepName, beepCommand
        fdb dirName, dirCommand
        fdb loadName, loadCommand
        fdb loadmName, loadCommand
        fdb execName, execCommand
        fdb bootName, bootCommand
        fdb saveName, saveCommand
        fdb printName, printCommand
        fdb 0

helpName:  fcc "HELP"
        fcb 0
clsName:   fcc "CLS"
        fcb 0
beepName:  fcc "BEEP"
        fcb 0
dirName:   fcc "DIR"
        fcb 0
loadName:  fcc "LOAD"
        fcb 0
loadmName: fcc "LOADM"
        fcb 0
execName:  fcc "EXEC"
        fcb 0
bootName:  fcc "BOOT"
        fcb 0
saveName:  fcc "SAVE"
        fcb 0
printName: fcc "PRINT"
        fcb 0

helpCommand:
        ldx #helpText
        jmp putString

clsCommand:
        ldb #$0C
        jmp putChar

; BEEP: one second of a 440 Hz square wave on the 1-bit output, through the monitor's wave (sound.asm).
beepCommand:
        ldx #1136               ; half a period of 440 Hz, in cycles
        ldd #240                ; 240 units of 1/240 s
        ldy #0                  ; and no silence after them
        jmp tone

; EXEC addr: calls the routine at addr (hexadecimal); EXEC alone, the file LOAD loaded last. A routine
; that returns comes back to the prompt.
execCommand:
        tst ,x
        beq ecLast
        ldu #ARGS
        jsr readHexWord
        bcs ecUsage
        tst ,x
        bne ecUsage
        ldx ARGS
        bra runProgram
ecLast: ldx EXECADDR
        bne runProgram
ecUsage:
        ldx #execUsageText
        jmp putLine

; Calls the program at X as BASIC's EXEC would (handOver), with DP 0x20 and the system stack; a
; program that returns comes back here, and on a new line if it left the cursor inside one.
runProgram:
        bsr handOver
        jsr ,x
        lda #$20
        tfr a,dp
        tst <CURCOL
        beq rpDone
        ldb #$0D
        jmp putChar
rpDone: rts

; What a program started from the prompt finds: the colour plane at 0x0000 and TIMEPT the system's,
; so that the keys typed are its own and no longer go to the editor's ring (keepKeys).
handOver:
        lda PORTA
        anda #$FE
        sta PORTA
        ldd #returnFromInterrupt
        std <TIMEPT
        clr <TIMEPT+2
        rts

; BOOT: the disk in unit 0 started from its boot sector, through DKBOOT, which does not come back
; then; otherwise says why (and the editor takes its keys again at the next prompt).
bootCommand:
        clr <DKDRV
        bsr handOver
        jsr dkbootCall
        ldx #diskUnreadableText
        tst <DKSTA
        bne btSay
        ldx #notBootDiskText
btSay:  jmp putLine

; PRINT text: the rest of the line to the printer, then a carriage return and a line feed, through
; PRCO.
printCommand:
        sts SAVEST
        lda #1
        sta <PROPC
prNext: ldb ,x+
        beq prEnd
        bsr printCharacter
        bra prNext
prEnd:  ldb #$0D
        bsr printCharacter
        ldb #$0A
printCharacter:
        jsr prcoCall
        bcs prFail
        rts
prFail: ldx #printerText
        bra commandError
