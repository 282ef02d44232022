#include "machine/memory.h"

#include "cpu/memory_map.h"
#include "machine/io.h"
#include "machine/run_loop.h"
#include "machine/watch.h"

uint8_t ram[ramSize];
uint8_t cartridgeImage[cartridgeImageSize];
uint8_t systemRom[systemRomSize];

int planeSelect = 0;
int cartridgeType = 0;
int cartridgeSize = 0;
int cartridgeBank = 0;
int controllerRomPage = 0;
int romWriteEnable = 0;
void (*storeToUnusedSpace)(int address, int value) = nullptr;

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

constexpr int videoPlanesEnd = 0x2000; // 0x0000..0x1FFF: the plane chosen by planeSelect
constexpr int userRamShift = 0x2000;   // 0x2000..0x9FFF live at ram offsets 0x4000..0xBFFF
constexpr int userRamEnd = 0xA000;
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

constexpr int pageSize = 0x1000; // the decoder works on the 16 pages of 4 KiB of the address space
constexpr int ioPage = 0xA;
constexpr int cartridgeLowPage = 0xB;

inline bool extensionHidden() {
    return cartridgeType == cartridgeExtension && !(ioRegisters[extensionRegister] & extensionVisible);
}

// The memory that a read anywhere in page p shows, as the page's first byte; null where a read is more
// than a plain byte: the controller ROM window and the input/output registers, the zeros of the hidden
// extension at 0xB000..0xBFFF, the bank switching reads of 0xBFFC..0xBFFF. It depends on planeSelect,
// cartridgeType, cartridgeBank and the extension register's bit 2 alone (see pageTableKey).
const uint8_t* readPage(int p) {
    switch (p) {
    case 0x0:
    case 0x1: return plane() + p * pageSize;
    case 0x2:
    case 0x3:
    case 0x4:
    case 0x5:
    case 0x6:
    case 0x7:
    case 0x8:
    case 0x9: return ram + userRamShift + p * pageSize;
    case ioPage: return nullptr;
    case cartridgeLowPage:
        if (cartridgeType == cartridgeNone) return ram + userRamShift + cartridgeSpaceStart;
        if (cartridgeType == cartridgeBankedByReads || extensionHidden()) return nullptr;
        return bank();
    case 0xC:
    case 0xD:
    case 0xE:
        if (cartridgeType == cartridgeNone || extensionHidden())
            return systemRom + (p * pageSize - systemRomStart);
        return bank() + (p * pageSize - cartridgeSpaceStart);
    default: return systemRom + (p * pageSize - systemRomStart);
    }
}

// What a store anywhere in page p reaches when it is a plain store: the user RAM. The video planes are
// left to the decoder, which draws what the picture owes before they change, and so are the pages
// whose stores depend on more than the page.
uint8_t* writePage(int p) {
    if (p < videoPlanesEnd / pageSize || p >= userRamEnd / pageSize) return nullptr;
    return ram + userRamShift + p * pageSize;
}

// The pages of readPage and writePage while the run loop runs, the processor's direct pages then; none
// outside runs. The run loop makes every access of a step, and nothing but the decoder itself and the
// services changes what the pages depend on while it runs: the table is checked against those
// variables whenever a run starts, and again after every store to the registers that choose the plane
// and the extension bank, bank switching read and service, and at every frame end. Between runs the pages are
// decoded afresh at every access, so that stores made directly to the variables (a restored snapshot, the
// debugger) count at once.
DirectPages pageTable;
uint64_t builtForKey = ~uint64_t(0); // matches no state: the table is built at the first run
bool pagesInstalled = false;         // directPages holds pageTable

inline uint64_t pageTableKey() {
    return uint64_t(uint32_t(cartridgeType)) << 32 | uint64_t(watchedPages) << 16 |
           uint64_t(cartridgeBank & (cartridgeBankCount - 1)) << 8 |
           uint64_t(ioRegisters[extensionRegister] & extensionVisible) | uint64_t(planeSelect & 1);
}

