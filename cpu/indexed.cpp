// Indexed addressing: one post-byte selects the base register and the form. Post-bytes the 6809 leaves
// undefined are accepted too, each acting as the nearest plain form, so no program ever stops here.

#include <cstdint>

#include "cpu/operands.h"

// Declared in operands.h, where the disassembler finds them too.
const int8_t indexedExtraCycles[32] = {
    2, 3, 2, 3, 0, 1, 1, 0, // ,R+  ,R++  ,-R  ,--R  ,R  B,R  A,R  (as ,R)
    1, 4, 0, 4, 1, 5, 0, 0, // n,R  nn,R  (as ,R)  D,R  n,PCR  nn,PCR  (as ,R)  (as ,R)
    3, 6, 3, 6, 3, 4, 4, 3, // the same, indirect
    4, 7, 3, 7, 4, 8, 3, 5, // ... and 0x9F, [nn]
};

int32_t* const indexRegisters[4] = {&cpu.X, &cpu.Y, &cpu.U, &cpu.S};

int indexedAddressOf(int post) {
    int32_t& r = *indexRegisters[(post >> 5) & 3];
    int address;
    switch (post & 0x1F) {
    case 0x00: // ,R+
        address = r;
        r = (r + 1) & 0xFFFF;
        break;
    case 0x01: // ,R++ and [,R++]
    case 0x11:
        address = r;
        r = (r + 2) & 0xFFFF;
        break;
    case 0x02: // ,-R
        r = (r - 1) & 0xFFFF;
        address = r;
        break;
    case 0x03: // ,--R and [,--R]
    case 0x13:
        r = (r - 2) & 0xFFFF;
        address = r;
        break;
    case 0x05: // B,R
    case 0x15: address = r + signExtend8(cpu.B); break;
    case 0x06: // A,R
    case 0x16: address = r + signExtend8(cpu.A); break;
    case 0x08: // n,R
    case 0x18: address = r + signExtend8(fetchByte()); break;
    case 0x09: // nn,R
    case 0x19: address = r + fetchWord(); break;
    case 0x0B: // D,R
    case 0x1B: address = r + registerD(); break;
    case 0x0C: // n,PCR: relative to the PC after the offset
    case 0x1C: {
        const int offset = signExtend8(fetchByte());
        address = cpu.PC + offset;
        break;
    }
    case 0x0D: // nn,PCR
    case 0x1D: {
        const int offset = fetchWord();
        address = cpu.PC + offset;
        break;
    }
    case 0x1F: address = fetchWord(); break; // [nn], whatever the register bits
    default: address = r; break;             // ,R and [,R]; the undefined forms act as these
    }
    if (post & 0x10) address = readWord(address);
    cpu.extraCycles = indexedExtraCycles[post & 0x1F];
    return cpu.effectiveAddress = address & 0xFFFF;
}
