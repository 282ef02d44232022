#pragma once
// The MO5 keyboard as the ROM scans it: one entry per 6-bit matrix code, 0x80 released, 0 pressed.

#include <array>
#include <cstdint>

constexpr uint8_t keyPressed = 0x00;
constexpr uint8_t keyReleased = 0x80;

// 256 entries; only 0..63 are ever read and 0..57 ever pressed.
extern std::array<uint8_t, 256> keyMatrix;

// Stores a key's state (keyPressed or keyReleased) under its matrix code.
void setMo5Key(int matrixCode, int state);
// Every key released, and the host key changes and the characters still to type dropped.
void releaseAllKeys();
