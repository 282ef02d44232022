#pragma once
// The two entry points through which the processor, every service, the snapshot and the debugger reach
// the 64 KiB address space. They are replaceable: the machine installs its address decoder at hard reset,
// tests install a flat memory. Only the low 16 bits of an address are significant, so callers may pass
// unreduced sums such as S - 1 when S is 0.

using ReadByteFn = int (*)(int address);            // returns 0..255
using WriteByteFn = void (*)(int address, int value); // stores the low 8 bits

extern ReadByteFn readByte;
extern WriteByteFn writeByte;
