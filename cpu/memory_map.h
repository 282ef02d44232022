#pragma once
// The two entry points through which the processor, every service, the snapshot and the debugger reach
// the 64 KiB address space. They are replaceable: the machine installs its address decoder at hard reset,
// tests install a flat memory. Only the low 16 bits of an address are significant, so callers may pass
// unreduced sums such as S - 1 when S is 0.
//
// peekByte gives the byte readByte would give, with none of a read's effects: no interrupt acknowledged,
// no cartridge bank switched, no watch hit. What only looks at memory (the disassembler, the debugger's
// lists and files, traces) reads through it, so that looking never changes the machine.

using ReadByteFn = int (*)(int address);              // returns 0..255
using WriteByteFn = void (*)(int address, int value); // stores the low 8 bits

extern ReadByteFn readByte;
extern ReadByteFn peekByte;
extern WriteByteFn writeByte;
