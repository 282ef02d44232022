// Interrupt entry with its priorities and masks, SYNC and CWAI, the SWI family, RTI and reset.

#include "cpu_fixture.h"

namespace {

// Steps an emulated 6809 one cpuStep at a time and checks what each kind of interrupt does to the
// cycle count, PC, CC, the stack and the pending requests. SetUp fills the vector table, gives the
// registers known values and puts NOPs at 0x1000; stackedState lists the same values in stack
// order, so a test can compare it with what memoryAt reads from S. Tests raise a request by
// setting bits in interruptRequests and choose the masks through CC, both before the step that is
// to see them.
constexpr int nmiHandler = 0xA000, firqHandler = 0xB000, irqHandler = 0xC000;
constexpr int swiHandler = 0xD000, swi2Handler = 0xD200, swi3Handler = 0xD300;

class Interrupts : public CpuTest {
  protected:
    void SetUp() override {
        CpuTest::SetUp();
        // Two bytes a vector, high byte first, from SWI3 at 0xFFF2 up to reset at 0xFFFE. The low
        // bytes are literal zeros, so each handler address must end in 00: 0xD210 would be entered
        // at 0xD200.
        placeBytes(0xFFF2, {swi3Handler >> 8, 0, swi2Handler >> 8, 0, firqHandler >> 8, 0, irqHandler >> 8, 0,
                            swiHandler >> 8, 0, nmiHandler >> 8, 0, 0x80, 0x00});
        cpu.S = 0x8000;
        // Different bytes in the registers make a swapped pair visible on the stack. stackedState
        // repeats them as literals, so change both together.
        cpu.A = 0x11, cpu.B = 0x22, cpu.DP = 0x33, cpu.X = 0x4455, cpu.Y = 0x6677, cpu.U = 0x8899;
        placeCode(0x1000, {0x12, 0x12, 0x12}); // NOPs
    }
    // The twelve bytes an entry with E set leaves on S, lowest address first.
    std::vector<int> stackedState(int cc, int pc) {
        // PC sits at offsets 10 and 11, which is why tests read the return address with
        // wordAt(cpu.S + 10).
        return {cc, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, pc >> 8, pc & 0xFF};
    }
    std::vector<int> memoryAt(int address, int count) {
        std::vector<int> bytes;
        for (int i = 0; i < count; ++i)
            bytes.push_back(flatMemory[(address + i) & 0xFFFF]);
        return bytes;
    }
};

TEST_F(Interrupts, IrqStacksEverythingAndMasksIrqOnly) {
    cpu.CC = ccN;
    cpu.interruptRequests = irqRequest;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpu.PC, irqHandler);
    EXPECT_EQ(cpu.S, 0x8000 - 12);
    // The stacked CC has E but not yet I: the mask goes on after the push, so RTI brings back the
    // unmasked state.
    EXPECT_EQ(memoryAt(cpu.S, 12), stackedState(ccE | ccN, 0x1000));
    EXPECT_EQ(cpu.CC, ccE | ccI | ccN);
    EXPECT_EQ(cpu.interruptRequests, 0);
}

TEST_F(Interrupts, FirqStacksPCAndCCWithEClear) {
    // E starts set so that a stacked CC of ccZ alone shows the entry clearing it; RTI later reads
    // E to know that only three bytes are there.
    cpu.CC = ccE | ccZ;
    cpu.interruptRequests = firqRequest;
    EXPECT_EQ(cpuStep(), 10);
    EXPECT_EQ(cpu.PC, firqHandler);
    EXPECT_EQ(cpu.S, 0x8000 - 3);
    EXPECT_EQ(memoryAt(cpu.S, 3), (std::vector<int>{ccZ, 0x10, 0x00}));
    EXPECT_EQ(cpu.CC, ccF | ccI | ccZ);
}

TEST_F(Interrupts, NmiComesFirstAndMasksTheOthers) {
    cpu.CC = 0;
    cpu.interruptRequests = nmiRequest | irqRequest;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpu.PC, nmiHandler);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
    EXPECT_EQ(cpu.CC, ccE | ccF | ccI);
    // The IRQ waits while I is set: the handler runs.
    placeCode(nmiHandler, {0x12});
    EXPECT_EQ(cpuStep(), 2);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
}

TEST_F(Interrupts, MaskedFirqLetsAnIrqThroughInTheSameStep) {
    cpu.CC = ccF;
    cpu.interruptRequests = firqRequest | irqRequest;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpu.PC, irqHandler);
    EXPECT_EQ(cpu.interruptRequests, firqRequest);
}

