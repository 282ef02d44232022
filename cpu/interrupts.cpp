/*
 * Carries out hardware and software interrupt entries and the SYNC wait. A pending request is
 * chosen by priority and by the masks in CC, then cleared and entered by stacking state and
 * loading PC from a vector. The wait is kept in cpu.syncState, which both the request side and
 * executeSync change.
 */
#include "cpu/interrupts.h"

#include "cpu/operands.h"
#include "cpu/stack_transfers.h"

int interruptCheckDue = 1;

namespace {

constexpr int entryCycles = 7; // on top of the bytes stacked

int enterHandler(int request, int stacked, int masks, int vector) {
    cpu.interruptRequests &= ~request;
    // E is set or cleared before stacking, so the saved CC records how much was saved. The masks
    // go in afterwards, so the saved CC keeps the old ones.
    if (stacked == stackAll) {
        cpu.CC |= ccE;
    } else {
        cpu.CC &= ~ccE;
    }
    const int moved = pushRegisters(cpu.S, cpu.U, stacked);
    cpu.CC |= masks;
    cpu.PC = readWord(vector);
    // Whole state: 12 + 7 = 19 cycles; PC and CC alone: 3 + 7 = 10.
    return moved + entryCycles;
}

} // namespace

int interruptToTake() {
    const int requests = cpu.interruptRequests;
    if (requests & nmiRequest) return nmiRequest;
    if ((requests & firqRequest) && !(cpu.CC & ccF)) return firqRequest;
    if ((requests & irqRequest) && !(cpu.CC & ccI)) return irqRequest;
    return 0;
}

int takeInterruptRequest() {
    const int request = interruptToTake();
    if (request == nmiRequest) return enterHandler(nmiRequest, stackAll, ccI | ccF, vectorNMI);
    if (request == firqRequest) return enterHandler(firqRequest, stackPC | stackCC, ccI | ccF, vectorFIRQ);
    if ((cpu.interruptRequests & irqRequest) && cpu.syncState == 1) cpu.syncState = 2;
    if (request == irqRequest) return enterHandler(irqRequest, stackAll, ccI, vectorIRQ);
    return 0;
}

void softwareInterrupt(int vector) {
    cpu.CC |= ccE;
    pushRegisters(cpu.S, cpu.U, stackAll);
    cpu.CC |= ccI | ccF;
    cpu.PC = readWord(vector);
}

void executeSync() {
    if (cpu.syncState == 2 || (cpu.syncState == 1 && (cpu.interruptRequests & irqRequest))) {
        cpu.syncState = 0;
        return;
    }
    cpu.syncState = 1;
    cpu.PC = (cpu.PC - 1) & 0xFFFF; // back onto the opcode: the next step executes SYNC again
}
