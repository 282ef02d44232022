#pragma once
// What the debugger window "vexmirdebug" does, as plain functions on the machine: the window shows the
// texts these give and calls them from its controls.
//
// While the window is open the emulation is paused and only the debugger runs the processor, one
// runCycles(1) step at a time: a single step, or a run of up to 5000 steps a tick of its timer that stops
// where an entry of the breakpoint list says (ui/breakpoints.h; its first entry is the At address with the
// Exec, Read and Write boxes), or at the goal of the run: for Step over once the call at PC has returned,
// for Run to cursor at the address chosen, for Step out once the current subroutine has returned. Each
// step is recorded for the list of the last instructions (ui/step_history.h) and written to the trace
// file while one is open.
// Everything the window shows or saves is read through peekByte, so looking never acknowledges an
// interrupt, switches a cartridge bank or hits the watch; only the processor's own steps do.
// The At address, the Address field (dumpAddress) and the binary range live in persist/settings.h.

#include <array>
#include <string>
#include <vector>

enum BreakType : int {
    breakGo = 1,
    breakNextStep = 2,
    breakStepOver = 3,
    breakRunToCursor = 4,
    breakStepOut = 5
};
constexpr int breakTypeCount = 5;

struct DebuggerState {
    int breakType = breakNextStep;
    int stepOverAddress = 0;    // after the BSR, LBSR or JSR at the top of the PC listing, else -1
    bool running = false;       // the run timer is on
    int runTarget = -1;         // where a Step over or a Run to cursor stops, whatever the list says; -1 none
    int stepOutStack = -1;      // Step out: S when it started; -1 for the other runs
    int stoppedBy = -1;         // the entry of the breakpoint list that stopped the last run; -1 none
    int rememberedPause = 0;    // the pause flag as the window found it
    std::string message;        // what the window tells below the breakpoint list; empty: nothing
    std::FILE* trace = nullptr; // the trace file while the debugger writes one
    std::string tracePath;
};
extern DebuggerState debugger;

constexpr int pcListingLines = 20;
constexpr int stepsPerTick = 5000;
constexpr int listedBytes = 4096; // the Address lists cover at most this many bytes

// Opening: the pause flag is remembered and set before the window counts as open (so that it takes
// effect), the break type is Next step and the boxes are clear. Closing gives the pause flag back; the
// clipboard is left as it is.
void debuggerOpened();
void debuggerClosed();
// The window went with the main window: the debugger lets go of the processor, the pause stays.
void debuggerGone();

// Hexadecimal as the fields read it: up to the first character that is not a hexadecimal digit, 0 when
// there is none. Decimal likewise for the page-switch fields.
int hexFieldValue(const std::string& text);
int decimalFieldValue(const std::string& text);

// The register fields in the order of their controls 911..919.
enum RegisterField : int { fieldX, fieldY, fieldS, fieldU, fieldPC, fieldA, fieldB, fieldDP, fieldCC };
constexpr int registerFieldCount = 9;
using RegisterTexts = std::array<std::string, registerFieldCount>;
// 16-bit registers "%04x", 8-bit ones "%02x".
RegisterTexts registerTexts();
int registerFieldWidth(int field); // in hexadecimal digits: 4 or 2
// Modify: each field into its register, reduced to its width.
void storeRegisterTexts(const RegisterTexts& texts);

// The beam line and column (decimal) and the offset of the video plane mapped at 0x0000 ("%04X").
struct VideoTexts {
    std::string line, column, page;
};
VideoTexts videoTexts();

// The page switches in the order of their controls 972..982: system ROM, internal ROM and RAM bank
// (always 0), video plane, cartridge bank (empty without a cartridge), controller ROM page (empty
// unless the controller has pages).
constexpr int pageSwitchCount = 6;
using PageSwitchTexts = std::array<std::string, pageSwitchCount>;
PageSwitchTexts pageSwitchTexts();

// "%04X", then for each of 16 bytes a tab and "%02x", two spaces, and the bytes as characters (0x20 to
// 0x7F as themselves, any other as "."), then with symbols two spaces and the names within the line.
// Addresses wrap at 0xFFFF.
std::string dumpLine(int address);
// The input/output registers 0xA7C0..0xA7FF in four dump lines.
std::vector<std::string> hardwareRegisterLines();

// 20 disassembly lines from `start`; stepOverAddress becomes the address of the second line when the
// first is a BSR, LBSR or JSR, else -1. With symbols, operands are shown by name and a label's own line
// stands before the instruction it names (not counted among the 20).
std::vector<std::string> pcListing(int start);
// The address of a line of a disassembly list: its first four characters, or for a label's line the
// instruction after it in `lines`; -1 when the row has none.
int lineAddress(const std::vector<std::string>& lines, int row);

// What Refresh shows, read with the page switches given applied for the time of the reading: the
// machine's own plane, cartridge bank and controller ROM page are put back afterwards.
struct RefreshTexts {
    std::string value;        // the byte at dumpAddress, "%02x"
    std::string address;      // dumpAddress, "%04x"
    PageSwitchTexts switches; // as applied
    std::string rangeStart, rangeEnd;
    std::vector<std::string> disassembly; // list 941, from dumpAddress
    std::vector<std::string> dump;        // list 942, from dumpAddress
};
RefreshTexts refreshTexts(const PageSwitchTexts& switches);

// RAM modification: writeByte of the value at dumpAddress (ROM ignores it, the registers take it), then
// dumpAddress moves on by one.
void modifyMemory(int value);

// Exec with the break type and At address of the window, and for Run to cursor the address of the line
// chosen. Next step, and Step over when no call is at PC, run one step; the others start a run
// (debugger.running), with the breakpoint list armed.
void execute(int breakType, int atAddress, int cursorAddress = -1);
// One step, services included, even while paused; the screen is redrawn.
void singleStep();
// One tick of a run: up to stepsPerTick steps. Returns the address the PC listing starts at when the run
// stopped (PC, or the instruction that read or wrote a watched address), -1 while it goes on.
int runTick();
void stopRun();
// The instruction at `address` may return from a subroutine: RTS, RTI, or PULS with PC.
bool returnsFromSubroutine(int address);

// The trace file from the window: each step the debugger runs from here on, written as the runner's
// --trace writes it (ui/trace_line.h). Starting asks for the file with the save dialog (which asks
// before a file is replaced); false when none was opened. The trace takes the file's place when it is
// stopped (or the window closes), whole, as every file the user owns; stopping tells when it could not.
bool startDebuggerTrace();
void stopDebuggerTrace();
bool debuggerTraceOpen();

// The last instructions run, oldest first, for their list.
std::vector<std::string> lastInstructionLines();
// The names the address registers point at, for the registers' group.
std::string registerNamesText();

// The selected lines of a list as the clipboard gets them: tabs as single spaces; without the right
// column a line longer than 60 characters is cut at 53 (a dump line loses its characters) and any other
// at 42 (a disassembly line loses its cycles); each line ends with CR LF; the text stays under 250 000
// bytes.
std::string clipboardTextOf(const std::vector<std::string>& lines, bool withRightColumn);

// Binary files of raw memory, from binaryRangeStart to binaryRangeEnd inclusive. An end below the start is
// refused with a box before any file is chosen. Load writes the chosen file's bytes through writeByte
// with romWriteEnable set (a shorter file fills only its length); a file that cannot be read changes
// nothing. Save writes the bytes peekByte gives, asking first when the file exists, and says so when it
// cannot be written. Both return true when they wrote.
bool loadBinaryFile();
bool saveBinaryFile();
