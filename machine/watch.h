#pragma once
// Watched memory: ranges of addresses whose accesses the address decoder reports, for the breakpoints
// of the debugger and of the runner. For each range it keeps the last access made within it since the
// accesses were last forgotten (before each step), as the 6809's bus made them: an instruction that
// reads and then writes an address (INC) leaves a write, and the fetch of an opcode or an operand is a
// read. The processor's own reads of the input/output registers, the services' stores and the debugger's
// writes are accesses too; peekByte never is.
//
// With no range set nothing is watched: memoryWatched is false, the decoder's one check finds nothing to
// do and every page of plain memory is reached directly. A page that holds a watched address is left to
// the decoder, so that none of its accesses escapes. Ranges are set and cleared between runs of the run
// loop only (the page table is checked again when the next run starts).

#include <cstdint>

enum AccessKind : int { accessNone = 0, accessRead = 1, accessWrite = 2 };

struct WatchedRange {
    int first = 0, last = 0;     // inclusive, 0..0xFFFF
    int lastAccess = accessNone; // the kind of the last access within the range
    int lastAddress = 0;         // and its address
};

// True while a range is set: the decoder calls noteWatchedAccess for each access it makes.
extern bool memoryWatched;
// Bit p set: page p (0x1000 bytes from p * 0x1000) holds a watched address.
extern uint16_t watchedPages;

// Adds a range (first and last reduced to 16 bits, swapped when given backwards); returns its index.
int watchRange(int first, int last);
// Nothing watched any more.
void clearWatchedRanges();
int watchedRangeCount();
const WatchedRange& watchedRange(int index);
// Every range back to no access, before a step.
void forgetWatchedAccesses();

// Called by the address decoder, only while memoryWatched, with the address reduced to 16 bits.
void noteWatchedAccess(int address, int kind);
