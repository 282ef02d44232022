; VEXMIR built-in firmware: the program in the system ROM space (0xC000..0xFFFF) when no MO5 system
; ROM is installed. First image: it only sets up the machine and waits.
        .cpu 6809

        .org $C000
reset:  orcc #$50
        lds #$2300
idle:   bra idle

        .org $FFF2
        fdb idle, idle, idle, idle, idle, idle, reset
