#pragma once
// The input/output area 0xA7C0..0xA8FF: the system PIA, the memory-extension register, the game PIA, the
// controller page register and the beam-position bits, plus the light-pen and mouse state fed by the host.
// The SD card's two interfaces hang on port A of both PIAs; media/sd_card.h holds their wiring.

#include <cstdint>

extern uint8_t ioRegisters[64];              // 0xA7C0 + i
extern uint8_t ioDirections[64];             // data-direction registers, at the index of their data register
constexpr int extensionRegisterIndex = 0x0B; // 0xA7CB, the memory extension's register

// Derived outputs, kept decoded for the run loop and the renderer.
extern int borderColour; // 0..15
extern int buzzerLevel;  // 0 or 32: the 1-bit sound output times 32
extern int dacLevel;     // 0..63: the game extension's 6-bit converter

// Device inputs.
extern int joystickPortA;      // bits 0-3 joystick 0 up, down, left, right; 4-7 joystick 1; 1 = not pushed
extern int joystickPortB;      // bit 6/7 fire of joystick 0/1, bit 2/3 second buttons; 1 = released
extern int pointerX, pointerY; // client coordinates of the host mouse, -1 while outside the window
extern int mouseButtons;       // bit 0 set while the left button is up, bit 1 for the right one
extern int lightPenButton;     // 1 while the left button is down

int ioRead(int address);
// What ioRead would give, without acknowledging the frame interrupt: the only effect a read has here.
int ioPeek(int address);
// The levels the ports drive (buzzer, converter), worked out again from the registers, for registers
// stored directly (a restored snapshot).
void refreshPortOutputs();
void ioWrite(int address, int value);
void setPointer(int x, int y);
void setMouseButtons(int buttons);

void lightPenReadService(); // 0x11F7
void mouseReadService();    // 0x11F8
void mouseButtonsService(); // 0x11F9
