#include "bench/workload_images.h"

#include <initializer_list>

namespace {

constexpr int imageStart = 0xC000;
constexpr int imageSize = 0x4000;
constexpr uint8_t nop = 0x12;

void place(std::vector<uint8_t>& image, int address, std::initializer_list<int> bytes) {
    for (int b : bytes)
        image[size_t(address++ - imageStart)] = uint8_t(b);
}

void placeVector(std::vector<uint8_t>& image, int vector, int address) {
    place(image, vector, {address >> 8, address & 0xFF});
}

} // namespace

std::vector<uint8_t> videoProgramImage() {
    constexpr int start = 0xE000, interruptHandler = 0xE02D;
    std::vector<uint8_t> image(imageSize, nop);
    place(image, start,
          {
              0x10, 0xCE, 0x9F, 0x00, // E000 start: LDS   #$9F00
              0x86, 0x04,             // E004        LDA   #$04
              0xB7, 0xA7, 0xC2,       // E006        STA   $A7C2   port A: data register
              0xB7, 0xA7, 0xC3,       // E009        STA   $A7C3   port B: data register (keyboard)
              0x1C, 0xEF,             // E00C        ANDCC #$EF    frame interrupt on
              0x5F,                   // E00E outer: CLRB
              0xF7, 0xA7, 0xC0,       // E00F        STB   $A7C0   colour plane
              0x8E, 0x00, 0x00,       // E012        LDX   #0
              0xA7, 0x80,             // E015 col:   STA   ,X+
              0x8C, 0x1F, 0x40,       // E017        CMPX  #8000
              0x26, 0xF9,             // E01A        BNE   col
              0x5C,                   // E01C        INCB
              0xF7, 0xA7, 0xC0,       // E01D        STB   $A7C0   form plane
              0x8E, 0x00, 0x00,       // E020        LDX   #0
              0xED, 0x81,             // E023 form:  STD   ,X++
              0x8C, 0x1F, 0x40,       // E025        CMPX  #8000
              0x26, 0xF9,             // E028        BNE   form
              0x4C,                   // E02A        INCA
              0x20, 0xE1,             // E02B        BRA   outer
              0xF6, 0xA7, 0xC1,       // E02D irq:   LDB   $A7C1   acknowledge
              0x3B,                   // E030        RTI
          });
    placeVector(image, 0xFFF8, interruptHandler);
    placeVector(image, 0xFFFE, start);
    return image;
}

std::vector<uint8_t> mixedProgramImage() {
    constexpr int start = 0xE100;
    std::vector<uint8_t> image(imageSize, nop);
    place(image, start,
          {
              0x10, 0xCE, 0x9F, 0x00, // E100 start:  LDS   #$9F00
              0x86, 0x20,             // E104         LDA   #$20
              0x1F, 0x8B,             // E106         TFR   A,DP    direct page 0x2000
              0xCE, 0x60, 0x00,       // E108         LDU   #$6000
              0x8E, 0x30, 0x00,       // E10B outer:  LDX   #$3000
              0x10, 0x8E, 0x40, 0x00, // E10E         LDY   #$4000
              0xC6, 0x40,             // E112         LDB   #64
              0xA6, 0x80,             // E114 loop:   LDA   ,X+
              0x8B, 0x03,             // E116         ADDA  #3
              0xA7, 0xA0,             // E118         STA   ,Y+
              0x34, 0x04,             // E11A         PSHS  B
              0xEC, 0x02,             // E11C         LDD   2,X
              0xC3, 0x01, 0x23,       // E11E         ADDD  #$0123
              0xED, 0x3E,             // E121         STD   -2,Y
              0x8D, 0x18,             // E123         BSR   sub
              0x35, 0x04,             // E125         PULS  B
              0x81, 0x80,             // E127         CMPA  #$80
              0x22, 0x02,             // E129         BHI   skip      taken about half the time
              0x0C, 0x10,             // E12B         INC   <$10
              0x5A,                   // E12D skip:   DECB
              0x26, 0xE4,             // E12E         BNE   loop      taken 63 times in 64
              0x33, 0x41,             // E130         LEAU  1,U
              0x11, 0x83, 0x61, 0x00, // E132         CMPU  #$6100
              0x25, 0x03,             // E136         BLO   outer2
              0xCE, 0x60, 0x00,       // E138         LDU   #$6000
              0x20, 0xCE,             // E13B outer2: BRA   outer
              0x36, 0x12,             // E13D sub:    PSHU  A,X
              0x86, 0x05,             // E13F         LDA   #5
              0xE6, 0x01,             // E141         LDB   1,X
              0x3D,                   // E143         MUL
              0xDD, 0x40,             // E144         STD   <$40
              0xAE, 0xC4,             // E146         LDX   ,U
              0x37, 0x12,             // E148         PULU  A,X
              0x39,                   // E14A         RTS
          });
    placeVector(image, 0xFFFE, start);
    return image;
}

std::vector<uint8_t> workloadImage(std::string_view name) {
    if (name == "video") return videoProgramImage();
    if (name == "mixed") return mixedProgramImage();
    return {};
}
