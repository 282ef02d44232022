#include "machine/traps.h"

#include "cpu/cpu6809.h"
#include "machine/io.h"
#include "media/disk.h"
#include "media/legacy_tape.h"
#include "media/printer.h"
#include "media/tape.h"
#include "persist/options.h"
#include "ui/main_services.h"

int legacyNoticeShown = 0;
InvalidOpcodeStop invalidOpcodeStop;

namespace {

void noOperation() {}

struct TrapService {
    void (*service)();
    int cycles;
};

// Services 0x11F0..0x11FC by (opcode - 0x11F0).
constexpr TrapService trapServices[] = {
    {tapeReadBitService, 16},   // 0x11F0 tape: read one bit
    {tapeReadByteService, 32},  // 0x11F1 tape: read one byte
    {tapeWriteByteService, 32}, // 0x11F2 tape: write one byte
    {diskInitService, 64},      // 0x11F3 disk: drive initialisation
    {diskFormatService, 64},    // 0x11F4 disk: format one unit
    {diskReadService, 32},      // 0x11F5 disk: read one sector
    {diskWriteService, 32},     // 0x11F6 disk: write one sector
    {lightPenReadService, 32},  // 0x11F7 light pen: read position
    {mouseReadService, 32},     // 0x11F8 mouse: read position
    {mouseButtonsService, 32},  // 0x11F9 mouse: read buttons
    {printerByteService, 32},   // 0x11FA printer: output one byte
    {noOperation, 32},          // 0x11FB
    {noOperation, 32},          // 0x11FC
};
constexpr int firstService = trapTapeReadBit;
constexpr int serviceCount = sizeof trapServices / sizeof trapServices[0];

// An opcode that is no service: nothing is charged; with the option on the emulation pauses and the
// user is told (the warning shows the opcode and its address).
int invalidOpcode(int opcode) {
    if (options.stopOnInvalidOpcode) {
        // The processor has left PC just past the opcode, one byte or two with a prefix.
        invalidOpcodeStop = {1, opcode, (cpu.PC - (opcode > 0xFF ? 2 : 1)) & 0xFFFF};
        setPause(1);
        postWarning(105);
    }
    return 0;
}

} // namespace

int dispatchTrap(int opcode) {
    const unsigned index = unsigned(opcode - firstService);
    if (index < unsigned(serviceCount)) {
        trapServices[index].service();
        return trapServices[index].cycles;
    }
    // The two old tape opcodes are served only while there is a tape to read.
    if ((opcode == trapLegacyTapeBit || opcode == trapLegacyTapeByte) && tapeImage.mounted)
        return legacyTapeService(opcode);
    return invalidOpcode(opcode);
}
