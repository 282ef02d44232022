#include "beam_program.h"

// clang-format off
const std::vector<uint8_t> beamProgram = {
    0x10, 0xCE, 0x9F, 0x00, // E000 LDS   #$9F00
    0x86, 0x1F,             // E004 LDA   #$1F
    0xB7, 0xA7, 0xC0,       // E006 STA   $A7C0   port A directions: plane and border
    0x86, 0x04,             // E009 LDA   #$04
    0xB7, 0xA7, 0xC2,       // E00B STA   $A7C2   port A: data register
    0xB7, 0xA7, 0xC3,       // E00E STA   $A7C3   port B: data register
    0x7F, 0xA7, 0xC0,       // E011 CLR   $A7C0
    0x7F, 0x21, 0x00,       // E014 CLR   $2100
    0x7F, 0x21, 0x01,       // E017 CLR   $2101
    0x3C, 0xEF,             // E01A CWAI  #$EF
    0x20, 0xFC,             // E01C BRA   $E01A
    0xBE, 0x21, 0x00,       // E01E LDX   $2100   the frame interrupt
    0x30, 0x01,             // E021 LEAX  1,X
    0xBF, 0x21, 0x00,       // E023 STX   $2100
    0xB6, 0xA7, 0xC1,       // E026 LDA   $A7C1   acknowledges it
    0x1F, 0x10,             // E029 TFR   X,D
    0xE7, 0x84,             // E02B STB   ,X
    0x10, 0x8E, 0x03, 0xEB, // E02D LDY   #1003
    0x31, 0x3F,             // E031 LEAY  -1,Y
    0x26, 0xFC,             // E033 BNE   $E031
    0x58,                   // E035 LSLB
    0xC4, 0x1E,             // E036 ANDB  #$1E
    0xF7, 0xA7, 0xC0,       // E038 STB   $A7C0   the border, mid-line
    0x3B,                   // E03B RTI
};
// clang-format on
