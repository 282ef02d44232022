#include "ui/debugger.h"

#include <algorithm>
#include <cstdio>

#include "cpu/cpu6809.h"
#include "cpu/disassembler.h"
#include "cpu/interrupts.h"
#include "cpu/memory_map.h"
#include "host/host.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/run_loop.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"
#include "persist/settings.h"
#include "ui/breakpoint_list.h"
#include "ui/breakpoints.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "ui/named_lines.h"
#include "ui/step_history.h"
#include "ui/symbols.h"
#include "ui/trace_line.h"
#include "video/present.h"
#include "video/renderer.h"

DebuggerState debugger;

namespace {

constexpr int rowWarningCaption = 100;
constexpr int rowCannotWrite = 311, rowEndBelowStart = 312;

constexpr int firstIoRegister = 0xA7C0;
constexpr int hardwareRegisterLineCount = 4;
constexpr int bytesPerDumpLine = 16;
constexpr int kt62470Controller = 5, kt62471Controller = 6;
constexpr size_t clipboardCapacity = 249996; // of a 250 000-byte block, with room for CR LF and the end

std::string format(const char* pattern, int value) {
    char text[16];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The order must match the RegisterField enum, since registerTexts and storeRegisterTexts use one
// index for both the field and the pointer.
int32_t* const registerOfField[registerFieldCount] = {&cpu.X, &cpu.Y, &cpu.S,  &cpu.U, &cpu.PC,
                                                      &cpu.A, &cpu.B, &cpu.DP, &cpu.CC};

bool controllerHasPages() {
    return options.controller == cd90351Controller;
}

// Wider than controllerHasPages: for the two other controllers a typed page is applied during a
// Refresh, although pageSwitchTexts leaves their field empty.
bool controllerPageApplies() {
    const int c = options.controller;
    return c == cd90351Controller || c == kt62470Controller || c == kt62471Controller;
}

// The banks a cartridge type has: four of 16 KiB, eight for the 128 KiB image.
int cartridgeBankMask() {
    return cartridgeType == cartridgeLargeImage ? 7 : 3;
}

// The page switches as the fields give them, for the time of a Refresh.
void applyPageSwitches(const PageSwitchTexts& texts) {
    // The masks bring any typed number into range: plane 3 becomes 1, and bank 6 of a four-bank
    // cartridge becomes 2. An empty field reads as 0. The first three texts are not used.
    planeSelect = decimalFieldValue(texts[3]) & 1;
    cartridgeBank =
        cartridgeType >= cartridgeBankedByReads ? decimalFieldValue(texts[4]) & cartridgeBankMask() : 0;
    controllerRomPage = controllerPageApplies() ? decimalFieldValue(texts[5]) & 3 : 0;
}

// The lines of the Address lists from dumpAddress: at most listedBytes bytes, none starting past 0xFFFF.
template <typename Line> std::vector<std::string> addressLines(Line line) {
    std::vector<std::string> lines;
    for (int offset = 0; offset < listedBytes && dumpAddress + offset <= 0xFFFF;) {
        int length = 0;
        line(dumpAddress + offset, length, lines);
        offset += length;
    }
    return lines;
}

// An instruction's line in a listing, after its label's own line when a label stands there.
DisassembledLine addListingLine(int address, std::vector<std::string>& lines) {
    const std::string label = labelLine(address);
    if (!label.empty()) lines.push_back(label);
    DisassembledLine line = namedDisassembly(address);
    lines.push_back(line.text);
    return line;
}

FileReplacement trace; // open while the debugger writes a trace

// The trace takes its file's place; false when it could not be written whole (the old file stays).
bool closeTrace() {
    if (!trace.isOpen()) return true;
    return trace.commit() == ReplaceResult::written;
}

// One step as the debugger makes it, recorded in the history and the trace.
void debuggerStep() {
    const bool tracing = trace.isOpen();
    std::string line = tracing ? traceLineBeforeStep() : std::string();
    recordStepStart();
    beforeBreakpointStep();
    runCycles(1);
    recordStepEnd();
    if (!tracing) return;
    appendRegisters(line);
    line += '\n';
    trace.write(reinterpret_cast<const uint8_t*>(line.data()), line.size());
}

// The run is over: the list disarmed, and the screen shows memory as it is now.
void stopRunAt() {
    debugger.running = false;
    disarmBreakpoints(breakpoints);
    renderWholeFrame();
}

// Whether the step just made reached the goal of the run: PC about to execute the Step over or Run to
// cursor address, or for Step out a return that took S above where it stood when the run started.
bool goalReached(bool returned) {
    if (debugger.runTarget >= 0) return (cpu.PC & 0xFFFF) == debugger.runTarget && interruptToTake() == 0;
    return debugger.stepOutStack >= 0 && returned && (cpu.S & 0xFFFF) > debugger.stepOutStack;
}

void warn(const std::string& text) {
    host.messageBox(text, msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
}

// The range of the binary file commands, reduced to 16 bits; false (and a box) when it is empty.
bool binaryRange() {
    // The reduced values are stored back, so the settings keep them. An end of 0x10000 becomes 0
    // and is refused for any start above 0; equal ends are a valid range of one byte.
    binaryRangeStart &= 0xFFFF;
    binaryRangeEnd &= 0xFFFF;
    if (binaryRangeEnd >= binaryRangeStart) return true;
    warn(msg(rowEndBelowStart));
    return false;
}

} // namespace

void debuggerOpened() {
    debugger.rememberedPause = paused;
    setPause(1);
    debuggerWindowOpen = 1;
    debugger.stepOverAddress = 0;
    debugger.breakType = breakNextStep;
    debugger.running = false;
    debugger.runTarget = -1;
    debugger.stepOutStack = -1;
    debugger.stoppedBy = -1;
    debugger.message.clear();
    clearStepHistory();
    loadBreakpointList();
}

void debuggerClosed() {
    stopDebuggerTrace();
    debuggerGone();
    setPause(debugger.rememberedPause);
}

void debuggerGone() {
    debugger.running = false;
    disarmBreakpoints(breakpoints);
    closeTrace(); // the program is ending: no box
    debuggerWindowOpen = 0;
}

int hexFieldValue(const std::string& text) {
    int value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            break;
        }
        // The mask keeps the last six digits: "1234567" gives 0x234567. Callers narrow the result
        // further to the width they need.
        value = ((value << 4) | digit) & 0xFFFFFF; // longer texts than a field holds cannot overflow
    }
    return value;
}

