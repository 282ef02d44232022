#pragma once
// The step: a pending interrupt, or one instruction fetched with its page prefixes, executed by one switch
// over every opcode value of the three pages, its cycles taken from the opcode table. It is written out
// here, inline, so that the run loop makes its steps without a call per instruction; cpuStep is the same
// step as a function, for everything else that steps the processor.

#include "cpu/alu.h"
#include "cpu/branch_conditions.h"
#include "cpu/interrupts.h"
#include "cpu/opcode_cycles.h"
#include "cpu/operands.h"
#include "cpu/register_codes.h"
#include "cpu/stack_transfers.h"

namespace instructions {

// Memory operands: the address is decoded first, then the byte or word is read.
[[gnu::always_inline]] inline int direct8() {
    return busRead(directAddress());
}
[[gnu::always_inline]] inline int indexed8() {
    return busRead(indexedAddress());
}
[[gnu::always_inline]] inline int extended8() {
    return busRead(extendedAddress());
}
[[gnu::always_inline]] inline int direct16() {
    return readWord(directAddress());
}
[[gnu::always_inline]] inline int indexed16() {
    return readWord(indexedAddress());
}
[[gnu::always_inline]] inline int extended16() {
    return readWord(extendedAddress());
}

// Read, change, write back to the same address.
template <int (*operation)(int)> [[gnu::always_inline]] inline void modify(int address) {
    busWrite(address, operation(busRead(address)));
}

[[gnu::always_inline]] inline void store8(int address, int value) {
    logic8(value);
    busWrite(address, value);
}

// The 16-bit register is taken by reference and read only once the operand has been decoded, so that
// STX ,X++ stores and CMPX ,X++ compares the X the decode left.
[[gnu::always_inline]] inline void store16(const int32_t& reg, int address) {
    const int value = reg;
    logic16(value);
    writeWord(address, value);
}
[[gnu::always_inline]] inline void storeD(int address) {
    const int value = registerD();
    logic16(value);
    writeWord(address, value);
}
[[gnu::always_inline]] inline void compare16(const int32_t& reg, int m) {
    sub16(reg, m);
}

// Short branches read their offset only when taken; BRN never does.
[[gnu::always_inline]] inline void shortBranch(int condition) {
    if (!branchTaken(condition)) {
        cpu.PC = (cpu.PC + 1) & 0xFFFF;
        return;
    }
    const int offset = signExtend8(fetchByte());
    cpu.PC = (cpu.PC + offset) & 0xFFFF;
}

// Long conditional branches too; taken they cost one cycle more.
[[gnu::always_inline]] inline void longBranch(int condition) {
    if (!branchTaken(condition)) {
        cpu.PC = (cpu.PC + 2) & 0xFFFF;
        cpu.extraCycles = 0;
        return;
    }
    const int offset = fetchWord();
    cpu.PC = (cpu.PC + offset) & 0xFFFF;
    cpu.extraCycles = 1;
}

[[gnu::always_inline]] inline void longBranchAlways() {
    const int offset = fetchWord();
    cpu.PC = (cpu.PC + offset) & 0xFFFF;
}

// BSR and LBSR step over the offset and stack the return address before they read the offset.
[[gnu::always_inline]] inline void branchToSubroutine() {
    cpu.PC = (cpu.PC + 1) & 0xFFFF;
    pushReturnAddress();
    const int offset = signExtend8(busRead((cpu.PC - 1) & 0xFFFF));
    cpu.PC = (cpu.PC + offset) & 0xFFFF;
}

[[gnu::always_inline]] inline void longBranchToSubroutine() {
    cpu.PC = (cpu.PC + 2) & 0xFFFF;
    pushReturnAddress();
    const int offset = readWord(cpu.PC - 2);
    cpu.PC = (cpu.PC + offset) & 0xFFFF;
}

// LEAX and LEAY set Z from the new value; LEAS and LEAU change no flag.
[[gnu::always_inline]] inline int loadAddressSettingZ() {
    const int address = indexedAddress();
    setCC(ccZ, address == 0 ? ccZ : 0);
    return address;
}

[[gnu::always_inline]] inline void jumpToSubroutine(int address) {
    pushReturnAddress();
    cpu.PC = address;
}

[[gnu::always_inline]] inline void returnFromInterrupt() {
    const int movedFirst = pullRegisters(cpu.S, cpu.U, stackCC);
    cpu.extraCycles = movedFirst + pullRegisters(cpu.S, cpu.U, (cpu.CC & ccE) ? stackAllButCC : stackPC);
}

// PSHS, PSHU, PULS and PULU: the bytes moved are the instruction's extra cycles.
[[gnu::always_inline]] inline void push(int32_t& stack, int32_t& otherStack) {
    cpu.extraCycles = pushRegisters(stack, otherStack, fetchByte());
}
[[gnu::always_inline]] inline void pull(int32_t& stack, int32_t& otherStack) {
    cpu.extraCycles = pullRegisters(stack, otherStack, fetchByte());
}

// ANDCC may clear the interrupt masks.
[[gnu::always_inline]] inline void andConditionCodes(int mask) {
    cpu.CC &= mask;
    masksMayHaveChanged();
}

// CWAI ANDs CC with its operand and sets E, as on the 6809, but neither stacks nor waits for an
// interrupt: the step after it takes one if one is pending and let through.
[[gnu::always_inline]] inline void clearConditionCodesAndWait() {
    cpu.CC = (cpu.CC & fetchByte()) | ccE;
    masksMayHaveChanged();
}

[[gnu::always_inline]] inline void multiply() {
    const int d = cpu.A * cpu.B;
    setRegisterD(d);
    setCC(ccN | ccZ | ccC, (d == 0 ? ccZ : 0) | ((d >> 7) & ccC));
}

[[gnu::always_inline]] inline void signExtendB() {
    if (cpu.B & 0x80) {
        cpu.A = 0xFF;
        setCC(ccN | ccZ | ccV, ccN);
    } else {
        cpu.A = 0;
        setCC(ccN | ccZ | ccV, cpu.B == 0 ? ccZ : 0);
    }
}

// Decimal adjust after a BCD addition; C is set by a carry out of the adjustment, never cleared.
[[gnu::always_inline]] inline void decimalAdjustA() {
    int t = cpu.A;
    if ((cpu.CC & ccH) || (t & 0x0F) > 9) t += 0x06;
    if ((cpu.CC & ccC) || (t & 0x1F0) > 0x90) t += 0x60;
    cpu.A = t & 0xFF;
    setCC(ccN | ccZ, flagsNZ8(cpu.A) | ((t >> 8) & ccC));
}

// A run of prefix bytes acts as its last one. Memory filled with nothing but prefixes would never end
// the run: after a whole turn of the address space the opcode is taken as it stands, an undefined
// page-2 or page-3 value.
inline int fetchPrefixedOpcode(int opcode) {
    for (int n = 0; n < 0x10000 && ((opcode & 0xFF) == 0x10 || (opcode & 0xFF) == 0x11); ++n)
        opcode = ((opcode << 8) & 0xFFFF) | fetchByte();
    return opcode;
}

// The cycles of an opcode table entry: its count, and the step's extra cycles for an "n + X" entry.
[[gnu::always_inline]] inline int cyclesOfEntry(int entry) {
    return (entry & ~cyclesPlusExtra) + (entry & cyclesPlusExtra ? cpu.extraCycles : 0);
}

// The cycles of a page-0 opcode, its entry known when compiling.
template <int opcode> [[gnu::always_inline]] inline int cycles() {
    constexpr int entry = opcodeCycles[0][opcode];
    static_assert(entry != 0, "an opcode with no instruction has no cycles");
    return cyclesOfEntry(entry);
}
// The short branches all take the same cycles.
static_assert([] {
    for (int op = 0x20; op <= 0x2F; ++op)
        if (opcodeCycles[0][op] != opcodeCycles[0][0x20]) return false;
    return true;
}());

// A prefixed opcode (0x10xx, 0x11xx): these are fewer and rarer, and kept apart from the switch of
// page 0. Returns the instruction's cycles, or minus the opcode value when it is not implemented.
[[gnu::noinline]] inline int executePrefixed(int opcode) {
    // clang-format off
    switch (unsigned(opcode)) {
    // Page 2: immediate.
    case 0x1083: sub16(registerD(), fetchWord()); break; // CMPD
    case 0x108C: compare16(cpu.Y, fetchWord()); break;   // CMPY
    case 0x108E: cpu.Y = logic16(fetchWord()); break;    // LDY
    case 0x10CE: cpu.S = logic16(fetchWord()); break;    // LDS

    // Page 2: direct.
    case 0x1093: sub16(registerD(), direct16()); break;  // CMPD
    case 0x109C: compare16(cpu.Y, direct16()); break;    // CMPY
    case 0x109E: cpu.Y = logic16(direct16()); break;     // LDY
    case 0x109F: store16(cpu.Y, directAddress()); break; // STY
    case 0x10DE: cpu.S = logic16(direct16()); break;     // LDS
    case 0x10DF: store16(cpu.S, directAddress()); break; // STS

    // Page 2: indexed.
    case 0x10A3: sub16(registerD(), indexed16()); break;  // CMPD
    case 0x10AC: compare16(cpu.Y, indexed16()); break;    // CMPY
    case 0x10AE: cpu.Y = logic16(indexed16()); break;     // LDY
    case 0x10AF: store16(cpu.Y, indexedAddress()); break; // STY
    case 0x10EE: cpu.S = logic16(indexed16()); break;     // LDS
    case 0x10EF: store16(cpu.S, indexedAddress()); break; // STS

    // Page 2: extended.
    case 0x10B3: sub16(registerD(), extended16()); break;  // CMPD
    case 0x10BC: compare16(cpu.Y, extended16()); break;    // CMPY
    case 0x10BE: cpu.Y = logic16(extended16()); break;     // LDY
    case 0x10BF: store16(cpu.Y, extendedAddress()); break; // STY
    case 0x10FE: cpu.S = logic16(extended16()); break;     // LDS
    case 0x10FF: store16(cpu.S, extendedAddress()); break; // STS

    // Page 3: immediate.
    case 0x1183: compare16(cpu.U, fetchWord()); break; // CMPU
    case 0x118C: compare16(cpu.S, fetchWord()); break; // CMPS

    // Page 3: direct.
    case 0x1193: compare16(cpu.U, direct16()); break; // CMPU
    case 0x119C: compare16(cpu.S, direct16()); break; // CMPS

    // Page 3: indexed.
    case 0x11A3: compare16(cpu.U, indexed16()); break; // CMPU
    case 0x11AC: compare16(cpu.S, indexed16()); break; // CMPS

    // Page 3: extended.
    case 0x11B3: compare16(cpu.U, extended16()); break; // CMPU
    case 0x11BC: compare16(cpu.S, extended16()); break; // CMPS

    // Long branches, SWI2, SWI3.
    case 0x1021: cpu.PC = (cpu.PC + 2) & 0xFFFF; break;         // LBRN
    case 0x1022: case 0x1023: case 0x1024: case 0x1025: case 0x1026: case 0x1027: case 0x1028:
    case 0x1029: case 0x102A: case 0x102B: case 0x102C: case 0x102D: case 0x102E: case 0x102F:
        longBranch(opcode & 0x0F); break;                       // LBHI..LBLE
    case 0x103F: softwareInterrupt(vectorSWI2); break;          // SWI2
    case 0x113F: softwareInterrupt(vectorSWI3); break;          // SWI3

    default: return -opcode; // not implemented: handed back with PC just past it, nothing changed
    }
    // clang-format on
    return cyclesOfEntry(opcodeCycles[opcodePage(opcode)][opcode & 0xFF]);
}

// Returns the instruction's cycles, or minus its opcode value (0x00..0xFF, 0x10xx, 0x11xx) when this
// processor does not implement it; PC is then just past the opcode and nothing else has changed.
[[gnu::always_inline]] inline int executeInstruction() {
    // Reads give 0..255; saying so lets the compiler reach the cases without range checks.
    const int opcode = fetchByte() & 0xFF;

    // clang-format off
    switch (opcode) {
    // Memory, direct.
    case 0x00: modify<negate8>(directAddress()); return cycles<0x00>();               // NEG
    case 0x03: modify<complement8>(directAddress()); return cycles<0x03>();           // COM
    case 0x04: modify<shiftRight8>(directAddress()); return cycles<0x04>();           // LSR
    case 0x06: modify<rotateRight8>(directAddress()); return cycles<0x06>();          // ROR
    case 0x07: modify<shiftRightArithmetic8>(directAddress()); return cycles<0x07>(); // ASR
    case 0x08: modify<shiftLeft8>(directAddress()); return cycles<0x08>();            // ASL
    case 0x09: modify<rotateLeft8>(directAddress()); return cycles<0x09>();           // ROL
    case 0x0A: modify<decrement8>(directAddress()); return cycles<0x0A>();            // DEC
    case 0x0C: modify<increment8>(directAddress()); return cycles<0x0C>();            // INC
    case 0x0D: logic8(busRead(directAddress())); return cycles<0x0D>();               // TST
    case 0x0E: cpu.PC = directAddress(); return cycles<0x0E>();                       // JMP
    case 0x0F: busWrite(directAddress(), clear8()); return cycles<0x0F>();            // CLR

    // 0x01 acts as BRN: its operand byte is fetched and nothing else happens.
    case 0x01: directAddress(); return cycles<0x01>();

    // Memory, indexed.
    case 0x60: modify<negate8>(indexedAddress()); return cycles<0x60>();               // NEG
    case 0x63: modify<complement8>(indexedAddress()); return cycles<0x63>();           // COM
    case 0x64: modify<shiftRight8>(indexedAddress()); return cycles<0x64>();           // LSR
    case 0x66: modify<rotateRight8>(indexedAddress()); return cycles<0x66>();          // ROR
    case 0x67: modify<shiftRightArithmetic8>(indexedAddress()); return cycles<0x67>(); // ASR
    case 0x68: modify<shiftLeft8>(indexedAddress()); return cycles<0x68>();            // ASL
    case 0x69: modify<rotateLeft8>(indexedAddress()); return cycles<0x69>();           // ROL
    case 0x6A: modify<decrement8>(indexedAddress()); return cycles<0x6A>();            // DEC
    case 0x6C: modify<increment8>(indexedAddress()); return cycles<0x6C>();            // INC
    case 0x6D: logic8(busRead(indexedAddress())); return cycles<0x6D>();               // TST
    case 0x6E: cpu.PC = indexedAddress(); return cycles<0x6E>();                       // JMP
    case 0x6F: busWrite(indexedAddress(), clear8()); return cycles<0x6F>();            // CLR

    // Memory, extended.
    case 0x70: modify<negate8>(extendedAddress()); return cycles<0x70>();               // NEG
    case 0x73: modify<complement8>(extendedAddress()); return cycles<0x73>();           // COM
    case 0x74: modify<shiftRight8>(extendedAddress()); return cycles<0x74>();           // LSR
    case 0x76: modify<rotateRight8>(extendedAddress()); return cycles<0x76>();          // ROR
    case 0x77: modify<shiftRightArithmetic8>(extendedAddress()); return cycles<0x77>(); // ASR
    case 0x78: modify<shiftLeft8>(extendedAddress()); return cycles<0x78>();            // ASL
    case 0x79: modify<rotateLeft8>(extendedAddress()); return cycles<0x79>();           // ROL
    case 0x7A: modify<decrement8>(extendedAddress()); return cycles<0x7A>();            // DEC
    case 0x7C: modify<increment8>(extendedAddress()); return cycles<0x7C>();            // INC
    case 0x7D: logic8(busRead(extendedAddress())); return cycles<0x7D>();               // TST
    case 0x7E: cpu.PC = extendedAddress(); return cycles<0x7E>();                       // JMP
    case 0x7F: busWrite(extendedAddress(), clear8()); return cycles<0x7F>();            // CLR

    // Accumulator A.
    case 0x40: cpu.A = negate8(cpu.A); return cycles<0x40>();               // NEGA
    case 0x43: cpu.A = complement8(cpu.A); return cycles<0x43>();           // COMA
    case 0x44: cpu.A = shiftRight8(cpu.A); return cycles<0x44>();           // LSRA
    case 0x46: cpu.A = rotateRight8(cpu.A); return cycles<0x46>();          // RORA
    case 0x47: cpu.A = shiftRightArithmetic8(cpu.A); return cycles<0x47>(); // ASRA
    case 0x48: cpu.A = shiftLeft8(cpu.A); return cycles<0x48>();            // ASLA
    case 0x49: cpu.A = rotateLeft8(cpu.A); return cycles<0x49>();           // ROLA
    case 0x4A: cpu.A = decrement8(cpu.A); return cycles<0x4A>();            // DECA
    case 0x4C: cpu.A = increment8(cpu.A); return cycles<0x4C>();            // INCA
    case 0x4D: logic8(cpu.A); return cycles<0x4D>();                        // TSTA
    case 0x4F: cpu.A = clear8(); return cycles<0x4F>();                     // CLRA

    // Accumulator B.
    case 0x50: cpu.B = negate8(cpu.B); return cycles<0x50>();               // NEGB
    case 0x53: cpu.B = complement8(cpu.B); return cycles<0x53>();           // COMB
    case 0x54: cpu.B = shiftRight8(cpu.B); return cycles<0x54>();           // LSRB
    case 0x56: cpu.B = rotateRight8(cpu.B); return cycles<0x56>();          // RORB
    case 0x57: cpu.B = shiftRightArithmetic8(cpu.B); return cycles<0x57>(); // ASRB
    case 0x58: cpu.B = shiftLeft8(cpu.B); return cycles<0x58>();            // ASLB
    case 0x59: cpu.B = rotateLeft8(cpu.B); return cycles<0x59>();           // ROLB
    case 0x5A: cpu.B = decrement8(cpu.B); return cycles<0x5A>();            // DECB
    case 0x5C: cpu.B = increment8(cpu.B); return cycles<0x5C>();            // INCB
    case 0x5D: logic8(cpu.B); return cycles<0x5D>();                        // TSTB
    case 0x5F: cpu.B = clear8(); return cycles<0x5F>();                     // CLRB

    // A, X: immediate.
    case 0x80: cpu.A = sub8(cpu.A, fetchByte(), 0); return cycles<0x80>();            // SUBA
    case 0x81: sub8(cpu.A, fetchByte(), 0); return cycles<0x81>();                    // CMPA
    case 0x82: cpu.A = sub8(cpu.A, fetchByte(), cpu.CC & ccC); return cycles<0x82>(); // SBCA
    case 0x83: setRegisterD(sub16(registerD(), fetchWord())); return cycles<0x83>();  // SUBD
    case 0x84: cpu.A = logic8(cpu.A & fetchByte()); return cycles<0x84>();            // ANDA
    case 0x85: logic8(cpu.A & fetchByte()); return cycles<0x85>();                    // BITA
    case 0x86: cpu.A = logic8(fetchByte()); return cycles<0x86>();                    // LDA
    case 0x88: cpu.A = logic8(cpu.A ^ fetchByte()); return cycles<0x88>();            // EORA
    case 0x89: cpu.A = add8(cpu.A, fetchByte(), cpu.CC & ccC); return cycles<0x89>(); // ADCA
    case 0x8A: cpu.A = logic8(cpu.A | fetchByte()); return cycles<0x8A>();            // ORA
    case 0x8B: cpu.A = add8(cpu.A, fetchByte(), 0); return cycles<0x8B>();            // ADDA
    case 0x8C: compare16(cpu.X, fetchWord()); return cycles<0x8C>();                  // CMPX
    case 0x8E: cpu.X = logic16(fetchWord()); return cycles<0x8E>();                   // LDX

    // A, X: direct.
    case 0x90: cpu.A = sub8(cpu.A, direct8(), 0); return cycles<0x90>();            // SUBA
    case 0x91: sub8(cpu.A, direct8(), 0); return cycles<0x91>();                    // CMPA
    case 0x92: cpu.A = sub8(cpu.A, direct8(), cpu.CC & ccC); return cycles<0x92>(); // SBCA
    case 0x93: setRegisterD(sub16(registerD(), direct16())); return cycles<0x93>(); // SUBD
    case 0x94: cpu.A = logic8(cpu.A & direct8()); return cycles<0x94>();            // ANDA
    case 0x95: logic8(cpu.A & direct8()); return cycles<0x95>();                    // BITA
    case 0x96: cpu.A = logic8(direct8()); return cycles<0x96>();                    // LDA
    case 0x97: store8(directAddress(), cpu.A); return cycles<0x97>();               // STA
    case 0x98: cpu.A = logic8(cpu.A ^ direct8()); return cycles<0x98>();            // EORA
    case 0x99: cpu.A = add8(cpu.A, direct8(), cpu.CC & ccC); return cycles<0x99>(); // ADCA
    case 0x9A: cpu.A = logic8(cpu.A | direct8()); return cycles<0x9A>();            // ORA
    case 0x9B: cpu.A = add8(cpu.A, direct8(), 0); return cycles<0x9B>();            // ADDA
    case 0x9C: compare16(cpu.X, direct16()); return cycles<0x9C>();                 // CMPX
    case 0x9D: jumpToSubroutine(directAddress()); return cycles<0x9D>();            // JSR
    case 0x9E: cpu.X = logic16(direct16()); return cycles<0x9E>();                  // LDX
    case 0x9F: store16(cpu.X, directAddress()); return cycles<0x9F>();              // STX

    // A, X: indexed.
    case 0xA0: cpu.A = sub8(cpu.A, indexed8(), 0); return cycles<0xA0>();            // SUBA
    case 0xA1: sub8(cpu.A, indexed8(), 0); return cycles<0xA1>();                    // CMPA
    case 0xA2: cpu.A = sub8(cpu.A, indexed8(), cpu.CC & ccC); return cycles<0xA2>(); // SBCA
    case 0xA3: setRegisterD(sub16(registerD(), indexed16())); return cycles<0xA3>(); // SUBD
    case 0xA4: cpu.A = logic8(cpu.A & indexed8()); return cycles<0xA4>();            // ANDA
    case 0xA5: logic8(cpu.A & indexed8()); return cycles<0xA5>();                    // BITA
    case 0xA6: cpu.A = logic8(indexed8()); return cycles<0xA6>();                    // LDA
    case 0xA7: store8(indexedAddress(), cpu.A); return cycles<0xA7>();               // STA
    case 0xA8: cpu.A = logic8(cpu.A ^ indexed8()); return cycles<0xA8>();            // EORA
    case 0xA9: cpu.A = add8(cpu.A, indexed8(), cpu.CC & ccC); return cycles<0xA9>(); // ADCA
    case 0xAA: cpu.A = logic8(cpu.A | indexed8()); return cycles<0xAA>();            // ORA
    case 0xAB: cpu.A = add8(cpu.A, indexed8(), 0); return cycles<0xAB>();            // ADDA
    case 0xAC: compare16(cpu.X, indexed16()); return cycles<0xAC>();                 // CMPX
    case 0xAD: jumpToSubroutine(indexedAddress()); return cycles<0xAD>();            // JSR
    case 0xAE: cpu.X = logic16(indexed16()); return cycles<0xAE>();                  // LDX
    case 0xAF: store16(cpu.X, indexedAddress()); return cycles<0xAF>();              // STX

    // A, X: extended.
    case 0xB0: cpu.A = sub8(cpu.A, extended8(), 0); return cycles<0xB0>();            // SUBA
    case 0xB1: sub8(cpu.A, extended8(), 0); return cycles<0xB1>();                    // CMPA
    case 0xB2: cpu.A = sub8(cpu.A, extended8(), cpu.CC & ccC); return cycles<0xB2>(); // SBCA
    case 0xB3: setRegisterD(sub16(registerD(), extended16())); return cycles<0xB3>(); // SUBD
    case 0xB4: cpu.A = logic8(cpu.A & extended8()); return cycles<0xB4>();            // ANDA
    case 0xB5: logic8(cpu.A & extended8()); return cycles<0xB5>();                    // BITA
    case 0xB6: cpu.A = logic8(extended8()); return cycles<0xB6>();                    // LDA
    case 0xB7: store8(extendedAddress(), cpu.A); return cycles<0xB7>();               // STA
    case 0xB8: cpu.A = logic8(cpu.A ^ extended8()); return cycles<0xB8>();            // EORA
    case 0xB9: cpu.A = add8(cpu.A, extended8(), cpu.CC & ccC); return cycles<0xB9>(); // ADCA
    case 0xBA: cpu.A = logic8(cpu.A | extended8()); return cycles<0xBA>();            // ORA
    case 0xBB: cpu.A = add8(cpu.A, extended8(), 0); return cycles<0xBB>();            // ADDA
    case 0xBC: compare16(cpu.X, extended16()); return cycles<0xBC>();                 // CMPX
    case 0xBD: jumpToSubroutine(extendedAddress()); return cycles<0xBD>();            // JSR
    case 0xBE: cpu.X = logic16(extended16()); return cycles<0xBE>();                  // LDX
    case 0xBF: store16(cpu.X, extendedAddress()); return cycles<0xBF>();              // STX

    // B, D, U: immediate.
    case 0xC0: cpu.B = sub8(cpu.B, fetchByte(), 0); return cycles<0xC0>();            // SUBB
    case 0xC1: sub8(cpu.B, fetchByte(), 0); return cycles<0xC1>();                    // CMPB
    case 0xC2: cpu.B = sub8(cpu.B, fetchByte(), cpu.CC & ccC); return cycles<0xC2>(); // SBCB
    case 0xC3: setRegisterD(add16(registerD(), fetchWord())); return cycles<0xC3>();  // ADDD
    case 0xC4: cpu.B = logic8(cpu.B & fetchByte()); return cycles<0xC4>();            // ANDB
    case 0xC5: logic8(cpu.B & fetchByte()); return cycles<0xC5>();                    // BITB
    case 0xC6: cpu.B = logic8(fetchByte()); return cycles<0xC6>();                    // LDB
    case 0xC8: cpu.B = logic8(cpu.B ^ fetchByte()); return cycles<0xC8>();            // EORB
    case 0xC9: cpu.B = add8(cpu.B, fetchByte(), cpu.CC & ccC); return cycles<0xC9>(); // ADCB
    case 0xCA: cpu.B = logic8(cpu.B | fetchByte()); return cycles<0xCA>();            // ORB
    case 0xCB: cpu.B = add8(cpu.B, fetchByte(), 0); return cycles<0xCB>();            // ADDB
    case 0xCC: setRegisterD(logic16(fetchWord())); return cycles<0xCC>();             // LDD
    case 0xCE: cpu.U = logic16(fetchWord()); return cycles<0xCE>();                   // LDU

    // B, D, U: direct.
    case 0xD0: cpu.B = sub8(cpu.B, direct8(), 0); return cycles<0xD0>();            // SUBB
    case 0xD1: sub8(cpu.B, direct8(), 0); return cycles<0xD1>();                    // CMPB
    case 0xD2: cpu.B = sub8(cpu.B, direct8(), cpu.CC & ccC); return cycles<0xD2>(); // SBCB
    case 0xD3: setRegisterD(add16(registerD(), direct16())); return cycles<0xD3>(); // ADDD
    case 0xD4: cpu.B = logic8(cpu.B & direct8()); return cycles<0xD4>();            // ANDB
    case 0xD5: logic8(cpu.B & direct8()); return cycles<0xD5>();                    // BITB
    case 0xD6: cpu.B = logic8(direct8()); return cycles<0xD6>();                    // LDB
    case 0xD7: store8(directAddress(), cpu.B); return cycles<0xD7>();               // STB
    case 0xD8: cpu.B = logic8(cpu.B ^ direct8()); return cycles<0xD8>();            // EORB
    case 0xD9: cpu.B = add8(cpu.B, direct8(), cpu.CC & ccC); return cycles<0xD9>(); // ADCB
    case 0xDA: cpu.B = logic8(cpu.B | direct8()); return cycles<0xDA>();            // ORB
    case 0xDB: cpu.B = add8(cpu.B, direct8(), 0); return cycles<0xDB>();            // ADDB
    case 0xDC: setRegisterD(logic16(direct16())); return cycles<0xDC>();            // LDD
    case 0xDD: storeD(directAddress()); return cycles<0xDD>();                      // STD
    case 0xDE: cpu.U = logic16(direct16()); return cycles<0xDE>();                  // LDU
    case 0xDF: store16(cpu.U, directAddress()); return cycles<0xDF>();              // STU

    // B, D, U: indexed.
    case 0xE0: cpu.B = sub8(cpu.B, indexed8(), 0); return cycles<0xE0>();            // SUBB
    case 0xE1: sub8(cpu.B, indexed8(), 0); return cycles<0xE1>();                    // CMPB
    case 0xE2: cpu.B = sub8(cpu.B, indexed8(), cpu.CC & ccC); return cycles<0xE2>(); // SBCB
    case 0xE3: setRegisterD(add16(registerD(), indexed16())); return cycles<0xE3>(); // ADDD
    case 0xE4: cpu.B = logic8(cpu.B & indexed8()); return cycles<0xE4>();            // ANDB
    case 0xE5: logic8(cpu.B & indexed8()); return cycles<0xE5>();                    // BITB
    case 0xE6: cpu.B = logic8(indexed8()); return cycles<0xE6>();                    // LDB
    case 0xE7: store8(indexedAddress(), cpu.B); return cycles<0xE7>();               // STB
    case 0xE8: cpu.B = logic8(cpu.B ^ indexed8()); return cycles<0xE8>();            // EORB
    case 0xE9: cpu.B = add8(cpu.B, indexed8(), cpu.CC & ccC); return cycles<0xE9>(); // ADCB
    case 0xEA: cpu.B = logic8(cpu.B | indexed8()); return cycles<0xEA>();            // ORB
    case 0xEB: cpu.B = add8(cpu.B, indexed8(), 0); return cycles<0xEB>();            // ADDB
    case 0xEC: setRegisterD(logic16(indexed16())); return cycles<0xEC>();            // LDD
    case 0xED: storeD(indexedAddress()); return cycles<0xED>();                      // STD
    case 0xEE: cpu.U = logic16(indexed16()); return cycles<0xEE>();                  // LDU
    case 0xEF: store16(cpu.U, indexedAddress()); return cycles<0xEF>();              // STU

    // B, D, U: extended.
    case 0xF0: cpu.B = sub8(cpu.B, extended8(), 0); return cycles<0xF0>();            // SUBB
    case 0xF1: sub8(cpu.B, extended8(), 0); return cycles<0xF1>();                    // CMPB
    case 0xF2: cpu.B = sub8(cpu.B, extended8(), cpu.CC & ccC); return cycles<0xF2>(); // SBCB
    case 0xF3: setRegisterD(add16(registerD(), extended16())); return cycles<0xF3>(); // ADDD
    case 0xF4: cpu.B = logic8(cpu.B & extended8()); return cycles<0xF4>();            // ANDB
    case 0xF5: logic8(cpu.B & extended8()); return cycles<0xF5>();                    // BITB
    case 0xF6: cpu.B = logic8(extended8()); return cycles<0xF6>();                    // LDB
    case 0xF7: store8(extendedAddress(), cpu.B); return cycles<0xF7>();               // STB
    case 0xF8: cpu.B = logic8(cpu.B ^ extended8()); return cycles<0xF8>();            // EORB
    case 0xF9: cpu.B = add8(cpu.B, extended8(), cpu.CC & ccC); return cycles<0xF9>(); // ADCB
    case 0xFA: cpu.B = logic8(cpu.B | extended8()); return cycles<0xFA>();            // ORB
    case 0xFB: cpu.B = add8(cpu.B, extended8(), 0); return cycles<0xFB>();            // ADDB
    case 0xFC: setRegisterD(logic16(extended16())); return cycles<0xFC>();            // LDD
    case 0xFD: storeD(extendedAddress()); return cycles<0xFD>();                      // STD
    case 0xFE: cpu.U = logic16(extended16()); return cycles<0xFE>();                  // LDU
    case 0xFF: store16(cpu.U, extendedAddress()); return cycles<0xFF>();              // STU

    // Inherent, stack, branches and the rest of page 0.
    case 0x12: return cycles<0x12>();                                           // NOP
    case 0x13: executeSync(); return cycles<0x13>();                            // SYNC
    case 0x16: longBranchAlways(); return cycles<0x16>();                       // LBRA
    case 0x17: longBranchToSubroutine(); return cycles<0x17>();                 // LBSR
    case 0x19: decimalAdjustA(); return cycles<0x19>();                         // DAA
    case 0x1A: cpu.CC |= fetchByte(); return cycles<0x1A>();                    // ORCC
    case 0x1C: andConditionCodes(fetchByte()); return cycles<0x1C>();           // ANDCC
    case 0x1D: signExtendB(); return cycles<0x1D>();                            // SEX
    case 0x1E: exchangeRegisters(fetchByte()); return cycles<0x1E>();           // EXG
    case 0x1F: transferRegisters(fetchByte()); return cycles<0x1F>();           // TFR
    case 0x20: case 0x21: case 0x22: case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
    case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
        shortBranch(opcode & 0x0F); return cycles<0x20>();                      // BRA..BLE, all alike
    case 0x30: cpu.X = loadAddressSettingZ(); return cycles<0x30>();            // LEAX
    case 0x31: cpu.Y = loadAddressSettingZ(); return cycles<0x31>();            // LEAY
    case 0x32: cpu.S = indexedAddress(); return cycles<0x32>();                 // LEAS
    case 0x33: cpu.U = indexedAddress(); return cycles<0x33>();                 // LEAU
    case 0x34: push(cpu.S, cpu.U); return cycles<0x34>();                       // PSHS
    case 0x35: pull(cpu.S, cpu.U); return cycles<0x35>();                       // PULS
    case 0x36: push(cpu.U, cpu.S); return cycles<0x36>();                       // PSHU
    case 0x37: pull(cpu.U, cpu.S); return cycles<0x37>();                       // PULU
    case 0x39: pullReturnAddress(); return cycles<0x39>();                      // RTS
    case 0x3A: cpu.X = (cpu.X + cpu.B) & 0xFFFF; return cycles<0x3A>();         // ABX
    case 0x3B: returnFromInterrupt(); return cycles<0x3B>();                    // RTI
    case 0x3C: clearConditionCodesAndWait(); return cycles<0x3C>();             // CWAI
    case 0x3D: multiply(); return cycles<0x3D>();                               // MUL
    case 0x3F: softwareInterrupt(vectorSWI); return cycles<0x3F>();             // SWI
    case 0x8D: branchToSubroutine(); return cycles<0x8D>();                     // BSR
    case 0x10: case 0x11: return executePrefixed(fetchPrefixedOpcode(opcode));  // prefixes

    default: return -opcode; // not implemented: handed back with PC just past it, nothing changed
    }
    // clang-format on
}

} // namespace instructions

// One interrupt entry or one instruction, as cpuStep.
[[gnu::always_inline]] inline int processorStep() {
    if (interruptCheckDue) {
        if (interruptRequestTakeable()) return takeInterruptRequest();
        interruptCheckDue = 0;
    }
    return instructions::executeInstruction();
}
