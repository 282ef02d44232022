#pragma once
// The MO5's memories and its address decoder.

#include <array>
#include <cstdint>

constexpr int ramSize = 0x80000;            // 512 KiB; the MO5 uses offsets 0x0000..0xDFFF
constexpr int cartridgeImageSize = 0x20000; // 128 KiB
constexpr int systemRomSize = 0x4000;       // 16 KiB at 0xC000..0xFFFF
constexpr int colourPlaneOffset = 0x0000;   // in ram
constexpr int formPlaneOffset = 0x2000;     // in ram
constexpr int cartridgeBankSize = 0x4000;   // a bank fills 0xB000..0xEFFF
constexpr int cartridgeBankCount = cartridgeImageSize / cartridgeBankSize;
constexpr int controllerRomPageSize = 0x800;   // 2 KiB pages ...
constexpr int controllerRomWindowSize = 0x7C0; // ... of which 0xA000..0xA7BF shows the first 1984 bytes
constexpr int controllerRomPageCount = 4;

// Cartridge space contents (cartridgeType).
enum CartridgeType : int {
    cartridgeNone = 0,
    cartridgePlain = 1,         // ROM of at most 16 KiB
    cartridgeBankedByReads = 2, // banks chosen by reading 0xBFFC..0xBFFF
    cartridgeExtension = 3,     // the 64 KiB memory extension, banks through 0xA7CB
    cartridgeLargeImage = 4,    // 128 KiB image, banks through 0xA7CB
};

// Stored into directly (not through mo5WriteByte), the video planes need forgetDrawnPicture
// (video/renderer.h) before the processor runs again, or lines the renderer found unchanged are not
// drawn again.
extern uint8_t ram[ramSize];
extern uint8_t cartridgeImage[cartridgeImageSize];
extern uint8_t systemRom[systemRomSize];

extern int planeSelect;   // 0 colour plane, 1 form plane at 0x0000..0x1FFF
extern int cartridgeType; // 0 none, 1 <= 16 KiB ROM, 2 banked by reads of 0xBFFC..0xBFFF, 3 memory extension,
                          // 4 128 KiB image
extern int cartridgeSize; // bytes of the cartridge image (0x10000 for the extension, 0 for none)
extern int cartridgeBank; // 0..7
extern int controllerRomPage; // 0..3
extern int romWriteEnable;    // 1 while the debugger loads raw bytes into memory

// The pages the decoder reaches: the two video planes by planeSelect, the cartridge banks by
// cartridgeBank, the controller ROM pages by controllerRomPage.
extern uint8_t* const planePointers[2];
extern uint8_t* const bankPointers[cartridgeBankCount];
extern const uint8_t* controllerRomPages[controllerRomPageCount];
// The page shown where no controller ROM is: every byte 0x97 (the first 1984 are visible).
extern const std::array<uint8_t, controllerRomPageSize> emptyControllerRom;

// 0xA900..0xAFFF: addresses where the MO5 has nothing at all, neither memory nor a register nor a ROM; a
// read gives 0 and a store reaches nothing.
constexpr int unusedSpaceStart = 0xA900;
constexpr int unusedSpaceEnd = 0xB000;
// Called, when set, with each store the decoder sees there, which reaches nothing all the same: a
// program may tell its host something by such a store (the runner's exit port).
extern void (*storeToUnusedSpace)(int address, int value);

// The MO5 address decoder, installed as the memory entry points (readByte, peekByte, writeByte) by
// installAddressDecoder, which installMo5Roms calls.
void installAddressDecoder();
int mo5ReadByte(int address);
void mo5WriteByte(int address, int value);
// The decoder's peekByte: the byte mo5ReadByte would give, decoded afresh, with no effect at all.
int mo5PeekByte(int address);
// Whether the decoder is the memory entry points (a test may install another memory).
bool addressDecoderInstalled();

// Around the steps of a run, and again after a service and at a frame end: while on, the processor reads
// and writes plain memory through a table of its pages (directPages), and mo5ReadByte reads through it
// too; the table is checked against planeSelect, cartridgeType, cartridgeBank, the extension register and
// the watched pages (machine/watch.h) when it is turned on. Off, every access decodes those variables afresh.
void beginPagedReads();
void endPagedReads();
