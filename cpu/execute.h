#pragma once
// One instruction at PC, once no interrupt has been taken in the step.

// Returns the instruction's cycles, or minus its opcode value (0x00..0xFF, 0x10xx, 0x11xx) when this
// processor does not implement it; PC is then just past the opcode and nothing else has changed.
int executeInstruction();