TEST_F(Interrupts, FirqBeforeIrq) {
    cpu.CC = 0;
    cpu.interruptRequests = firqRequest | irqRequest;
    EXPECT_EQ(cpuStep(), 10);
    EXPECT_EQ(cpu.PC, firqHandler);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
}

TEST_F(Interrupts, MaskedIrqStaysPendingUntilIClears) {
    cpu.CC = ccI;
    cpu.interruptRequests = irqRequest;
    EXPECT_EQ(cpuStep(), 2);
    EXPECT_EQ(cpuStep(), 2);
    EXPECT_EQ(cpu.PC, 0x1002);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
    placeCode(0x1002, {0x1C, 0xEF}); // ANDCC #$EF
    // ANDCC finishes its own step before the unmasked IRQ is taken, so the stacked PC is 0x1002 +
    // 2 = 0x1004.
    EXPECT_EQ(cpuStep(), 3);
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpu.PC, irqHandler);
    EXPECT_EQ(wordAt(cpu.S + 10), 0x1004);
}

TEST_F(Interrupts, RtiRestoresEverythingWhenEIsSet) {
    placeBytes(0x7000, stackedState(ccE | ccC, 0x2345));
    cpu.S = 0x7000;
    // Zeroed first so that the expected values can only come from the stack.
    cpu.A = cpu.B = cpu.DP = 0, cpu.X = cpu.Y = cpu.U = 0;
    EXPECT_EQ(stepAt(0x1000, {0x3B}), 15);
    Cpu6809 expected = cpu;
    expected.CC = ccE | ccC, expected.A = 0x11, expected.B = 0x22, expected.DP = 0x33, expected.X = 0x4455;
    expected.Y = 0x6677, expected.U = 0x8899, expected.PC = 0x2345, expected.S = 0x700C;
    EXPECT_TRUE(sameRegisters(cpu, expected)) << describeRegisters(cpu);
}

TEST_F(Interrupts, RtiRestoresCCAndPCWhenEIsClear) {
    placeBytes(0x7000, {ccZ, 0x23, 0x45});
    cpu.S = 0x7000;
    EXPECT_EQ(stepAt(0x1000, {0x3B}), 6);
    EXPECT_EQ(cpu.CC, ccZ);
    EXPECT_EQ(cpu.PC, 0x2345);
    EXPECT_EQ(cpu.S, 0x7003);
    EXPECT_EQ(cpu.A, 0x11);
}

TEST_F(Interrupts, SoftwareInterruptsAllMaskIrqAndFirq) {
    struct Case {
        std::vector<int> code;
        int handler, cycles;
    } cases[] = {{{0x3F}, swiHandler, 19}, {{0x10, 0x3F}, swi2Handler, 20}, {{0x11, 0x3F}, swi3Handler, 20}};
    for (const Case& c : cases) {
        // Each case moves S and changes CC, so the fixture is set up again to start from S =
        // 0x8000.
        SetUp();
        cpu.CC = ccV;
        EXPECT_EQ(stepAt(0x1000, c.code), c.cycles);
        EXPECT_EQ(cpu.PC, c.handler);
        EXPECT_EQ(cpu.CC, ccE | ccF | ccI | ccV);
        EXPECT_EQ(memoryAt(cpu.S, 12), stackedState(ccE | ccV, 0x1000 + int(c.code.size())));
    }
}

TEST_F(Interrupts, SyncWaitsOnItsOwnOpcodeAtFourCyclesAStep) {
    cpu.CC = ccI;
    placeCode(0x1000, {0x13, 0x12});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cpuStep(), 4);
        // PC is put back on the SYNC, so the wait is the same opcode run again at each step.
        EXPECT_EQ(cpu.PC, 0x1000);
        EXPECT_EQ(cpu.syncState, 1);
    }
    // A masked IRQ request ends the wait: the next SYNC goes on, the request stays.
    cpu.interruptRequests = irqRequest;
    EXPECT_EQ(cpuStep(), 4);
    EXPECT_EQ(cpu.PC, 0x1001);
    EXPECT_EQ(cpu.syncState, 0);
    EXPECT_EQ(cpu.interruptRequests, irqRequest);
}

