; VEXMIR built-in firmware: what runs in the system ROM space (0xC000..0xFFFF) when no MO5 system ROM
; is installed. Its two parts:
; - 0xF000..0xFFFF, the monitor: the vectors and their handlers, the monitor calls programs make with
;   SWI and a code byte, the start, and the cartridge entry. It is always there: everything a program
;   needs while a cartridge or the memory extension covers 0xB000..0xEFFF stands in it.
; - 0xC000..0xEFFF, the line editor, which the start enters when no cartridge is there: a prompt and a
;   few commands (HELP, CLS, BEEP, DIR, LOAD, LOADM, EXEC, BOOT, SAVE, PRINT).
;
; This file is the ROM's map. Fixed addresses, each in a region of its own (the assembly script checks
; that no two regions overlap): the routines the machine patches at every hard reset (tape bit 0xF168,
; tape byte 0xF181, tape write 0xF1AF, light pen 0xF548, printer 0xF713), GETC's wait 0xF1FD and its
; exit 0xF299 (keyboard.asm), the line editor's header 0xEFE0 and entry 0xEFFE, and the vectors
; 0xFFF0..0xFFFF.
        .cpu 6809
        setdp $20               ; every routine runs with DP = 0x20, but the interrupts' first lines
        .include "hardware.asm"
        .include "monitor_page.asm"
        .include "choices.asm"
        .include "editor_page.asm"

; --- The line editor -------------------------------------------------------------------------------

        .org $C000
        .include "editor.asm"
        .include "commands.asm"
        .include "tape_commands.asm"
        .include "texts.asm"

        .org $EFE0              ; a cartridge's header: the name, 0x04, the date
        fcc "VEXMIR LINE EDITOR"
        fcb $04
        fcc "2025"
        .org $EFFE
        fdb editorStart

; --- The monitor -----------------------------------------------------------------------------------

        .org $F000
        .include "vectors.asm"
        .include "monitor_calls.asm"
        .include "disk_calls.asm"
        .include "printer.asm"

; The routines the machine replaces at every hard reset by a service opcode and RTS (3 bytes). What
; stands here runs only on a machine that does not patch them: it reports failure (C set) and returns.
        .org $F168
tapeReadBit:
        orcc #$01
        rts
        .include "video_planes.asm"

        .org $F181
tapeReadByte:
        orcc #$01
        rts
        .include "light_pen.asm"

        .org $F1AF
tapeWriteByte:
        orcc #$01
        rts
        .include "joystick.asm"

        .include "keyboard.asm"
        .include "sound.asm"
        .include "screen_editing.asm"

        .org $F548
lightPenRead:
        orcc #$01
        rts
        .include "tape_blocks.asm"
        .include "cold_start.asm"

        .org $F713
printerOut:
        orcc #$01
        rts
        .include "screen_output.asm"
        .include "screen_sequences.asm"
        .include "graphics.asm"
        .include "font.asm"

        .org $FFF0
        fcb 0, 0                ; 0 on an MO5
        fdb returnFromInterrupt ; SWI3: its high byte 0xF0 tells an MO from a TO
        fdb returnFromInterrupt ; SWI2
        fdb firqEntry           ; FIRQ
        fdb irqEntry            ; IRQ
        fdb swiEntry            ; SWI
        fdb returnFromInterrupt ; NMI
        fdb coldStart           ; reset
