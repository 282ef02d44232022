#include "input/keyboard_simulation.h"

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <vector>

#include "cpu/cpu6809.h"
#include "host/host.h"
#include "machine/traps.h"
#include "persist/options.h"
#include "persist/regular_file.h"
#include "ui/code_page.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "video/renderer.h"

std::string simulationText;
size_t simulationPosition = 0;
int simulationState = 0;
int charactersPerBatch = 256;
std::string simulationFile;
int64_t simulationCycles = 0;

namespace {

constexpr int rowWarningCaption = 100;
constexpr int rowNotWaitingForKeys = 251;
constexpr int rowTextTooLong = 463; // the characters of the text, and the most that are typed
constexpr int rowFileTooLong = 464; // the bytes of a file too large to be read, and the same most

constexpr uint8_t accentPrefix = 0x16, carriageReturn = 0x0D, lineFeed = 0x0A;

// The letters typed as the MO5's accent sequences: 0x16, the accent (0x41 grave, 0x42 acute,
// 0x43 circumflex, 0x48 diaeresis, 0x4B cedilla), the plain letter.
struct AccentedLetter {
    uint8_t letter; // code page 1252
    uint8_t accent, plain;
};
constexpr AccentedLetter accentedLetters[] = {
    {0xE0, 0x41, 'a'}, {0xE2, 0x43, 'a'}, {0xE7, 0x4B, 'c'}, {0xE8, 0x41, 'e'}, {0xE9, 0x42, 'e'},
    {0xEA, 0x43, 'e'}, {0xEB, 0x48, 'e'}, {0xEE, 0x43, 'i'}, {0xEF, 0x48, 'i'}, {0xF4, 0x43, 'o'},
    {0xF6, 0x48, 'o'}, {0xF9, 0x41, 'u'}, {0xFB, 0x43, 'u'},
};

const AccentedLetter* accentedLetterOf(uint8_t byte) {
    for (const AccentedLetter& letter : accentedLetters)
        if (letter.letter == byte) return &letter;
    return nullptr;
}

// How long the machine may take to come back to the keyboard wait, in emulated seconds: a program
// that reads the keyboard itself, or one that never waits, would otherwise hold the program for ever.
constexpr int64_t keyWaitBoundSeconds = 3;

// Steps the processor, serving the service opcodes it meets as the run loop does (a typed SAVE saves),
// until it stands at the keyboard wait. False when it does not get there within the bound, or when the
// machine paused on the way (an invalid opcode).
bool runToKeyWait() {
    const int64_t bound = keyWaitBoundSeconds * options.processorKHz * 1000;
    int64_t spent = 0;
    while (cpu.PC != keyWaitAddress) {
        if (paused || debuggerWindowOpen || spent > bound) return false;
        int cycles = cpuStep();
        if (cycles < 0) cycles = dispatchTrap(-cycles);
        if (cycles > 0) simulationCycles += cycles;
        // A step that costs nothing still counts, or an endless run of them would never end.
        spent += cycles > 0 ? cycles : 1;
    }
    return true;
}

// A text of `length` characters (or a file of `length` bytes) that is not typed, said with the limit.
void tellTooLong(int row, uint64_t length) {
    char text[512];
    std::snprintf(text, sizeof text, msg(row), std::to_string(length).c_str(),
                  std::to_string(maxSimulationBytes).c_str());
    host.messageBox(text, msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
}

} // namespace

std::string simulationBytesOf(std::string_view cp1252) {
    std::string bytes;
    bytes.reserve(cp1252.size() + 2);
    uint8_t previous = 0;
    for (const char c : cp1252) {
        const uint8_t byte = uint8_t(c);
        const bool lineEnd = byte == lineFeed && previous != carriageReturn;
        previous = byte;
        if (lineEnd) {
            bytes += char(carriageReturn);
        } else {
            appendMo5Characters(bytes, byte == 0 ? uint8_t(' ') : byte);
        }
    }
    bytes += ' ';
    bytes += '\0';
    return bytes;
}

void appendMo5Characters(std::string& out, uint8_t cp1252) {
    if (const AccentedLetter* letter = accentedLetterOf(cp1252)) {
        out += char(accentPrefix);
        out += char(letter->accent);
        out += char(letter->plain);
        return;
    }
    out += char(cp1252);
}

bool loadSimulationText(std::string_view hostText) {
    stopSimulation();
    simulationState = 1;
    const std::string cp1252 = textToCp1252(hostText);
    if (cp1252.size() > maxSimulationBytes) {
        stopSimulation();
        tellTooLong(rowTextTooLong, cp1252.size());
        return false;
    }
    if (!cp1252.empty()) simulationText = simulationBytesOf(cp1252);
    return true;
}

void typeAtKeyboardRead(std::string_view mo5Characters) {
    if (mo5Characters.empty()) return;
    if (simulationText.empty()) {
        simulationText.assign(mo5Characters);
        simulationText += '\0';
        simulationPosition = 0;
    } else {
        simulationText.insert(simulationText.size() - 1, mo5Characters);
    }
    if (simulationState == 0) simulationState = 1;
}

void simulateFromClipboard() {
    loadSimulationText(host.clipboardText());
}

TextLoad simulateFromFile() {
    int64_t size = 0;
    std::vector<uint8_t> bytes;
    if (!readRegularFile(simulationFile, size_t(maxSimulationFileBytes), bytes, &size)) {
        stopSimulation();
        if (errno != EFBIG) return TextLoad::unreadable;
        tellTooLong(rowFileTooLong, uint64_t(size));
        return TextLoad::tooLong;
    }
    // Counted as the clipboard's text is: in characters, once converted.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return loadSimulationText(text) ? TextLoad::loaded : TextLoad::tooLong;
}

bool runSimulationBatch() {
    if (simulationText.empty()) {
        simulationState = 0;
        return true;
    }
    // The debugger, a box or the Pause key holds the machine: the batch waits for it. Nothing runs the
    // processor behind the debugger's back, or its Modify would write registers it no longer shows.
    if (paused || debuggerWindowOpen) return true;
    simulationState = 2;
    int count = 0;
    while (true) {
        const uint8_t c = uint8_t(simulationText[simulationPosition]);
        if (c == 0) {
            stopSimulation();
            return true;
        }
        // Control characters other than the carriage return and the accent prefix are not typed: a
        // line ends with its carriage return, its line feed is dropped.
        if (c < 0x20 && c != carriageReturn && c != accentPrefix) {
            ++simulationPosition;
            continue;
        }
        if (!runToKeyWait()) {
            if (paused) break; // the character is typed once the machine runs again
            stopSimulation();
            renderWholeFrame();
            host.messageBox(msg(rowNotWaitingForKeys), msg(rowWarningCaption), BoxButtons::ok,
                            BoxIcon::warning);
            return false;
        }
        cpu.B = c;
        cpu.PC = keyReturnAddress;
        ++simulationPosition;
        if (c == carriageReturn || ++count >= charactersPerBatch) break;
    }
    renderWholeFrame();
    simulationState = 1;
    return true;
}

void stopSimulation() {
    simulationText.clear();
    simulationText.shrink_to_fit();
    simulationPosition = 0;
    simulationState = 0;
}
