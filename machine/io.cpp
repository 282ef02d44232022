#include "machine/io.h"

#include "cpu/cpu6809.h"
#include "cpu/interrupts.h"
#include "input/key_matrix.h"
#include "machine/clock.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/roms.h"
#include "machine/run_loop.h"
#include "media/sd_card.h"
#include "persist/options.h"

uint8_t ioRegisters[64];
uint8_t ioDirections[64];

int borderColour = 0;
int buzzerLevel = 0;
int dacLevel = 0;

int joystickPortA = 0xFF;
int joystickPortB = 0xCC;
int pointerX = 0, pointerY = 0;
int mouseButtons = 3;
int lightPenButton = 0;

namespace {

// Register indices (address - 0xA7C0).
enum IoIndex : int {
    systemPortA = 0x00,
    systemPortB = 0x01,
    systemControlA = 0x02,
    systemControlB = 0x03,
    extensionRegister = 0x0B,
    gamePortA = 0x0C,
    gamePortB = 0x0D,
    gameControlA = 0x0E,
    gameControlB = 0x0F,
    controllerPage = 0x18,
    gateArrayFixed = 0x21,
    beamColumn = 0x26,
    beamLine = 0x27,
};

constexpr int firstIoAddress = 0xA7C0;
constexpr int firstMirrorAddress = 0xA800; // 0xA800..0xA8FF show the stored registers, read only
constexpr int dataRegisterSelected =
    0x04; // control register bit 2: the port address reaches the data register
constexpr int gameExtensionAbsent = 0x0E; // what the whole game PIA reads without the extension

// A 6821 port as both PIAs have them: output bits read back the data register, input bits read the
// device; with bit 2 of its control register clear the port's address reaches the direction register.
struct PiaPort {
    int data;    // index of the data (and direction) register
    int control; // index of the control register
};
constexpr PiaPort systemA{systemPortA, systemControlA};
constexpr PiaPort systemB{systemPortB, systemControlB};
constexpr PiaPort gameA{gamePortA, gameControlA};
constexpr PiaPort gameB{gamePortB, gameControlB};

inline bool dataSelected(PiaPort port) {
    return ioRegisters[port.control] & dataRegisterSelected;
}

// The port's data read: `outputs` for the output bits, `inputs` for the input bits.
inline int portRead(PiaPort port, int outputs, int inputs) {
    const int direction = ioDirections[port.data];
    return (outputs & direction) | (inputs & ~direction & 0xFF);
}

// Stores a write into the data or the direction register; true when it reached the data register.
inline bool portWrite(PiaPort port, int value) {
    if (!dataSelected(port)) {
        ioDirections[port.data] = uint8_t(value);
        return false;
    }
    ioRegisters[port.data] = uint8_t(value);
    return true;
}

// Port A inputs: bit 7 the tape recorder's input level, bit 5 the light-pen button.
int systemPortAInputs() {
    int inputs = 0;
    if (options.tapeDevice) inputs |= 0x80;
    if (options.lightPen && lightPenButton) inputs |= 0x20;
    return inputs;
}

int readSystemPortA() {
    if (!dataSelected(systemA)) return ioDirections[systemPortA];
    return sdvanPortARead(portRead(systemA, ioRegisters[systemPortA], systemPortAInputs()));
}

// The keyboard: bits 1-6 of the data register choose the key, bit 7 reads 1 while it is released. A read
// of the data register acknowledges the frame interrupt (ioRead does that).
int readKeyboardPort() {
    if (!dataSelected(systemB)) return ioDirections[systemPortB];
    const int data = ioRegisters[systemPortB];
    const int key = (data >> 1) & 63;
    const int released = keyMatrix[key] != keyPressed ? 0x80 : 0;
    return portRead(systemB, data & 0x7F, released);
}

int readGamePortA() {
    if (!options.joysticks) return gameExtensionAbsent;
    if (!dataSelected(gameA)) return ioDirections[gamePortA];
    return sdvantPortARead(portRead(gameA, ioRegisters[gamePortA], joystickPortA));
}

int readGamePortB() {
    if (!options.joysticks) return gameExtensionAbsent;
    if (!dataSelected(gameB)) return ioDirections[gamePortB];
    return portRead(gameB, ioRegisters[gamePortB], joystickPortB);
}

// Bits 6 and 7 of the extension register read exchanged.
int readExtensionRegister() {
    const int r = ioRegisters[extensionRegister];
    return (r & 0x3F) | (r & 0x80 ? 0x40 : 0) | (r & 0x40 ? 0x80 : 0);
}

// The gate array's beam bits: inside the active part of a line, inside the 200 active lines.
int readBeamColumn() {
    const int cycle = machineClock.cycleInLine;
    return cycle >= 11 && cycle <= 51 ? 0x40 : 0;
}

int readBeamLine() {
    const int line = machineClock.line, cycle = machineClock.cycleInLine;
    const bool inside = (line == firstActiveLine && cycle > 11) ||
                        (line > firstActiveLine && line < firstBottomBorderLine - 1) ||
                        (line == firstBottomBorderLine - 1 && cycle <= 50);
    return inside ? 0x80 : 0;
}

void writeSystemPortA(int value) {
    planeSelect = value & 1; // whichever register the write reaches
    if (!portWrite(systemA, value)) return;
    borderColour = ((value & 0x1E) & ioDirections[systemPortA]) >> 1;
    sdvanPortAWritten(value);
}

void writeGamePortA(int value) {
    if (portWrite(gameA, value)) sdvantPortAWritten(value);
}

// A new sound level (buzzerLevel or dacLevel) is counted from here on. Most stores leave it as it was:
// the keyboard scan writes port B all the time, the buzzer bit seldom changes.
void setSoundLevel(int& output, int level) {
    if (level == output) return;
    countSoundLevel();
    output = level;
}

void writeSystemPortB(int value) {
    if (!portWrite(systemB, value)) return;
    if (ioDirections[systemPortB] & 1) setSoundLevel(buzzerLevel, 32 * (value & 1));
}

void writeGamePortB(int value) {
    if (!portWrite(gameB, value)) return;
    setSoundLevel(dacLevel, value & 0x3F & ioDirections[gamePortB]);
}

} // namespace

