#pragma once
// Service opcodes: the patched ROM routines start with an opcode the processor does not implement, and the
// run loop hands it here. Each service works on the processor registers and emulated memory.

// Known service opcodes (page-3 values as the processor reports them, plus two legacy page-0 codes).
enum TrapCode : int {
    trapTapeReadBit = 0x11F0,
    trapTapeReadByte = 0x11F1,
    trapTapeWriteByte = 0x11F2,
    trapDiskInit = 0x11F3,
    trapDiskFormat = 0x11F4,
    trapDiskRead = 0x11F5,
    trapDiskWrite = 0x11F6,
    trapLightPenRead = 0x11F7,
    trapMouseRead = 0x11F8,
    trapMouseButtons = 0x11F9,
    trapPrinterByte = 0x11FA,
    trapNoOperation1 = 0x11FB,
    trapNoOperation2 = 0x11FC,
    trapLegacyTapeBit = 0x41,
    trapLegacyTapeByte = 0x42,
};

// Performs the service of `opcode` (the processor's negative step result, made positive) and returns the
// cycles to charge: the service's own count, or 0 for an opcode that is not a service.
int dispatchTrap(int opcode);

// Bit 0 once the notice for opcode 0x41 has been shown, bit 1 for 0x42; cleared by every hard reset.
extern int legacyNoticeShown;

// The opcode that stopped the processor with the option stopOnInvalidOpcode on (as the processor handed
// it back: 0x01, 0x1001, 0x11FD ...) and the address of its first byte; `stopped` is 0 until then and
// again after every reset.
struct InvalidOpcodeStop {
    int stopped = 0;
    int opcode = 0;
    int address = 0;
};
extern InvalidOpcodeStop invalidOpcodeStop;
