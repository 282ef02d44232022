#include "cpu/register_codes.h"

#include "cpu/interrupts.h"
#include "cpu/operands.h"

int registerByCode(int code) {
    switch (code) {
    case 0x0: return registerD();
    case 0x1: return cpu.X;
    case 0x2: return cpu.Y;
    case 0x3: return cpu.U;
    case 0x4: return cpu.S;
    case 0x5: return cpu.PC;
    case 0x8: return 0xFF00 | cpu.A;
    case 0x9: return 0xFF00 | cpu.B;
    case 0xA: return 0xFF00 | cpu.CC;
    case 0xB: return 0xFF00 | cpu.DP;
    default: return 0xFFFF;
    }
}

void setRegisterByCode(int code, int value) {
    switch (code) {
    case 0x0: setRegisterD(value); break;
    case 0x1: cpu.X = value & 0xFFFF; break;
    case 0x2: cpu.Y = value & 0xFFFF; break;
    case 0x3: cpu.U = value & 0xFFFF; break;
    case 0x4: cpu.S = value & 0xFFFF; break;
    case 0x5: cpu.PC = value & 0xFFFF; break;
    case 0x8: cpu.A = value & 0xFF; break;
    case 0x9: cpu.B = value & 0xFF; break;
    case 0xA:
        cpu.CC = value & 0xFF;
        masksMayHaveChanged();
        break;
    case 0xB: cpu.DP = value & 0xFF; break;
    default: break;
    }
}

void transferRegisters(int postByte) {
    setRegisterByCode(postByte & 0x0F, registerByCode(postByte >> 4));
}

// The second register's value waits in effectiveAddress while the first is written over it, so an
// exchange between overlapping registers (D and A, say) comes out in this order too.
void exchangeRegisters(int postByte) {
    const int first = postByte >> 4;
    const int second = postByte & 0x0F;
    cpu.effectiveAddress = registerByCode(second);
    setRegisterByCode(second, registerByCode(first));
    setRegisterByCode(first, cpu.effectiveAddress);
}