int ioRead(int address) {
    const int value = ioPeek(address);
    if (address == firstIoAddress + systemPortB && dataSelected(systemB)) cpu.interruptRequests = 0;
    return value;
}

int ioPeek(int address) {
    const int i = address - firstIoAddress;
    if (address >= firstMirrorAddress) return ioRegisters[i & 63];
    switch (i) {
    case systemPortA: return readSystemPortA();
    case systemPortB: return readKeyboardPort();
    case systemControlB: return (ioRegisters[systemControlB] & 0x7F) | 0x80;
    case extensionRegister: return readExtensionRegister();
    case gamePortA: return readGamePortA();
    case gamePortB: return readGamePortB();
    case gameControlA:
    case gameControlB: return options.joysticks ? ioRegisters[i] : gameExtensionAbsent;
    case gateArrayFixed: return 0xFF;
    case beamColumn: return readBeamColumn();
    case beamLine: return readBeamLine();
    default: return ioRegisters[i & 63];
    }
}

void ioWrite(int address, int value) {
    const int i = address - firstIoAddress;
    if (address >= firstMirrorAddress || i < 0) return;
    value &= 0xFF;
    switch (i) {
    case systemPortA: writeSystemPortA(value); return;
    case systemPortB: writeSystemPortB(value); return;
    case systemControlA:
        ioRegisters[i] = uint8_t(value);
        sdvanControlAWritten(value);
        return;
    case systemControlB: ioRegisters[i] = uint8_t(value); return;
    case extensionRegister:
        ioRegisters[i] = uint8_t(value);
        switchExtensionBank(value);
        return;
    case gamePortA:
        if (options.joysticks) writeGamePortA(value);
        return;
    case gamePortB:
        if (options.joysticks) writeGamePortB(value);
        return;
    case gameControlA:
    case gameControlB:
        if (options.joysticks) ioRegisters[i] = uint8_t(value & 0x3F);
        return;
    case controllerPage:
        ioRegisters[i] = uint8_t(value);
        if (options.controller == cd90351Controller) controllerRomPage = value & 3;
        return;
    default: return; // no function: the register keeps its value
    }
}

void refreshPortOutputs() {
    buzzerLevel = ioDirections[systemPortB] & 1 ? 32 * (ioRegisters[systemPortB] & 1) : 0;
    dacLevel = options.joysticks ? ioRegisters[gamePortB] & 0x3F & ioDirections[gamePortB] : 0;
}

void setPointer(int x, int y) {
    pointerX = x;
    pointerY = y;
}

// A button of either pointing device raises an interrupt request while that device is connected.
void setMouseButtons(int buttons) {
    mouseButtons = buttons;
    lightPenButton = 1 - (buttons & 1);
    if (options.mouse || options.lightPen) {
        cpu.interruptRequests |= irqRequest;
        lookForInterrupts();
    }
}
