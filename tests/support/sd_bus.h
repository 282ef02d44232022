#pragma once
// The MO5's side of the SD card's bus, driven directly on the card's lines as an interface's program
// drives them (SPI mode 0, most significant bit first), for the tests of the card itself.

#include <cstdint>
#include <vector>

// Sends one byte while receiving one: each bit presented on the data line, the card's bit read, the clock
// raised and lowered.
int sdExchange(int out);
// The bytes received while sending `count` idle bytes (0xFF).
std::vector<int> sdReceive(int count);
// Sends a command (command byte, 32-bit argument, CRC byte) and returns its first answer byte: the first
// one received with bit 7 clear, or 0xFF when none comes within 8 bytes.
int sdCommand(int command, uint32_t argument, int crc = 0xFF);
// Sends the bytes one by one; returns what came back.
std::vector<int> sdSend(const std::vector<int>& bytes);
