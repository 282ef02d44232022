#include "ui/autostart.h"

#include "host/host.h"
#include "input/keyboard_simulation.h"
#include "machine/memory.h"
#include "machine/roms.h"
#include "media/tape.h"
#include "persist/options.h"
#include "ui/message_table.h"

namespace {

constexpr int rowWarningCaption = 100;
constexpr int rowDiskNeedsController = 427;
constexpr int rowCartridgeRunsInstead = 428;

constexpr int basicFile = 0, machineCodeFile = 2;

// A cartridge program, not the memory extension, holds 0xB000..0xEFFF.
bool cartridgeProgramPlugged() {
    return cartridgeType != cartridgeNone && cartridgeType != cartridgeExtension;
}

} // namespace

std::string tapeStartCommand(int fileType, bool builtinFirmware) {
    if (fileType != basicFile && fileType != machineCodeFile) return {};
    // The built-in firmware has one command for a tape's program; it says itself what it cannot run.
    if (builtinFirmware) return "LOAD\r";
    return fileType == basicFile ? "RUN\"\"\r" : "LOADM\"\",,R\r";
}

ProgramStart programStartFor(const OpenedMedia& opened) {
    ProgramStart start;
    if (opened.snapshot || opened.cartridge) return start;
    if (opened.tape) {
        start.command = tapeStartCommand(tapeFirstFileType(), builtinFirmwareInstalled);
        // Typed, the command would go to the cartridge's program, whatever that does with it.
        if (!start.command.empty() && cartridgeProgramPlugged()) {
            start.command.clear();
            start.tellRow = rowCartridgeRunsInstead;
        }
        return start;
    }
    // A cartridge still plugged in starts by itself before any disk. The built-in firmware starts a
    // disk with its own command, which needs no controller ROM; the MO5's boots it at the reset
    // through the controller's.
    if (!opened.disk || cartridgeProgramPlugged()) return start;
    if (builtinFirmwareInstalled) {
        start.command = "BOOT\r";
    } else if (options.controller == 0) {
        start.tellRow = rowDiskNeedsController;
    }
    return start;
}

bool startProgramOf(const OpenedMedia& opened) {
    const ProgramStart start = programStartFor(opened);
    if (start.tellRow != 0)
        host.messageBox(msg(start.tellRow), msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
    if (start.command.empty()) return false;
    // Typed as it stands: the program the command starts, which may read the keyboard itself, never
    // gets a key it was not meant to have.
    stopSimulation();
    typeAtKeyboardRead(start.command);
    return true;
}
