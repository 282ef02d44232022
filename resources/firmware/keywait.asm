; Waiting for a key. The wait starts at 0xF1FD and the character leaves through 0xF299 in B; nothing
; is pushed between the two, so the keyboard simulation can stop the processor at 0xF1FD, put a
; character in B and carry on at 0xF299. Both stand at fixed addresses, each in a region of its own.

        .org $F1FD
keyWait:
        jsr blinkCursor
        jsr takeCharacter
        bcc kwGot
        ; Nothing typed: wait a while with interrupts on. On a 6809 CWAI waits for the next
        ; interrupt; here it may also just pass, so the wait is bounded by a count, and the loop
        ; comes back to 0xF1FD even while no frame interrupt arrives.
        ldb #8
kwNap:
        .rept 16
        cwai #$EF
        .endm
        decb
        bne kwNap
        bra keyWait
kwGot:  jmp keyDone

; Shows the cursor for 16 frames, hides it for 16, counted from BLINKAT.
blinkCursor:
        pshs a
        lda FRAMES+1
        suba BLINKAT
        anda #$10
        beq bcShow
        tst CURSON
        beq bcDone
        bra bcFlip
bcShow: tst CURSON
        bne bcDone
bcFlip: bsr flipCursor
bcDone: puls a,pc

; Hides the cursor if it is shown.
cursorOff:
        tst CURSON
        beq coDone
        bsr flipCursor
coDone: rts

; Inverts the cell under the cursor.
flipCursor:
        pshs d,x
        jsr cellAddress
        jsr formPlane
        ldb #8
fcLoop: lda ,x
        coma
        sta ,x
        leax COLUMNS,x
        decb
        bne fcLoop
        lda CURSON
        eora #1
        sta CURSON
        puls d,x,pc

; Takes the oldest typed character into B and clears C; sets C when there is none.
takeCharacter:
        pshs a,x
        ldb KEYHEAD
        cmpb KEYTAIL
        beq tcNone
        ldx #KEYRING
        lda b,x
        incb
        andb #KEYRINGSIZE-1
        stb KEYHEAD
        tfr a,b
        andcc #$FE
        puls a,x,pc
tcNone: orcc #$01
        puls a,x,pc

        .org $F299
keyDone:
        jsr cursorOff
        rts
