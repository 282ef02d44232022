; Sound on the 1-bit output (system PIA port B bit 0): BIIP and NOTE. Both play with the interrupts
; masked, so that the wave keeps its pitch: the frames that pass while a sound plays are not counted,
; and a key pressed and released meanwhile is not seen.

; BIIP 0x08: a tenth of a second at 880 Hz. Keeps the registers.
biipCall:
        pshs d,x,y,u
        ldx #568                ; half a period of 880 Hz
        ldd #24                 ; 24 units of 1/240 s
        ldy #0
        jsr tone
        puls d,x,y,u,pc

; NOTE 0x1E: plays note B (its low nibble: 0 a rest, 1 DO .. 12 SI, 13 the next DO, 14 and 15 rests)
; in the octave OCTAVE, for DUREE x TEMPO units of 1/240 s, sounding for (256 - TIMBRE) / 256 of it
; (choices.asm). Returns when the note has ended. Keeps the registers.
noteCall:
        pshs d,x,y,u
        lda <DUREE+1
        ldb <TEMPO+1
        mul
        pshs d                  ; the note's units
        ldb <TIMBRE
        lda 1,s
        mul
        pshs a                  ; units x TIMBRE / 256, from the low byte ...
        ldb <TIMBRE
        lda 1,s
        mul                     ; ... and the high one
        addb ,s+
        adca #0
        tfr d,y                 ; the silent units
        ldd ,s
        pshs y
        subd ,s++
        std ,s                  ; the sounding units
        ldb 3,s                 ; the note
        andb #NOTEMASK
        beq ntRest
        cmpb #13
        bhi ntRest
        decb
        aslb
        ldx #halfPeriods
        abx
        ldb <OCTAVE+1
        bne ntOctave
        incb
ntOctave:
        cmpb #OCTAVELIMIT
        bls ntScale
        ldb #OCTAVELIMIT
ntScale:
        pshs b
        lda 1,x
        mul                     ; the low byte's share ...
        pshs d
        ldb 2,s
        lda ,x
        mul                     ; ... and the high one's, 256 times
        tfr b,a
        clrb
        addd ,s++
        leas 1,s
        tfr d,x                 ; the half period
        puls d
        bra ntPlay
ntRest: puls d
        pshs y
        addd ,s++
        tfr d,y                 ; all of it silent
        ldd #0
        ldx #1000
ntPlay: bsr tone
        puls d,x,y,u,pc

; Half periods in cycles of DO, DO#, .. SI and the next DO in the highest octave (LA 880 Hz).
halfPeriods:
        fdb 956, 902, 851, 804, 758, 716, 676, 638, 602, 568, 536, 506, 478

; The wave: half periods of X cycles (at least TONEFIXED + 8) for D units of NOTEUNIT cycles, then
; silence for Y units, with the interrupts masked. The output ends at 0. Changes the registers but CC.
TONEFIXED equ 56                ; cycles of the loop below besides its wait, for one half period
TONEUNITPASS equ 32             ; and what a unit that ends in it adds
TNTIME  equ 0                   ; cycles of the current unit already played
TNWAIT  equ 2                   ; turns of the wait in each half period
TNHALF  equ 4
TNUNITS equ 6                   ; units still to sound, then units still to be silent
TNQUIET equ 8
TNLEVEL equ 10                  ; the output's level, and what each half period changes in it
TNFLIP  equ 11
tone:
        pshs cc
        orcc #$50
        leas -12,s
        tfr s,u
        std TNUNITS,u
        sty TNQUIET,u
        tfr x,d                 ; a unit ends every 4167 cycles and adds TONEUNITPASS, about a
        aslb                    ; 128th of the time: the half period waits that much less
        rola
        pshs a
        tfr x,d
        subb ,s+
        sbca #0
        subd #TONEFIXED-4       ; the turns of the wait, to the nearest
        lsra
        rorb
        lsra
        rorb
        lsra
        rorb
        bne tnCount
        incb
tnCount: std TNWAIT,u
        aslb                    ; the half period these turns make, which the time counts
        rola
        aslb
        rola
        aslb
        rola
        addd #TONEFIXED
        std TNHALF,u
        ldd #0
        std TNTIME,u
        sta TNLEVEL,u
        inca
        sta TNFLIP,u
        ldx TNUNITS,u
        beq tnSilence
tnCycle: lda TNLEVEL,u
        eora TNFLIP,u
        sta TNLEVEL,u
        sta PORTB
        ldx TNWAIT,u
tnTurn: leax -1,x
        bne tnTurn
        ldd TNTIME,u
        addd TNHALF,u
tnUnit: cmpd #NOTEUNIT
        blo tnSame
        subd #NOTEUNIT-TONEUNITPASS
        ldx TNUNITS,u
        leax -1,x
        stx TNUNITS,u
        bne tnUnit
        std TNTIME,u
tnSilence:
        clr TNLEVEL,u           ; the sounding part is over: silence for TNQUIET units
        clr TNFLIP,u
        clr PORTB
        ldx TNQUIET,u
        beq tnDone
        stx TNUNITS,u
        clr TNQUIET,u
        clr TNQUIET+1,u
        bra tnCycle
tnSame: std TNTIME,u
        bra tnCycle
tnDone: leas 12,s
        puls cc,pc
