; The monitor calls: SWI followed by the code byte (vectors.asm says how a call is made). The code is a
; byte offset into this table. A start stores the table's address in SIMUL; setting SIMUL's flag makes
; the monitor use the table SIMUL then points at. Each routine's contract stands above it, in the file
; named here.

callTable:
        fdb menuCall            ; 0x00 MENU   start again, as the reset button (cold_start.asm)
        fdb putcCall            ; 0x02 PUTC   print B (screen_output.asm)
        fdb frm0Call            ; 0x04 FRM0   the colour plane at 0x0000 (video_planes.asm)
        fdb frm1Call            ; 0x06 FRM1   the pixel plane at 0x0000 (video_planes.asm)
        fdb biipCall            ; 0x08 BIIP   beep (sound.asm)
        fdb getcCall            ; 0x0A GETC   the key typed, or 0 (keyboard.asm)
        fdb ktstCall            ; 0x0C KTST   is a key down (keyboard.asm)
        fdb drawCall            ; 0x0E DRAW   a line (graphics.asm)
        fdb plotCall            ; 0x10 PLOT   a point, or a character in a cell (graphics.asm)
        fdb chplCall            ; 0x12 CHPL   a character in a cell (graphics.asm)
        fdb getpCall            ; 0x14 GETP   a point's colour (graphics.asm)
        fdb lpinCall            ; 0x16 LPIN   the light pen's button (light_pen.asm)
        fdb getlCall            ; 0x18 GETL   the light pen's position (light_pen.asm)
        fdb getsCall            ; 0x1A GETS   the character in a cell (graphics.asm)
        fdb joysCall            ; 0x1C JOYS   a joystick (joystick.asm)
        fdb noteCall            ; 0x1E NOTE   a note (sound.asm)
        fdb k7coCall            ; 0x20 K7CO   one tape block (tape_blocks.asm)
        fdb k7moCall            ; 0x22 K7MO   the tape motor (tape_blocks.asm)
        fdb prcoCall            ; 0x24 PRCO   the printer (printer.asm)
        fdb dkcoCall            ; 0x26 DKCO   one disk operation (disk_calls.asm)
        fdb dkbootCall          ; 0x28 DKBOOT start from the disk (disk_calls.asm)
        fdb dkfmtCall           ; 0x2A DKFMT  format a disk unit (disk_calls.asm)
LASTCALL equ $2A
; 0x2C..0x3A, the file calls of the disk operating system (allocate a block or a file, write a sector,
; close a file, read the allocation table, update a cluster, find or erase a file), belong to the
; disk controller's ROM and to its file system; no description gives their parameters, so they are
; unknown codes here.

; A code the monitor does not have: C set, nothing else changed.
unknownCall:
        orcc #$01
        rts
