#pragma once
// Entries into the interrupt and software-interrupt handlers, and the SYNC wait.

// Vectors, words read high byte first.
constexpr int vectorSWI3 = 0xFFF2;
constexpr int vectorSWI2 = 0xFFF4;
constexpr int vectorFIRQ = 0xFFF6;
constexpr int vectorIRQ = 0xFFF8;
constexpr int vectorSWI = 0xFFFA;
constexpr int vectorNMI = 0xFFFC;
constexpr int vectorReset = 0xFFFE;

// The request (nmiRequest, firqRequest, irqRequest) the next step takes instead of an instruction: the
// highest pending one that its mask lets through; 0 when the next step executes an instruction.
int interruptToTake();
// Takes the request interruptToTake names and returns its cycles (19 or 10); returns 0 when none is
// taken. A pending IRQ also releases a SYNC wait, masked or not.
int takeInterruptRequest();

// SWI, SWI2, SWI3: the whole state stacked, IRQ and FIRQ masked, PC from the vector.
void softwareInterrupt(int vector);

// One execution of SYNC: the first waits, the ones while waiting stay on the opcode, the one after an
// IRQ request ends the wait.
void executeSync();
