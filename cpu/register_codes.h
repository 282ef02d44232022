#pragma once
// The 4-bit register codes of TFR and EXG. Every code reads as 16 bits: an 8-bit register reads as
// 0xFF00 + its value, a code with no register as 0xFFFF, so transfers between widths are well defined.

int registerByCode(int code);
// Writes the whole value to a 16-bit register, its low byte to an 8-bit one, nothing for no register.
void setRegisterByCode(int code, int value);

// Post-byte: high nibble first (source) register, low nibble second (destination) register.
void transferRegisters(int postByte);
void exchangeRegisters(int postByte);