inline void checkPageTable() {
    const uint64_t key = pageTableKey();
    if (key == builtForKey) return;
    for (int p = 0; p < 16; ++p) {
        const bool watched = (watchedPages >> p) & 1;
        pageTable.read[p] = watched ? 0 : directPage(readPage(p), p * pageSize);
        pageTable.write[p] = watched ? 0 : directPage(writePage(p), p * pageSize);
    }
    builtForKey = key;
    if (pagesInstalled) directPages = pageTable;
}

// Page A, and page B where it is no plain memory. A peek gives the same byte as a read without its
// effects: the input/output registers are not acknowledged and the bank is not switched.
template <bool peek> int readUnpaged(int a) {
    if (a < cartridgeSpaceStart) {
        if (a < firstIoAddress)
            return controllerRomPages[controllerRomPage & 3][a & (controllerRomPageSize - 1)];
        if (a >= endOfIoAddresses) return 0;
        if (peek) return ioPeek(a) & 0xFF;
        return ioRead(a) & 0xFF; // a read of a register changes no page
    }
    if (cartridgeType != cartridgeBankedByReads) return 0; // the hidden extension
    if ((a & 0xFFFC) == 0xBFFC) {
        if (peek) return bankPointers[a & 3][a - cartridgeSpaceStart];
        cartridgeBank = a & 3;
        checkPageTable();
    }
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

void installAddressDecoder() {
    readByte = mo5ReadByte;
    peekByte = mo5PeekByte;
    writeByte = mo5WriteByte;
}

bool addressDecoderInstalled() {
    return readByte == mo5ReadByte && writeByte == mo5WriteByte;
}

void beginPagedReads() {
    // The pages are the decoder's: a memory installed in its place (a test's) gets none.
    if (!addressDecoderInstalled()) return;
    checkPageTable();
    if (pagesInstalled) return;
    directPages = pageTable;
    pagesInstalled = true;
}

void endPagedReads() {
    if (!pagesInstalled) return;
    directPages = DirectPages{};
    pagesInstalled = false;
}

int mo5ReadByte(int address) {
    const int a = address & 0xFFFF;
    if (memoryWatched) [[unlikely]]
        noteWatchedAccess(a, accessRead);
    const int p = a >> 12;
    if (const uintptr_t direct = directPages.read[p]) return *reinterpret_cast<const uint8_t*>(direct + a);
    if (p != ioPage)
        if (const uint8_t* page = readPage(p)) return page[a & (pageSize - 1)];
    return readUnpaged<false>(a);
}

int mo5PeekByte(int address) {
    const int a = address & 0xFFFF;
    const uint8_t* page = readPage(a >> 12);
    if (page) return page[a & (pageSize - 1)];
    return readUnpaged<true>(a);
}

void mo5WriteByte(int address, int value) {
    const int a = address & 0xFFFF;
    if (memoryWatched) [[unlikely]]
        noteWatchedAccess(a, accessWrite);
    // Most writes go to the video planes and the user RAM: they are told apart without the switch.
    if (a < videoPlanesEnd) {
        renderBeforeVideoStore(a);
        noteVideoStore(a);
        plane()[a] = uint8_t(value);
        return;
    }
    if (a < userRamEnd) {
        ram[a + userRamShift] = uint8_t(value);
        return;
    }
    switch (a >> 12) {
    case 0xA:
        // The controller ROM window and 0xA900..0xAFFF take no writes.
        if (a >= unusedSpaceStart) {
            if (storeToUnusedSpace) storeToUnusedSpace(a, value & 0xFF);
        } else if (a >= firstIoAddress && a < endOfIoAddresses) {
            // Port A holds the border colour, the only register the picture shows, and the plane; the
            // extension register chooses the bank.
            const bool portA = a == firstIoAddress, extension = a == firstIoAddress + extensionRegister;
            if (portA) renderBeforePictureChange();
            ioWrite(a, value & 0xFF);
            if (portA || extension) checkPageTable();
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