int decimalFieldValue(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Keeps the last six digits, so "1234567" gives 234567 and the product stays far below the
        // int limit. A minus sign ends the scan, which makes "-1" read as 0.
        value = (value * 10 + (c - '0')) % 1000000;
    }
    return value;
}

int registerFieldWidth(int field) {
    // Relies on the enum listing the five 16-bit registers first, with fieldPC the last of them.
    return field <= fieldPC ? 4 : 2;
}

RegisterTexts registerTexts() {
    RegisterTexts texts;
    for (int i = 0; i < registerFieldCount; ++i)
        texts[i] = format(registerFieldWidth(i) == 4 ? "%04x" : "%02x", *registerOfField[i]);
    return texts;
}

void storeRegisterTexts(const RegisterTexts& texts) {
    for (int i = 0; i < registerFieldCount; ++i)
        *registerOfField[i] =
            registerFieldWidth(i) == 4 ? fieldAddress(texts[i]) & 0xFFFF : hexFieldValue(texts[i]) & 0xFF;
}

VideoTexts videoTexts() {
    return {format("%i", machineClock.line), format("%i", machineClock.cycleInLine),
            format("%04X", (planeSelect & 1) ? formPlaneOffset : colourPlaneOffset)};
}

// Reads the machine's globals, not the typed fields. Called from refreshTexts after the switches
// are applied, it therefore shows the reduced values.
PageSwitchTexts pageSwitchTexts() {
    return {"0",
            "0",
            "0",
            format("%i", planeSelect),
            cartridgeType == cartridgeNone ? std::string()
                                           : format("%i", cartridgeBank & cartridgeBankMask()),
            controllerHasPages() ? format("%i", controllerRomPage) : std::string()};
}

