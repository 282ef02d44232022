/*
 * Keeps the shared flags that stop and resume the machine and puts the emulation's warnings, fatal
 * errors and questions to the user through the host. A warning raised during emulation travels
 * from postWarning to the host, and its text is built only when showWarning puts the box up.
 * Changes of the pause flag made here go through setPause, which checks the debugger and power
 * flags before it tells the host. A question stops the machine this way, waits for the answer,
 * then puts the earlier state back by the same path.
 */
#include "ui/main_services.h"

#include <cstdio>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "host/host.h"
#include "input/key_matrix.h"
#include "media/file_kind.h"
#include "persist/options.h"
#include "ui/message_table.h"
#include "ui/status_bar.h"

// The starting state is running with the power on, so a first setPause(0) is not refused.
int paused = 0;
int powerOn = 1;
int warningBusy = 0;
int debuggerWindowOpen = 0;

namespace {
// Row numbers of ui/message_table.cpp, where a row is found by its position: a row inserted or
// removed there shifts the texts these name.
constexpr int rowIllegalOpcode = 105;
constexpr int rowRepeatedWarningAdvice = 107;
constexpr int rowWarningCaption = 100;
constexpr int rowFatalCaption = 101;
constexpr int rowConfirmCaption = 102;
} // namespace

// A refused call changes nothing and does not reach the host, so the flag and what the host shows
// stay in step. Pausing with the power off is still accepted; only resuming is refused.
void setPause(int flag) {
    if (debuggerWindowOpen) return;
    // With the power off the processor stays stopped: only the power switch or a hard reset resumes it.
    if (flag == 0 && !powerOn) return;
    // The flag is set before the host hears of it, so a host that reads it during the call finds
    // the new value.
    paused = flag;
    host.pauseChanged(flag);
}

void postWarning(int row) {
    host.postWarning(row);
}

// Built in three parts: the message, the opcode lines for row 105, and the advice after a blank
// line. For row 105 it reads the processor and memory as they are now, so PC must still be where
// the illegal opcode left it when the box comes up.
std::string warningText(int row) {
    // An empty answer means the row is no refusal of a foreign file, and the table's own text is
    // used.
    std::string text = foreignFileWarning(row, options.language);
    if (text.empty()) text = msg(row);
    if (row == rowIllegalOpcode) {
        // The opcode's last byte and its address: the processor left PC just past it.
        const int address = (cpu.PC - 1) & 0xFFFF;
        // The mask above keeps the address in 16 bits: PC at 2001 shows "PC=2000", and PC at 0000
        // wraps to "PC=ffff". The two lines take 16 characters for a two-digit code, well within
        // the 40.
        char line[40];
        std::snprintf(line, sizeof line, "\nCode=%02x\nPC=%04x", readByte(address), address);
        text += line;
    }
    text += "\n\n";
    text += msg(rowRepeatedWarningAdvice);
    return text;
}

// The flag goes up before the box opens and comes down only after the status bar is redrawn, so a
// call that arrives while the box waits returns at once instead of stacking a second box.
void showWarning(int row) {
    if (warningBusy) return;
    warningBusy = 1;
    host.messageBox(warningText(row), msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
    updateStatusBar();
    warningBusy = 0;
}

// Only shows the box and returns; ending the program is left to the caller. An error code of 3
// puts "Error #3" under the row's text, and a text beyond 511 bytes is cut, not overrun.
void fatalError(int row, int errorCode) {
    char text[512];
    std::snprintf(text, sizeof text, "%s\nError #%i", msg(row), errorCode);
    host.messageBox(text, msg(rowFatalCaption), BoxButtons::ok, BoxIcon::error);
}

// Puts back the pause state it found rather than simply resuming: a running machine goes 0, 1, 0,
// and one the user had paused stays at 1. While the debugger window is open both setPause calls do
// nothing and the debugger keeps control.
int confirmText(const std::string& text) {
    const int wasPaused = paused;
    setPause(1);
    const int answer = host.messageBox(text, msg(rowConfirmCaption), BoxButtons::okCancel, BoxIcon::warning);
    // Comes before the resume, so that the machine does not run on with a key held down whose
    // release went to the box.
    releaseAllKeys();
    // If the power went off while the box was up, setPause refuses the 0 and the machine stays
    // paused.
    setPause(wasPaused);
    return answer;
}

int confirmReboot(int row) {
    return confirmText(msg(row));
}
