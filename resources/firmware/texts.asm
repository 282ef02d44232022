; What the line editor says.

titleText:
        fcc "  VEXMIR  built-in firmware 2.0"
        fcb 0

introText:
        fcc "This is VEXMIR's own firmware: it runs"
        fcb $0D
        fcc "cartridges and machine-code programs."
        fcb $0D
        fcb $0D
        fcc "For BASIC, copy the MO5 ROM image"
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
        fcc " HELP         this list"
        fcb $0D
        fcc " CLS          clear the screen"
        fcb $0D
        fcc " BEEP         one second at 440 Hz"
        fcb $0D
        fcc " DIR          the files on the tape"
        fcb $0D
        fcc " LOAD [name]  load a program, run it if"
        fcb $0D
        fcc "              it has a start; LOADM too"
        fcb $0D
        fcc " EXEC [addr]  run what LOAD loaded, or"
        fcb $0D
        fcc "              the code at addr (hex)"
        fcb $0D
        fcc " BOOT         start the disk in unit 0"
        fcb $0D
        fcc " PRINT text   print it on the printer"
        fcb $0D
        fcc " SAVE name start end exec"
        fcb $0D
        fcc "              save memory (hexadecimal)"
        fcb $0D
        fcc "Keys: ENTREE runs the line, EFF erases,"
        fcb $0D
        fcc "MAJUSCULE gives the other case, RAZ"
        fcb $0D
        fcc "clears the screen, STOP drops the line."
        fcb $0D
        fcb 0

saveUsageText:
        fcc "Use: SAVE name start end exec (hex)"
        fcb 0
savedText:
        fcc "Saved."
        fcb 0
loadingText:
        fcc "Loading "
        fcb 0
loadedText:
        fcc "Loaded at "
        fcb 0
execHintText:
        fcc ". EXEC runs it."
        fcb 0
execUsageText:
        fcc "Use: EXEC address (hex), or LOAD first"
        fcb 0
basicText:
        fcc ": a BASIC program:"
        fcb 0
basicRomText:
        fcc "it needs the MO5's BASIC ROM."
        fcb 0
notProgramText:
        fcc "That file is not a program."
        fcb 0
noTapeText:
        fcc "Nothing to read: no tape, or at its end"
        fcb 0
tapeEndText:
        fcc "End of tape."
        fcb 0
checksumText:
        fcc "Tape error: bad checksum."
        fcb 0
badFileText:
        fcc "Not a machine-language file."
        fcb 0
shortFileText:
        fcc "The file ends too early."
        fcb 0
overlapText:
        fcc "It would overwrite 2000-21FF."
        fcb 0
romText:
        fcc "It would go past the RAM, B000-FFFF."
        fcb 0
cannotWriteText:
        fcc "Cannot write: no tape, or protected."
        fcb 0
diskUnreadableText:
        fcc "The disk cannot be read."
        fcb 0
notBootDiskText:
        fcc "That disk does not start by itself."
        fcb 0
printerText:
        fcc "The printer did not take it."
        fcb 0

fileTypeTexts:
        fdb basicTypeText, dataTypeText, machineTypeText
basicTypeText:
        fcc "BASIC"
        fcb 0
dataTypeText:
        fcc "data"
        fcb 0
machineTypeText:
        fcc "machine language"
        fcb 0
