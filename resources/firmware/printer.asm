; The printer, through the routine the machine patches at 0xF713 (B the character, C clear once it is
; printed).

; PRCO 0x24: PROPC is the operation: 1 prints B, 4 opens the printer, 0x10 closes it; 2, a copy of the
; screen in graphics, is not done (no printer here draws): C set. C set on an error, PRSTA then 8 (not
; ready); otherwise PRSTA 4 (open) or 0x10 (closed). Keeps the registers.
prcoCall:
        pshs a
        lda <PROPC
        cmpa #1
        bne pcOther
        orcc #$01
        jsr printerOut
        bcs pcFail
        lda #4
        bra pcStatus
pcOther:
        cmpa #4
        beq pcStatus
        cmpa #$10
        bne pcFail
pcStatus:
        sta <PRSTA
        andcc #$FE
        puls a,pc
pcFail: lda #8
        sta <PRSTA
        orcc #$01
        puls a,pc