TEST_F(Interrupts, IrqTakenFromSyncReturnsToTheSyncOpcode) {
    cpu.CC = 0;
    placeCode(0x1000, {0x13, 0x12});
    placeBytes(irqHandler, {0x3B}); // RTI
    EXPECT_EQ(cpuStep(), 4);
    cpu.interruptRequests = irqRequest;
    EXPECT_EQ(cpuStep(), 19);
    // State 2 marks an IRQ taken during the wait. RTI comes back to the SYNC itself, and this
    // state lets it pass instead of waiting again.
    EXPECT_EQ(cpu.syncState, 2);
    EXPECT_EQ(wordAt(cpu.S + 10), 0x1000);
    EXPECT_EQ(cpuStep(), 15); // RTI
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(cpuStep(), 4); // SYNC once more, released
    EXPECT_EQ(cpu.PC, 0x1001);
    EXPECT_EQ(cpu.syncState, 0);
    EXPECT_EQ(cpuStep(), 2); // the NOP after it
}

TEST_F(Interrupts, NmiAndFirqDoNotEndASync) {
    cpu.CC = 0;
    placeCode(0x1000, {0x13, 0x12});
    placeBytes(nmiHandler, {0x3B});
    placeBytes(firqHandler, {0x3B});
    EXPECT_EQ(cpuStep(), 4);
    cpu.interruptRequests = nmiRequest;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(cpuStep(), 15);
    cpu.CC = 0;
    cpu.interruptRequests = firqRequest;
    EXPECT_EQ(cpuStep(), 10);
    EXPECT_EQ(cpuStep(), 6);
    // Both handlers have returned to 0x1000, and the SYNC there goes on waiting.
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(cpuStep(), 4);
    EXPECT_EQ(cpu.PC, 0x1000);
    EXPECT_EQ(cpu.syncState, 1);
}

TEST_F(Interrupts, CwaiNeitherStacksNorWaits) {
    cpu.CC = ccI | ccF | ccC;
    EXPECT_EQ(stepAt(0x1000, {0x3C, 0xEF}), 20);
    // 0xEF clears I, leaving F and C, and CWAI adds E without pushing anything.
    EXPECT_EQ(cpu.CC, ccE | ccF | ccC);
    EXPECT_EQ(cpu.S, 0x8000);
    EXPECT_EQ(cpu.PC, 0x1002);
    // The request it unmasked is taken by the next step's ordinary entry.
    cpu.interruptRequests = irqRequest;
    EXPECT_EQ(cpuStep(), 19);
    EXPECT_EQ(wordAt(cpu.S + 10), 0x1002);
}

TEST_F(Interrupts, ResetGivesPowerOnValues) {
    cpu.interruptRequests = irqRequest | nmiRequest;
    cpu.syncState = 1;
    cpu.extraCycles = 5;
    cpu.effectiveAddress = 0x1234;
    cpu.CC = 0xFF;
    record();
    cpuReset();
    EXPECT_EQ(cpu.PC, 0x8000);
    EXPECT_EQ(cpu.CC, ccI);
    EXPECT_EQ(cpu.A | cpu.B | cpu.X | cpu.Y | cpu.U | cpu.S | cpu.DP, 0);
    EXPECT_EQ(cpu.interruptRequests, 0);
    EXPECT_EQ(cpu.syncState, 0);
    EXPECT_EQ(cpu.extraCycles, 0);
    EXPECT_EQ(cpu.effectiveAddress, 0);
    const std::vector<MemoryAccess> expected = {readOf(0xFFFE, 0x80), readOf(0xFFFF, 0x00)};
    EXPECT_EQ(flatMemoryAccesses, expected);
}

TEST_F(Interrupts, IrqEntryMemoryOrder) {
    cpu.CC = 0;
    cpu.interruptRequests = irqRequest;
    record();
    cpuStep();
    // Twelve pushes and two vector reads, with no opcode fetch, because the entry takes up the
    // whole step. ASSERT stops here if the count differs, before the fixed indexes below could run
    // past the end.
    ASSERT_EQ(flatMemoryAccesses.size(), 14u);
    EXPECT_EQ(flatMemoryAccesses[0], writeOf(0x7FFF, 0x00)); // PC low first
    EXPECT_EQ(flatMemoryAccesses[11], writeOf(0x7FF4, ccE)); // CC last
    EXPECT_EQ(flatMemoryAccesses[12], readOf(0xFFF8, irqHandler >> 8));
    EXPECT_EQ(flatMemoryAccesses[13], readOf(0xFFF9, 0x00));
}

} // namespace
