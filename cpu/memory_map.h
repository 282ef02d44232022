#pragma once
// The two entry points through which the processor, every service, the snapshot and the debugger reach
// the 64 KiB address space. They are replaceable: the machine installs its address decoder at hard reset,
// tests install a flat memory. Only the low 16 bits of an address are significant, so callers may pass
// unreduced sums such as S - 1 when S is 0.
//
// peekByte gives the byte readByte would give, with none of a read's effects: no interrupt acknowledged,
// no cartridge bank switched, no watch hit. What only looks at memory (the disassembler, the debugger's
// lists and files, traces) reads through it, so that looking never changes the machine.

#include <cstdint>

using ReadByteFn = int (*)(int address);              // returns 0..255
using WriteByteFn = void (*)(int address, int value); // stores the low 8 bits

extern ReadByteFn readByte;
extern ReadByteFn peekByte;
extern WriteByteFn writeByte;

// The processor's own accesses to plain memory may bypass the entry points: for each of the 16 pages of
// 4 KiB, where the processor's reads (writes) of the page go, as the address of the page's memory less
// the page's first address, so that adding a 16-bit address gives the byte; or 0 where an access must go
// through the entry points because it is more than a plain byte (the input/output registers, bank
// switching, a watched address, a store the picture must see first, a page that takes no writes).
// Whoever installs the entry points keeps the pages true while the processor runs and clears them
// otherwise; cleared (the default, a flat memory's) every access goes through the entry points.
struct DirectPages {
    uintptr_t read[16];
    uintptr_t write[16];
};
extern DirectPages directPages;

// The entry of memory at `page` for the page starting at `first`; 0 for none.
inline uintptr_t directPage(const uint8_t* page, int first) {
    return page ? reinterpret_cast<uintptr_t>(page) - uintptr_t(first) : 0;
}

// Called, when set, before every write the processor makes through writeByte: the run loop counts the
// sound level up to that moment there (only such a write, or a service, can change the level), so that
// the steps before count at the old level and the step that writes, as every step, at the level it
// leaves.
extern void (*beforeWriteByte)();
