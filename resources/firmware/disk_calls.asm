; The disk: DKCO, DKBOOT and DKFMT through the machine's disk services (the service opcodes of
; hardware.asm), which take their parameters from the block DK.OPC..DK.BUF (monitor_page.asm) and
; leave C clear on success, their error in DK.STA otherwise: 1 write-protected, 2 track, 4 sector,
; 0x10 no drive or no disk, 0x40 unit, 0x80 a sector the disk does not hold. The other disk calls are
; the controller ROM's, when one is there.

; DKCO 0x26: the operation DK.OPC on unit DK.DRV: bit 1 reads sector DK.SEC (1..16) of track DK.TRK to
; DK.BUF, bit 3 writes it from there (with bit 7, reads it back there to check it), bit 0 initialises
; the drive; moving the head (0x20, 0x40) and the density (4, 0x10) need nothing here. C set on error,
; its bits in DK.STA; DK.STA 0 otherwise. Keeps the registers.
dkcoCall:
        pshs a
        clr <DKSTA
        lda <DKOPC
        bita #$08
        beq dcRead
        fdb DISKWRITE
        bcs dcDone
        bita #$80
        beq dcDone
        fdb DISKREAD
        bra dcDone
dcRead: bita #$02
        beq dcInit
        fdb DISKREAD
        bra dcDone
dcInit: bita #$01
        beq dcDone              ; (C clear)
        fdb DISKINIT
        bcs dcDone
        clr <DKSTA              ; the drive's initialisation leaves its density code there
dcDone: puls a,pc

; DKBOOT 0x28: reads the boot sector (track 0, sector 1 of unit DK.DRV) to 0x2200 and, when it is one
; (choices.asm), runs it with S = 0x20CC and the interrupts unmasked: it does not return then. C set
; when it cannot be read or is not a boot sector; the registers kept then.
dkbootCall:
        pshs d,x
        ldd #0
        std <DKTRK
        lda #1
        sta <DKSEC
        ldd #BOOTADDRESS
        std <DKBUF
        lda #2
        sta <DKOPC
        bsr dkcoCall
        bcs dkDone
        ldx #BOOTADDRESS
        lda #BOOTCHECK
dkByte: neg ,x
        adda ,x+
        cmpx #BOOTADDRESS+127
        bne dkByte
        cmpa ,x
        bne dkNot
        lds #SYSSTACK
        andcc #$AF
        jmp BOOTADDRESS
dkNot:  orcc #$01
dkDone: puls d,x,pc

; DKFMT 0x2A: formats unit DK.DRV (the machine asks the user first). C set on error, its bits in
; DK.STA. Keeps the registers.
dkfmtCall:
        clr <DKSTA
        fdb DISKFORMAT
        rts
