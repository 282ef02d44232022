#pragma once
// Opcodes 0x41 and 0x42: an outdated way for a program to call the tape routines directly, still
// served when a tape is mounted.

// Performs the bit (0x41) or byte (0x42) service and returns its cycles. The first time each opcode
// is served after a hard reset, with stopOnInvalidOpcode on, the user is told about it.
int legacyTapeService(int opcode);
