; What the firmware says.

titleText:
        fcc "  VEXMIR  built-in firmware 1.0"
        fcb 0

introText:
        fcc "This is VEXMIR's own small firmware:"
        fcb $0D
        fcc "the MO5 system ROM is not included."
        fcb $0D
        fcb $0D
        fcc "To run MO5 software, copy the ROM image"
        fcb $0D
        fcc "mo5.rom (16384 bytes) into one of:"
        fcb $0D
        fcc " - the folder VEXMIR is started from"
        fcb $0D
        fcc " - ~/.local/share/vexmir/roms"
        fcb $0D
        fcc " - roms/ beside the executable"
        fcb $0D
        fcc "and do a hard reset."
        fcb $0D
        fcb $0D
        fcc "Type HELP for the commands."
        fcb $0D
        fcb 0

promptText:
        fcc "> "
        fcb 0

unknownText:
        fcc "Unknown command: type HELP"
        fcb 0

helpText:
        fcc "Commands, in either case:"
        fcb $0D
        fcc " HELP   this list"
        fcb $0D
        fcc " CLS    clear the screen"
        fcb $0D
        fcc " BEEP   one second at 440 Hz"
        fcb $0D
        fcc "Keys: ENTREE runs the line, EFF erases,"
        fcb $0D
        fcc "MAJUSCULE gives the other case, RAZ"
        fcb $0D
        fcc "clears the screen, STOP drops the line."
        fcb $0D, 0
