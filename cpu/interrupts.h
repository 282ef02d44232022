#pragma once
// Entries into the interrupt and software-interrupt handlers, and the SYNC wait.

#include <array>
#include <cstddef>
#include <cstdint>

#include "cpu/cpu6809.h"

// Vectors, words read high byte first.
constexpr int vectorSWI3 = 0xFFF2;
constexpr int vectorSWI2 = 0xFFF4;
constexpr int vectorFIRQ = 0xFFF6;
constexpr int vectorIRQ = 0xFFF8;
constexpr int vectorSWI = 0xFFFA;
constexpr int vectorNMI = 0xFFFC;
constexpr int vectorReset = 0xFFFE;

// The requests that CC holds back, by CC: IRQ while I is set, FIRQ while F is set.
inline constexpr auto requestsMaskedBy = [] {
    std::array<uint8_t, 256> masked{};
    for (int cc = 0; cc < 256; ++cc)
        masked[std::size_t(cc)] = uint8_t((cc & ccI ? irqRequest : 0) | (cc & ccF ? firqRequest : 0));
    return masked;
}();

// Whether a request is pending that its mask lets through: NMI, FIRQ with F clear, IRQ with I clear. (The
// masked IRQ that ends a SYNC wait is seen by SYNC itself.)
[[gnu::always_inline]] inline bool interruptRequestTakeable() {
    const int requests = cpu.interruptRequests;
    if (!requests) return false;
    return requests & ~requestsMaskedBy[cpu.CC & 0xFF];
}

// Whether the next step looks at the requests at all. A step that finds none it can take clears it, and
// whatever may let one through sets it again: a request raised, a mask bit cleared by an instruction that
// writes CC whole, a step made from outside the run loop (cpuStep), the start of every run of the loop.
// A masked request can stay pending for long; the steps then do not look at it.
extern int interruptCheckDue;
inline void lookForInterrupts() {
    interruptCheckDue = 1;
}
// After an instruction has written CC whole: a request pending may now come through.
[[gnu::always_inline]] inline void masksMayHaveChanged() {
    if (cpu.interruptRequests) interruptCheckDue = 1;
}

// The request (nmiRequest, firqRequest, irqRequest) the next step takes instead of an instruction: the
// highest pending one that its mask lets through; 0 when the next step executes an instruction.
int interruptToTake();
// Takes the request interruptToTake names and returns its cycles (19 or 10); returns 0 when none is
// taken. A pending IRQ also releases a SYNC wait, masked or not.
int takeInterruptRequest();

// SWI, SWI2, SWI3: the whole state stacked, IRQ and FIRQ masked, PC from the vector.
void softwareInterrupt(int vector);

// One execution of SYNC: the first waits, the ones while waiting stay on the opcode, the one after an
// IRQ request, or while one is pending, ends the wait.
void executeSync();
