#include "ui/status_bar.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "host/host.h"
#include "machine/memory.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "ui/code_page.h"
#include "ui/message_table.h"
#include "video/present.h"

namespace {

// The title a cartridge carries in the last 32 bytes of its first 16 KiB; a byte 0x04 ends it.
constexpr int cartridgeTitleOffset = 0x3FE0;
constexpr int cartridgeTitleLength = 32;
constexpr uint8_t cartridgeTitleEnd = 0x04;

constexpr int builtParts = 6; // part 6 holds the notices
constexpr int diskStatusPart = 3;
constexpr int noticePart = 6;

// One buffer per part, kept from one update to the next: the tape counter refreshes the bar from
// inside the emulation, and once grown the buffers take new texts without allocating.
std::string partTexts[builtParts];
std::string notices;
std::string speed;   // the speed reached in warp, shown before the notices
std::string passing; // a routine notice shown for a while
bool pausedShown = false;
std::string lastPart;
constexpr int rowPaused = 373;

void addPiece(const std::string& piece) {
    if (piece.empty()) return;
    if (!lastPart.empty()) lastPart += "   ";
    lastPart += piece;
}

// The last part: the pause, the speed reached, the passing notice, then the notices kept.
void showLastPart() {
    lastPart.clear();
    if (pausedShown) addPiece(msg(rowPaused));
    addPiece(speed);
    addPiece(passing);
    addPiece(notices);
    host.setStatusText(noticePart, lastPart);
}

// The machine name and the keyboard indicator (byte 0xA4 of code page 1252) that the MO5 always shows.
void machinePart(std::string& text) {
    text = "MO5 DE  \u00A4";
}

// Position and length of the tape in 512-byte blocks.
void tapeCounterPart(std::string& text) {
    text.clear();
    if (!tapeImage.mounted) return;
    char counter[24];
    std::snprintf(counter, sizeof counter, "%04d/%04d", tapeImage.position / tapeCounterUnit,
                  tapeImage.length / tapeCounterUnit);
    text = counter;
}

void tapePart(std::string& text) {
    text.clear();
    if (!tapeImage.mounted) return;
    text = tapeImage.writeProtected ? "(R) " : "(W) ";
    text += mediaSlots.tape.fileName;
}

// The disk part: "(R)" or "(W)", the activity mark and two blanks, the file name. The mark stands right
// after the protection or two places further, and moves on every sector access.
constexpr const char* activityMark = "\u00B0"; // byte 0xB0 of code page 1252
std::string diskProtection;                    // as last built; empty while no disk is mounted
bool markMoved = false;

void buildDiskPart(std::string& text) {
    text.clear();
    if (diskProtection.empty()) return;
    text = diskProtection;
    text += markMoved ? "  " : activityMark;
    text += markMoved ? activityMark : "  ";
    text += mediaSlots.disk.fileName;
}

void diskPart(std::string& text) {
    diskProtection.clear();
    if (diskMounted()) diskProtection = diskImage.writeProtected ? "(R)" : "(W)";
    markMoved = false;
    buildDiskPart(text);
}

bool cartridgeMounted() {
    const bool romCartridge = cartridgeType == 1 || cartridgeType == 2 || cartridgeType == 4;
    return romCartridge && !mediaSlots.cartridge.fileName.empty();
}

void cartridgePart(std::string& text) {
    text.clear();
    if (!cartridgeMounted()) return;
    const uint8_t* title = cartridgeImage + cartridgeTitleOffset;
    int length = 0;
    while (length < cartridgeTitleLength && title[length] != cartridgeTitleEnd && title[length] != 0)
        ++length;
    appendCp1252AsUtf8(text, std::string_view(reinterpret_cast<const char*>(title), size_t(length)));
}

// The card's file name, while a card is in the slot.
void sdCardPart(std::string& text) {
    text.clear();
    if (sdCardMounted()) text = mediaSlots.sd.fileName;
}

void (*const partBuilders[builtParts])(std::string&) = {
    machinePart,     // 0
    tapeCounterPart, // 1
    tapePart,        // 2
    diskPart,        // 3
    cartridgePart,   // 4
    sdCardPart,      // 5
};

} // namespace

void updateStatusBar() {
    if (fullScreen) return;
    for (int part = 0; part < builtParts; ++part) {
        partBuilders[part](partTexts[part]);
        host.setStatusText(part, partTexts[part]);
    }
}

void blinkDiskActivity() {
    if (diskProtection.empty()) return;
    markMoved = !markMoved;
    buildDiskPart(partTexts[diskStatusPart]);
    host.setStatusText(diskStatusPart, partTexts[diskStatusPart]);
}

void addStatusNotice(const std::string& text) {
    if (notices.find(text) != std::string::npos) return;
    if (!notices.empty()) notices += "; ";
    notices += text;
    showLastPart();
}

void clearStatusNotices() {
    if (notices.empty()) return;
    notices.clear();
    showLastPart();
}

void showSpeed(const std::string& text) {
    if (text == speed) return;
    speed = text;
    showLastPart();
}

void showPaused(bool on) {
    if (on == pausedShown) return;
    pausedShown = on;
    showLastPart();
}

void showPassingNotice(const std::string& text) {
    if (text == passing) return;
    passing = text;
    showLastPart();
}
