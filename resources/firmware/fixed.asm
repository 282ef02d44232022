; The routines the machine replaces at every hard reset by a service opcode and RTS (3 bytes), and
; the vectors. What stands here runs only on a machine that does not patch them: it reports failure
; (C set) and returns.

        .org $F168
tapeReadBit:
        orcc #$01
        rts

        .org $F181
tapeReadByte:
        orcc #$01
        rts

        .org $F1AF
tapeWriteByte:
        orcc #$01
        rts

        .org $F548
lightPenRead:
        orcc #$01
        rts

        .org $F713
printerOut:
        orcc #$01
        rts

        .org $FFF2
        fdb ignoreInterrupt     ; SWI3
        fdb ignoreInterrupt     ; SWI2
        fdb ignoreInterrupt     ; FIRQ
        fdb frameInterrupt      ; IRQ
        fdb ignoreInterrupt     ; SWI
        fdb ignoreInterrupt     ; NMI
        fdb reset               ; reset
