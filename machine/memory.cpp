#include "machine/memory.h"

#include "machine/io.h"
#include "machine/run_loop.h"

uint8_t ram[ramSize];
uint8_t cartridgeImage[cartridgeImageSize];
uint8_t systemRom[systemRomSize];

int planeSelect = 0;
int cartridgeType = 0;
int cartridgeSize = 0;
int cartridgeBank = 0;
int controllerRomPage = 0;
int romWriteEnable = 0;
int watchAddress = 0;
int watchHit = 0;

uint8_t* const planePointers[2] = {ram + colourPlaneOffset, ram + formPlaneOffset};

uint8_t* const bankPointers[cartridgeBankCount] = {
    cartridgeImage + 0 * cartridgeBankSize, cartridgeImage + 1 * cartridgeBankSize,
    cartridgeImage + 2 * cartridgeBankSize, cartridgeImage + 3 * cartridgeBankSize,
    cartridgeImage + 4 * cartridgeBankSize, cartridgeImage + 5 * cartridgeBankSize,
    cartridgeImage + 6 * cartridgeBankSize, cartridgeImage + 7 * cartridgeBankSize,
};

namespace {
constexpr std::array<uint8_t, controllerRomPageSize> filledPage(uint8_t value) {
    std::array<uint8_t, controllerRomPageSize> page{};
    page.fill(value);
    return page;
}
} // namespace

// What the controller ROM window shows where no controller ROM is: every byte 0x97.
constexpr std::array<uint8_t, controllerRomPageSize> emptyControllerRom = filledPage(0x97);

const uint8_t* controllerRomPages[controllerRomPageCount] = {
    emptyControllerRom.data(), emptyControllerRom.data(), emptyControllerRom.data(),
    emptyControllerRom.data()};

namespace {

constexpr int userRamShift = 0x2000;   // 0x2000..0x9FFF live at ram offsets 0x4000..0xBFFF
constexpr int firstIoAddress = 0xA7C0; // 0xA7C0..0xA8FF: input/output registers
constexpr int endOfIoAddresses = 0xA900;
constexpr int cartridgeSpaceStart = 0xB000;
constexpr int systemRomStart = 0xC000;
constexpr int extensionRegister = 0x0B; // 0xA7CB in ioRegisters
constexpr int extensionVisible = 0x04;
constexpr int extensionWritable = 0x08;

// The stored values are masked on use: a restored snapshot may hold anything.
inline uint8_t* plane() {
    return planePointers[planeSelect & 1];
}
inline uint8_t* bank() {
    return bankPointers[cartridgeBank & (cartridgeBankCount - 1)];
}

// 0xB000..0xBFFF for a cartridge type other than 0.
int readCartridgeLow(int a) {
    if (cartridgeType == cartridgeBankedByReads) {
        if ((a & 0xFFFC) == 0xBFFC) cartridgeBank = a & 3;
    } else if (cartridgeType == cartridgeExtension && !(ioRegisters[extensionRegister] & extensionVisible)) {
        return 0;
    }
    return bank()[a - cartridgeSpaceStart];
}

// 0xC000..0xEFFF for a cartridge type other than 0.
int readCartridgeHigh(int a) {
    if (cartridgeType == cartridgeExtension && !(ioRegisters[extensionRegister] & extensionVisible))
        return systemRom[a - systemRomStart];
    return bank()[a - cartridgeSpaceStart];
}

// 0xB000..0xEFFF written with a cartridge type other than 0: only the memory extension and the
// 128 KiB image take writes, and only while the extension register makes the bank visible and writable.
void writeCartridge(int a, int value) {
    if (cartridgeType != cartridgeExtension && cartridgeType != cartridgeLargeImage) return;
    constexpr int visibleAndWritable = extensionVisible | extensionWritable;
    if ((ioRegisters[extensionRegister] & visibleAndWritable) != visibleAndWritable) return;
    bank()[a - cartridgeSpaceStart] = uint8_t(value);
}

} // namespace

int mo5ReadByte(int address) {
    const int a = address & 0xFFFF;
    if (a == watchAddress) watchHit = 1;
    switch (a >> 12) {
    case 0x0:
    case 0x1: return plane()[a];
    case 0x2:
    case 0x3:
    case 0x4:
    case 0x5:
    case 0x6:
    case 0x7:
    case 0x8:
    case 0x9: return ram[a + userRamShift];
    case 0xA:
        if (a < firstIoAddress)
            return controllerRomPages[controllerRomPage & 3][a & (controllerRomPageSize - 1)];
        if (a < endOfIoAddresses) return ioRead(a) & 0xFF;
        return 0;
    case 0xB:
        if (cartridgeType == cartridgeNone) return ram[a + userRamShift];
        return readCartridgeLow(a);
    case 0xC:
    case 0xD:
    case 0xE:
        if (cartridgeType == cartridgeNone) return systemRom[a - systemRomStart];
        return readCartridgeHigh(a);
    default: return systemRom[a - systemRomStart];
    }
}

void mo5WriteByte(int address, int value) {
    const int a = address & 0xFFFF;
    if (a == watchAddress) watchHit = 2;
    switch (a >> 12) {
    case 0x0:
    case 0x1:
        renderBeforePictureChange();
        plane()[a] = uint8_t(value);
        return;
    case 0x2:
    case 0x3:
    case 0x4:
    case 0x5:
    case 0x6:
    case 0x7:
    case 0x8:
    case 0x9: ram[a + userRamShift] = uint8_t(value); return;
    case 0xA:
        // The controller ROM window and 0xA900..0xAFFF take no writes.
        if (a >= firstIoAddress && a < endOfIoAddresses) {
            renderBeforePictureChange(); // the border colour, among others
            ioWrite(a, value & 0xFF);
        }
        return;
    case 0xB:
        if (cartridgeType != cartridgeNone) {
            writeCartridge(a, value);
        } else if (romWriteEnable) {
            ram[a + userRamShift] = uint8_t(value);
        }
        return;
    case 0xC:
    case 0xD:
    case 0xE:
        // With no cartridge a raw load lands in the cartridge image; the system ROM is not changed.
        if (cartridgeType != cartridgeNone) {
            writeCartridge(a, value);
        } else if (romWriteEnable) {
            bank()[a - cartridgeSpaceStart] = uint8_t(value);
        }
        return;
    default:
        if (romWriteEnable) systemRom[a - systemRomStart] = uint8_t(value);
        return;
    }
}
