; The interrupts: the frame interrupt (IRQ), the light pen's (FIRQ), and SWI, through which programs
; call the monitor. Each handler first looks at its hook in the monitor page.

; SWI, then a code byte: the monitor call of that code (monitor_calls.asm).
; - The routine is called with the caller's A, B, X and Y, DP = 0x20 and U = 0xA7C0, and the frame of
;   the SWI stacked above its return address.
; - When it returns, the caller gets back A, B, X and Y as the routine left them (a routine keeps what
;   it does not give back), the flags H, N, Z, V and C as it left them, and everything else (DP, U, the
;   interrupt masks) as it was.
; - A code with bit 7 set is the same call made as a jump: it then returns to the address stacked above
;   the SWI's frame, as the RTS that would have followed the SWI.
; - The routine comes from SIMUL's table while its flag is set, indexed by the code (any code);
;   otherwise from the monitor's own table, and a code it does not have sets C and does nothing else.
; - SWI1PT, while its flag is set, takes the SWI over before any of this, the frame stacked.
swiEntry:
        tst >SWI1PT+2
        beq swiSystem
        jmp [SWI1PT]
swiSystem:
        lda #$20
        tfr a,dp
        ldu #PORTA
        ldx 10,s                ; the stacked PC: the code byte ...
        ldb ,x+
        stx 10,s                ; ... which the return steps over
        andb #$7F
        tst <SIMUL+2
        bne swUser
        ldx #unknownCall
        cmpb #LASTCALL
        bhi swCall
        bitb #1
        bne swCall
        ldx #callTable
        bra swEntry
swUser: ldx <SIMUL
swEntry:
        abx
        ldx ,x
swCall: ldy #swiBack
        pshs y,x                ; the routine on top, then where it returns to; the frame at 4,S
        ldd 5,s
        ldx 8,s
        ldy 10,s
        rts                     ; into the routine
swiBack:
        pshs cc                 ; the frame at 1,S
        std 2,s
        stx 5,s
        sty 7,s
        puls a                  ; the routine's flags ...
        anda #$2F
        ldb ,s
        andb #$D0               ; ... and the caller's E, F and I
        pshs b
        ora ,s+
        sta ,s
        ldx 10,s
        tst -1,x                ; the code byte
        bmi swJump
        rti
swJump: leax 2,s                ; the frame moves up over the return address, which becomes its PC
        ldb #9
swMove: lda b,s
        sta b,x
        decb
        bpl swMove
        leas 2,s
        rti

; The frame interrupt, 50 times a second: the frame counters, the keyboard scan, then TIMEPT. IRQPT,
; while its flag is set, takes the interrupt over before any of this.
irqEntry:
        tst >IRQPT+2
        beq irqSystem
        jmp [IRQPT]
irqSystem:
        lda #$20
        tfr a,dp
        inc <ITCMPT
        inc <EFCMPT
        ldd <FRAMES
        addd #1
        std <FRAMES
        jsr scanKeyboard        ; reads port B, which acknowledges the interrupt
        tst <TIMEPT+2
        beq returnFromInterrupt
        jmp [TIMEPT]

; FIRQ: the light pen, when a program lets it interrupt; only FIRQPT does anything with it.
firqEntry:
        tst >FIRQPT+2
        beq returnFromInterrupt
        jmp [FIRQPT]

; SWI2, SWI3 and NMI have no use on the MO5.
returnFromInterrupt:
        rti
