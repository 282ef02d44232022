#include "machine/io.h"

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
