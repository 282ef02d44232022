#include "tests/support/sd_card_program.h"

namespace {

// The operand of the LDU at 0xE01E: the exchange routine every byte goes through.
constexpr int routineOperand = 0xE01F - sdProgramAddress;
constexpr uint16_t sdvanRoutine = 0xE0B8, sdvantRoutine = 0xE0E3;

} // namespace

std::vector<uint8_t> sdCardProgram(SdInterface interface) {
    // clang-format off
    std::vector<uint8_t> program = {
        0x10, 0xCE, 0x9F, 0x00,             // E000  start: LDS #$9F00
        0x7F, 0xA7, 0xC2,                   // E004  CLR $A7C2
        0x86, 0x5F,                         // E007  LDA #$5F
        0xB7, 0xA7, 0xC0,                   // E009  STA $A7C0
        0x86, 0x04,                         // E00C  LDA #$04
        0xB7, 0xA7, 0xC2,                   // E00E  STA $A7C2
        0x7F, 0xA7, 0xCE,                   // E011  CLR $A7CE
        0x86, 0x60,                         // E014  LDA #$60
        0xB7, 0xA7, 0xCC,                   // E016  STA $A7CC
        0x86, 0x04,                         // E019  LDA #$04
        0xB7, 0xA7, 0xCE,                   // E01B  STA $A7CE
        0xCE, 0xE0, 0xB8,                   // E01E  LDU #xvan
        0xC6, 0x0A,                         // E021  LDB #10
        0x86, 0xFF,                         // E023  fill: LDA #$FF
        0xAD, 0xC4,                         // E025  JSR ,u
        0x5A,                               // E027  DECB
        0x26, 0xF9,                         // E028  BNE fill
        0x8E, 0xE1, 0x14,                   // E02A  LDX #c0
        0x8D, 0x73,                         // E02D  BSR cmd
        0xB7, 0x20, 0x01,                   // E02F  STA $2001
        0x8E, 0xE1, 0x1A,                   // E032  LDX #c55
        0x8D, 0x6B,                         // E035  BSR cmd
        0x8E, 0xE1, 0x20,                   // E037  LDX #c41
        0x8D, 0x66,                         // E03A  BSR cmd
        0xB7, 0x20, 0x02,                   // E03C  STA $2002
        0x8E, 0xE1, 0x26,                   // E03F  LDX #c17
        0x8D, 0x5E,                         // E042  BSR cmd
        0xB7, 0x20, 0x03,                   // E044  STA $2003
        0x86, 0xFF,                         // E047  tok: LDA #$FF
        0xAD, 0xC4,                         // E049  JSR ,u
        0x81, 0xFE,                         // E04B  CMPA #$FE
        0x26, 0xF8,                         // E04D  BNE tok
        0x8E, 0x30, 0x00,                   // E04F  LDX #$3000
        0x10, 0x8E, 0x02, 0x00,             // E052  LDY #512
        0x86, 0xFF,                         // E056  rd: LDA #$FF
        0xAD, 0xC4,                         // E058  JSR ,u
        0xA7, 0x80,                         // E05A  STA ,x+
        0x31, 0x3F,                         // E05C  LEAY -1,y
        0x26, 0xF6,                         // E05E  BNE rd
        0x86, 0xFF,                         // E060  LDA #$FF
        0xAD, 0xC4,                         // E062  JSR ,u
        0x86, 0xFF,                         // E064  LDA #$FF
        0xAD, 0xC4,                         // E066  JSR ,u
        0x8E, 0xE1, 0x2C,                   // E068  LDX #c24
        0x8D, 0x35,                         // E06B  BSR cmd
        0xB7, 0x20, 0x04,                   // E06D  STA $2004
        0x86, 0xFF,                         // E070  LDA #$FF
        0xAD, 0xC4,                         // E072  JSR ,u
        0x86, 0xFE,                         // E074  LDA #$FE
        0xAD, 0xC4,                         // E076  JSR ,u
        0x8E, 0x30, 0x00,                   // E078  LDX #$3000
        0x10, 0x8E, 0x02, 0x00,             // E07B  LDY #512
        0xA6, 0x80,                         // E07F  wr: LDA ,x+
        0x43,                               // E081  COMA
        0xAD, 0xC4,                         // E082  JSR ,u
        0x31, 0x3F,                         // E084  LEAY -1,y
        0x26, 0xF7,                         // E086  BNE wr
        0x86, 0xFF,                         // E088  LDA #$FF
        0xAD, 0xC4,                         // E08A  JSR ,u
        0x86, 0xFF,                         // E08C  LDA #$FF
        0xAD, 0xC4,                         // E08E  JSR ,u
        0x86, 0xFF,                         // E090  busy: LDA #$FF
        0xAD, 0xC4,                         // E092  JSR ,u
        0x81, 0xFF,                         // E094  CMPA #$FF
        0x26, 0xF8,                         // E096  BNE busy
        0x86, 0x01,                         // E098  LDA #1
        0xB7, 0x20, 0x05,                   // E09A  STA $2005
        0xBD, 0xF1, 0x81,                   // E09D  JSR $F181
        0x20, 0xFE,                         // E0A0  halt: BRA halt
        // Sends the six bytes at X, then returns in A the first answer byte with bit 7 clear ($FF after 8).
        0xC6, 0x06,                         // E0A2  cmd: LDB #6
        0xA6, 0x80,                         // E0A4  cmdl: LDA ,x+
        0xAD, 0xC4,                         // E0A6  JSR ,u
        0x5A,                               // E0A8  DECB
        0x26, 0xF9,                         // E0A9  BNE cmdl
        0xC6, 0x08,                         // E0AB  LDB #8
        0x86, 0xFF,                         // E0AD  poll: LDA #$FF
        0xAD, 0xC4,                         // E0AF  JSR ,u
        0x4D,                               // E0B1  TSTA
        0x2A, 0x03,                         // E0B2  BPL got
        0x5A,                               // E0B4  DECB
        0x26, 0xF6,                         // E0B5  BNE poll
        0x39,                               // E0B7  got: RTS
        // SDVAN: exchanges the byte in A, most significant bit first; the byte received in A.
        0x34, 0x04,                         // E0B8  xvan: PSHS b
        0xB7, 0x20, 0x10,                   // E0BA  STA $2010
        0xC6, 0x08,                         // E0BD  LDB #8
        0x4F,                               // E0BF  vbit: CLRA
        0x78, 0x20, 0x10,                   // E0C0  LSL $2010
        0x24, 0x02,                         // E0C3  BCC v0
        0x86, 0x40,                         // E0C5  LDA #$40
        0xB7, 0xA7, 0xC0,                   // E0C7  v0: STA $A7C0
        0xB6, 0xA7, 0xC0,                   // E0CA  LDA $A7C0
        0x48,                               // E0CD  LSLA
        0x79, 0x20, 0x11,                   // E0CE  ROL $2011
        0x86, 0x0C,                         // E0D1  LDA #$0C
        0xB7, 0xA7, 0xC2,                   // E0D3  STA $A7C2
        0x86, 0x04,                         // E0D6  LDA #$04
        0xB7, 0xA7, 0xC2,                   // E0D8  STA $A7C2
        0x5A,                               // E0DB  DECB
        0x26, 0xE1,                         // E0DC  BNE vbit
        0xB6, 0x20, 0x11,                   // E0DE  LDA $2011
        0x35, 0x84,                         // E0E1  PULS b,pc
        // SDVANT: the same through the game PIA, data in and clock in one write.
        0x34, 0x04,                         // E0E3  xvant: PSHS b
        0xB7, 0x20, 0x10,                   // E0E5  STA $2010
        0xC6, 0x08,                         // E0E8  LDB #8
        0x4F,                               // E0EA  tbit: CLRA
        0x78, 0x20, 0x10,                   // E0EB  LSL $2010
        0x24, 0x02,                         // E0EE  BCC t0
        0x86, 0x40,                         // E0F0  LDA #$40
        0xB7, 0xA7, 0xCC,                   // E0F2  t0: STA $A7CC
        0xB7, 0x20, 0x12,                   // E0F5  STA $2012
        0xB6, 0xA7, 0xCC,                   // E0F8  LDA $A7CC
        0x48,                               // E0FB  LSLA
        0x79, 0x20, 0x11,                   // E0FC  ROL $2011
        0xB6, 0x20, 0x12,                   // E0FF  LDA $2012
        0x8A, 0x20,                         // E102  ORA #$20
        0xB7, 0xA7, 0xCC,                   // E104  STA $A7CC
        0x84, 0xDF,                         // E107  ANDA #$DF
        0xB7, 0xA7, 0xCC,                   // E109  STA $A7CC
        0x5A,                               // E10C  DECB
        0x26, 0xDB,                         // E10D  BNE tbit
        0xB6, 0x20, 0x11,                   // E10F  LDA $2011
        0x35, 0x84,                         // E112  PULS b,pc
        0x40, 0x00, 0x00, 0x00, 0x00, 0x95, // E114  c0: FCB $40,$00,$00,$00,$00,$95
        0x77, 0x00, 0x00, 0x00, 0x00, 0x65, // E11A  c55: FCB $77,$00,$00,$00,$00,$65
        0x69, 0x40, 0x00, 0x00, 0x00, 0x77, // E120  c41: FCB $69,$40,$00,$00,$00,$77
        0x51, 0x00, 0x00, 0x04, 0x00, 0xFF, // E126  c17: FCB $51,$00,$00,$04,$00,$FF
        0x58, 0x00, 0x00, 0x06, 0x00, 0xFF, // E12C  c24: FCB $58,$00,$00,$06,$00,$FF
    };
    // clang-format on
    const uint16_t routine = interface == SdInterface::sdvan ? sdvanRoutine : sdvantRoutine;
    program[routineOperand] = uint8_t(routine >> 8);
    program[routineOperand + 1] = uint8_t(routine);
    return program;
}