std::string dumpLine(int address) {
    std::string line = format("%04X", address & 0xFFFF);
    std::string characters;
    for (int i = 0; i < bytesPerDumpLine; ++i) {
        const int value = peekByte((address + i) & 0xFFFF);
        line += '\t' + format("%02x", value);
        characters += value >= 0x20 && value <= 0x7F ? char(value) : '.';
    }
    const std::string names = dumpLineNames(address);
    return line + "  " + characters + (names.empty() ? "" : "  " + names);
}

std::vector<std::string> hardwareRegisterLines() {
    std::vector<std::string> lines;
    for (int i = 0; i < hardwareRegisterLineCount; ++i)
        lines.push_back(dumpLine(firstIoRegister + i * bytesPerDumpLine));
    return lines;
}

std::vector<std::string> pcListing(int start) {
    std::vector<std::string> lines;
    int address = start & 0xFFFF;
    for (int i = 0; i < pcListingLines; ++i) {
        const DisassembledLine line = addListingLine(address, lines);
        if (i == 0) {
            const std::string mnemonic = line.mnemonic;
            const bool call = mnemonic == "BSR" || mnemonic == "LBSR" || mnemonic == "JSR";
            debugger.stepOverAddress = call ? line.nextAddress : -1;
        }
        address = line.nextAddress;
    }
    return lines;
}

int lineAddress(const std::vector<std::string>& lines, int row) {
    for (; row >= 0 && size_t(row) < lines.size(); ++row) {
        if (isLabelLine(lines[size_t(row)])) continue;
        const std::string& line = lines[size_t(row)];
        return line.size() >= 4 ? hexFieldValue(line.substr(0, 4)) : -1;
    }
    return -1;
}

RefreshTexts refreshTexts(const PageSwitchTexts& switches) {
    dumpAddress &= 0xFFFF;
    const int savedPlane = planeSelect, savedBank = cartridgeBank, savedPage = controllerRomPage;
    applyPageSwitches(switches);
    RefreshTexts texts;
    texts.value = format("%02x", peekByte(dumpAddress));
    texts.address = format("%04x", dumpAddress);
    texts.switches = pageSwitchTexts();
    texts.rangeStart = format("%04x", binaryRangeStart & 0xFFFF);
    texts.rangeEnd = format("%04x", binaryRangeEnd & 0xFFFF);
    texts.disassembly = addressLines([](int address, int& length, std::vector<std::string>& lines) {
        const DisassembledLine line = addListingLine(address, lines);
        length = (line.nextAddress - address) & 0xFFFF;
    });
    texts.dump = addressLines([](int address, int& length, std::vector<std::string>& lines) {
        length = bytesPerDumpLine;
        lines.push_back(dumpLine(address));
    });
    planeSelect = savedPlane;
    cartridgeBank = savedBank;
    controllerRomPage = savedPage;
    return texts;
}

void modifyMemory(int value) {
    dumpAddress &= 0xFFFF;
    writeByte(dumpAddress, value & 0xFF);
    // Moving on lets repeated calls fill consecutive bytes; after 0xFFFF comes 0x0000.
    dumpAddress = (dumpAddress + 1) & 0xFFFF;
}

void execute(int breakType, int atAddress, int cursorAddress) {
    debugger.breakType = breakType;
    debugAtAddress = atAddress & 0xFFFF;
    breakpoints[0].first = breakpoints[0].last = debugAtAddress;
    debugger.stoppedBy = -1;
    pcListing(cpu.PC); // the call at PC, for Step over
    const bool stepOver = breakType == breakStepOver && debugger.stepOverAddress >= 0;
    if (breakType == breakNextStep || (breakType == breakStepOver && !stepOver) ||
        (breakType == breakRunToCursor && cursorAddress < 0)) {
        singleStep();
        return;
    }
    debugger.runTarget = stepOver                        ? debugger.stepOverAddress
                         : breakType == breakRunToCursor ? cursorAddress & 0xFFFF
                                                         : -1;
    debugger.stepOutStack = breakType == breakStepOut ? cpu.S & 0xFFFF : -1;
    armBreakpoints(breakpoints);
    debugger.running = true;
}

void singleStep() {
    debugger.running = false;
    debugger.stoppedBy = -1;
    disarmBreakpoints(breakpoints);
    debuggerStep();
    renderWholeFrame();
}

