#include "ui/status_bar.h"

#include <string>

#include "host/host.h"
#include "machine/memory.h"
#include "persist/media_slots.h"
#include "ui/code_page.h"
#include "video/present.h"

namespace {

// The title a cartridge carries in the last 32 bytes of its first 16 KiB; a byte 0x04 ends it.
constexpr int cartridgeTitleOffset = 0x3FE0;
constexpr int cartridgeTitleLength = 32;
constexpr char cartridgeTitleEnd = 0x04;

std::string emptyPart() {
    return {};
}

// The machine name and the keyboard indicator (byte 0xA4 of code page 1252) that the MO5 always shows.
std::string machinePart() {
    return "MO5 DE  \u00A4";
}

bool cartridgeMounted() {
    const bool romCartridge = cartridgeType == 1 || cartridgeType == 2 || cartridgeType == 4;
    return romCartridge && !mediaSlots.cartridge.fileName.empty();
}

std::string cartridgePart() {
    if (!cartridgeMounted()) return {};
    std::string title;
    for (int i = 0; i < cartridgeTitleLength; ++i) {
        const char c = char(cartridgeImage[cartridgeTitleOffset + i]);
        if (c == cartridgeTitleEnd || c == '\0') break;
        title += c;
    }
    return cp1252ToUtf8(title);
}

// Parts 0 to 5 in order; part 6 is never written.
std::string (*const partTexts[])() = {
    machinePart,   // 0
    emptyPart,     // 1 tape counter
    emptyPart,     // 2 tape
    emptyPart,     // 3 disk
    cartridgePart, // 4
    emptyPart,     // 5 SD card
};

} // namespace

void updateStatusBar() {
    if (fullScreen) return;
    int part = 0;
    for (auto text : partTexts)
        host.setStatusText(part++, text());
}
