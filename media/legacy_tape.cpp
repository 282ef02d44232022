/*
 * Serves the two old tape opcodes with the same bit and byte services as 0x11F0 and 0x11F1, then
 * tells the user about the outdated call if that is still due.
 */
#include "media/legacy_tape.h"

#include <cstdio>

#include "host/host.h"
#include "machine/traps.h"
#include "media/tape.h"
#include "persist/options.h"
#include "ui/main_services.h"

namespace {

const char* const noticeCaption = "VEXMIR - Information";
const char* const noticeFormat =
    "Le programme en cours appelle les routines du magn\u00e9tophone par l'ancien code op\u00e9ration $%02x, "
    "une m\u00e9thode d\u00e9pass\u00e9e.\nMerci de signaler ce programme pour qu'il puisse \u00eatre "
    "adapt\u00e9.";

// The box pauses the emulation, and the emulation runs again once it is closed.
void showLegacyNotice(int opcode) {
    setPause(1);
    char text[320];
    std::snprintf(text, sizeof text, noticeFormat, opcode);
    host.messageBox(text, noticeCaption, BoxButtons::ok, BoxIcon::information);
    setPause(0);
}

} // namespace

int legacyTapeService(int opcode) {
    const bool bitService = opcode == trapLegacyTapeBit;
    if (bitService) {
        tapeReadBitService();
    } else {
        tapeReadByteService();
    }
    // One bit per opcode: after the notice for 0x41 the mask is 1, so 0x42 still gets its own.
    const int noticeBit = bitService ? 1 : 2;
    // With the option off no bit is set, so turning it on later still brings the notice.
    if (!(legacyNoticeShown & noticeBit) && options.stopOnInvalidOpcode) {
        showLegacyNotice(opcode);
        legacyNoticeShown |= noticeBit;
    }
    // Same charges as the trap table's entries for these services.
    return bitService ? 16 : 32;
}