bool returnsFromSubroutine(int address) {
    const int opcode = peekByte(address);
    constexpr int rts = 0x39, rti = 0x3B, puls = 0x35, pullsPc = 0x80;
    return opcode == rts || opcode == rti || (opcode == puls && (peekByte(address + 1) & pullsPc));
}

// Each step: the goal of the run ends it where it is reached (a Step over, a Run to cursor, a Step out),
// whatever the list says; otherwise the first entry of the list the step hit and that stops the machine
// ends it, at PC for an execution or at the instruction that read or wrote.
int runTick() {
    for (int i = 0; i < stepsPerTick && debugger.running; ++i) {
        const int instruction = cpu.PC & 0xFFFF;
        const bool returning =
            debugger.stepOutStack >= 0 && interruptToTake() == 0 && returnsFromSubroutine(instruction);
        debuggerStep();
        const BreakHit hit = breakpointsAfterStep(breakpoints, instruction);
        if (goalReached(returning)) {
            stopRunAt();
            return cpu.PC & 0xFFFF;
        }
        if (hit.entry >= 0) {
            debugger.stoppedBy = hit.entry;
            stopRunAt();
            return hit.stopAt;
        }
    }
    return -1;
}

void stopRun() {
    debugger.running = false;
    disarmBreakpoints(breakpoints);
    presentFrame();
}

bool startDebuggerTrace() {
    if (chooseFileToSave(chooserTrace) != 0) return false;
    const std::string path = pathBuffer;
    stopDebuggerTrace();
    // A folder, a FIFO or a file marked read-only is refused at once.
    if (trace.open(path) != ReplaceResult::written) {
        warn(std::string(msg(rowCannotWrite)) + "\n" + path);
        return false;
    }
    debugger.tracePath = path;
    return true;
}

void stopDebuggerTrace() {
    if (!trace.isOpen()) return;
    if (!closeTrace()) warn(std::string(msg(rowCannotWrite)) + "\n" + debugger.tracePath);
    debugger.tracePath.clear();
}

bool debuggerTraceOpen() {
    return trace.isOpen();
}

std::vector<std::string> lastInstructionLines() {
    return stepHistoryLines();
}

std::string registerNamesText() {
    return registerNames();
}

std::string clipboardTextOf(const std::vector<std::string>& lines, bool withRightColumn) {
    std::string text;
    for (std::string line : lines) {
        // Lines are taken whole or not at all, measured before any cut. The two bytes of CR LF are
        // not counted here, which the capacity allows for.
        if (line.size() + text.size() > clipboardCapacity) break;
        for (char& c : line)
            if (c == '\t') c = ' ';
        // A dump line has 4 + 16 * 3 + 2 + 16 = 70 characters, so 53 keeps the address, the bytes
        // and one blank. The minimum prevents short lines from being padded.
        if (!withRightColumn) line.resize(std::min(line.size(), size_t(line.size() > 60 ? 53 : 42)));
        text += line + "\r\n";
    }
    return text;
}

bool loadBinaryFile() {
    if (!binaryRange() || chooseFile(chooserMemoryFile) != 0) return false;
    // A file longer than the range fills the range; a shorter one its start.
    std::vector<uint8_t> bytes;
    if (!readFileStart(pathBuffer, size_t(binaryRangeEnd - binaryRangeStart + 1), bytes)) return false;
    romWriteEnable = 1;
    for (size_t i = 0; i < bytes.size(); ++i)
        writeByte(binaryRangeStart + int(i), bytes[i]);
    romWriteEnable = 0;
    return true;
}

// The save dialog has asked before a file that exists is replaced.
bool saveBinaryFile() {
    if (!binaryRange() || chooseFileToSave(chooserMemoryFile) != 0) return false;
    const std::string path = pathBuffer;
    std::vector<uint8_t> bytes;
    for (int address = binaryRangeStart; address <= binaryRangeEnd; ++address)
        bytes.push_back(uint8_t(peekByte(address)));
    if (replaceFileContents(path, bytes.data(), bytes.size())) return true;
    warn(std::string(msg(rowCannotWrite)) + "\n" + path);
    return false;
}
