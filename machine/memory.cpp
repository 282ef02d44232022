#include "machine/memory.h"

uint8_t ram[ramSize];
uint8_t cartridgeImage[cartridgeImageSize];
uint8_t systemRom[systemRomSize];

int planeSelect = 0;
int cartridgeType = 0;
int cartridgeSize = 0;
int cartridgeBank = 0;
int controllerRomPage = 0;
int romWriteEnable = 0;
int watchAddress = 0;
int watchHit = 0;
