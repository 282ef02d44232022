#pragma once
// The MO5's memories and its address decoder.

#include <cstdint>

constexpr int ramSize = 0x80000;            // 512 KiB; the MO5 uses offsets 0x0000..0xDFFF
constexpr int cartridgeImageSize = 0x20000; // 128 KiB
constexpr int systemRomSize = 0x4000;       // 16 KiB at 0xC000..0xFFFF
constexpr int colourPlaneOffset = 0x0000;   // in ram
constexpr int formPlaneOffset = 0x2000;     // in ram

extern uint8_t ram[ramSize];
extern uint8_t cartridgeImage[cartridgeImageSize];
extern uint8_t systemRom[systemRomSize];

extern int planeSelect;     // 0 colour plane, 1 form plane at 0x0000..0x1FFF
extern int cartridgeType;   // 0 none, 1 <= 16 KiB ROM, 2 banked by reads of 0xBFFC..0xBFFF, 3 memory extension, 4 128 KiB image
extern int cartridgeSize;   // bytes of the cartridge image (0x10000 for the extension, 0 for none)
extern int cartridgeBank;   // 0..7
extern int controllerRomPage; // 0..3
extern int romWriteEnable;  // 1 while the debugger loads raw bytes into memory
extern int watchAddress;    // compared with every access
extern int watchHit;        // 1 read, 2 written at watchAddress

// The MO5 address decoder, installed as the memory entry points by installMo5Roms.
int mo5ReadByte(int address);
void mo5WriteByte(int address, int value);
