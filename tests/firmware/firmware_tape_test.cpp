// The built-in firmware's tape, printer and disk commands, through the runner: DIR, LOAD and SAVE on
// K7 images, PRINT into the printer file, BOOT from a disk image.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "firmware_fixture.h"
#include "tests/support/k7_builder.h"

namespace {

// A program for 0x3000: fills 0x3100..0x31FF with the low byte of each address, draws vertical
// stripes over the whole form plane, and returns.
const K7Bytes stripes = {
    0x8E, 0x31, 0x00, // ldx #$3100
    0x1F, 0x10,       // tfr x,d
    0xE7, 0x80,       // stb ,x+
    0x8C, 0x32, 0x00, // cmpx #$3200
    0x26, 0xF7,       // bne (tfr)
    0x86, 0x01,       // lda #1
    0xB7, 0xA7, 0xC0, // sta $A7C0: the form plane
    0x8E, 0x00, 0x00, // ldx #0
    0x86, 0xAA,       // lda #$AA
    0xA7, 0x80,       // sta ,x+
    0x8C, 0x1F, 0x40, // cmpx #8000
    0x26, 0xF9,       // bne (sta)
    0x39,             // rts
};
constexpr int stripesReturn = 0x301D; // its RTS

// A BASIC file first, which LOAD passes over, then the program.
K7Bytes programTape() {
    K7Bytes tape;
    appendMo5File(tape, "TEXT", "BAS", mo5BasicFile, mo5TextMode, {'1', '0', ' ', 'E', 'N', 'D', 0x0D});
    appendMo5File(tape, "STRIPES", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x3000, stripes, 0x3000));
    return tape;
}

// What RAM holds at power-on: runs of 128 bytes of 0x00 and 0xFF.
uint8_t powerOnByte(int address) {
    return (address + 0x2000) & 0x80 ? 0xFF : 0x00;
}

class FirmwareTapeTest : public FirmwareRunTest {
  protected:
    void SetUp() override {
        FirmwareRunTest::SetUp();
        ASSERT_EQ(run(glyphAtlasSteps("atlas.bmp")), 0) << said;
        atlas = glyphAtlas(readShot("atlas.bmp"));
        ASSERT_EQ(atlas.size(), atlasCharacters.size() + 1);
    }
    // The screen of `shot` as text.
    std::vector<std::string> screen(const std::string& shot) const {
        return screenLines(readShot(shot), atlas);
    }
    static bool shows(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The lines between the line `typed` at the prompt and the next prompt (none without one).
    static std::vector<std::string> answerTo(const std::vector<std::string>& lines,
                                             const std::string& typed) {
        const auto at = std::find(lines.begin(), lines.end(), "> " + typed);
        if (at == lines.end()) return {"(not found: > " + typed + ")"};
        const auto next =
            std::find_if(at + 1, lines.end(), [](const std::string& l) { return l.rfind(">", 0) == 0; });
        if (next == lines.end()) return {"(no prompt after it)"};
        return std::vector<std::string>(at + 1, next);
    }
    GlyphAtlas atlas;
};

// The firmware writes 16 bytes 0x01 before each block.
constexpr int savedLeader = 16;

std::vector<std::string> bootThen(const std::vector<std::string>& steps) {
    return Steps{"--frames", "30"} + steps;
}
std::vector<std::string> then(const std::string& shot) {
    return {"--frames", "40", "--screenshot", shot};
}

TEST_F(FirmwareTapeTest, DirListsEveryFileThenTheEndOfTheTape) {
    K7Bytes tape = programTape();
    appendMo5File(tape, "SCORES", "DAT", mo5DataFile, mo5BinaryMode, K7Bytes(300, 0x55));
    writeFile("files.k7", tape);
    ASSERT_EQ(run(Steps{"--tape", "files.k7"} + bootThen(typing("dir\n") + then("dir.bmp"))), 0) << said;
    const std::vector<std::string> expected = {"TEXT    .BAS BASIC", "STRIPES .BIN machine language",
                                               "SCORES  .DAT data", "End of tape."};
    EXPECT_EQ(answerTo(screen("dir.bmp"), "dir"), expected);
}

TEST_F(FirmwareTapeTest, LoadRunsTheNextMachineLanguageFile) {
    writeFile("program.k7", programTape());
    ASSERT_EQ(run(Steps{"--tape", "program.k7"} +
                  bootThen(typing("LOAD\n") + then("load.bmp") + Steps{"--dump", "3100:31FF:ram.bin"})),
              0)
        << said;
    const std::vector<uint8_t> ram = readFile("ram.bin");
    ASSERT_EQ(ram.size(), 256u);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(ram[size_t(i)], i) << "the program did not run";
    // Its stripes, foreground and background in turn, on a line the firmware wrote nothing on since;
    // and the prompt back after it returned.
    const Picture shot = readShot("load.bmp");
    const int y = 8 + 10 * 8 + 3;
    for (int x = 8; x < 8 + 320; ++x)
        ASSERT_EQ(shot.at(x, y), shot.at(8 + (x - 8) % 2, y)) << x;
    EXPECT_NE(shot.at(8, y), shot.at(9, y));
    const std::vector<uint32_t> prompt = cellPixels(shot, 0, 24);
    EXPECT_NE(std::count(prompt.begin(), prompt.end(), prompt[0]), 64);
}

// What LOAD says of the BASIC file at the start of programTape().
const std::vector<std::string> basicFileNamed = {"TEXT    .BAS: a BASIC program:",
                                                 "it needs the MO5's BASIC ROM."};

TEST_F(FirmwareTapeTest, LoadFailuresAreOneLineAndRunNothing) {
    K7Bytes badChecksum = programTape();
    badChecksum[badChecksum.size() - 40] ^= 0x01; // a byte of the program's data
    K7Bytes truncated = programTape();
    truncated.resize(truncated.size() - 25); // the end block and the last data byte are gone
    K7Bytes intoMonitorPage;
    appendMo5File(intoMonitorPage, "LOW", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x1F00, K7Bytes(0x200, 0x12), 0x1F00));
    // A first segment that loads, then one that would reach past the RAM: refused before its first byte.
    K7Bytes intoRom;
    appendMo5File(intoRom, "HIGH", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode({{0x3200, {0x55}}, {0xAFF0, K7Bytes(0x20, 0x12)}}, 0x3200));
    K7Bytes noProgram;
    appendMo5File(noProgram, "TEXT", "BAS", mo5BasicFile, mo5TextMode, {'1', '0', 0x0D});
    struct Case {
        const char* name;
        K7Bytes tape; // empty: no tape at all
        std::vector<std::string> answer;
    } cases[] = {
        {"checksum", badChecksum,
         basicFileNamed + Steps{"Loading STRIPES .BIN", "Tape error: bad checksum."}},
        {"truncated", truncated, basicFileNamed + Steps{"Loading STRIPES .BIN", "End of tape."}},
        {"monitor page", intoMonitorPage, {"Loading LOW     .BIN", "It would overwrite 2000-21FF."}},
        {"rom", intoRom, {"Loading HIGH    .BIN", "It would go past the RAM, B000-FFFF."}},
        {"no program", noProgram, basicFileNamed + Steps{"End of tape."}},
        {"no tape", {}, {"Nothing to read: no tape, or at its end"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> steps;
        if (!c.tape.empty()) {
            writeFile("case.k7", c.tape);
            steps = {"--tape", "case.k7"};
        }
        ASSERT_EQ(
            run(steps + bootThen(typing("LOAD\n") + then("fail.bmp") + Steps{"--dump", "3100:3101:ram.bin"})),
            0)
            << said;
        EXPECT_EQ(answerTo(screen("fail.bmp"), "LOAD"), c.answer) << c.name;
        const std::vector<uint8_t> ram = readFile("ram.bin");
        EXPECT_EQ(ram, (std::vector<uint8_t>{powerOnByte(0x3100), powerOnByte(0x3101)})) << c.name;
    }
}

TEST_F(FirmwareTapeTest, AFileWithoutAnExecutionAddressStaysInMemoryForExec) {
    // Two files without a start, each a routine that sets one byte and returns: LOAD says where each
    // went, EXEC addr runs any routine, EXEC alone the file loaded last; LOADM with a name passes over
    // the files before the one named.
    const K7Bytes setsA = {0x86, 0xA1, 0xB7, 0x31, 0x00, 0x39}; // lda #$A1; sta $3100; rts
    const K7Bytes setsB = {0x86, 0xB2, 0xB7, 0x31, 0x01, 0x39}; // lda #$B2; sta $3101; rts
    K7Bytes tape;
    appendMo5File(tape, "FIRST", "BIN", mo5MachineCodeFile, mo5BinaryMode, mo5MachineCode(0x3000, setsA, 0));
    appendMo5File(tape, "SECOND", "BIN", mo5MachineCodeFile, mo5BinaryMode, mo5MachineCode(0x3010, setsB, 0));
    writeFile("two.k7", tape);
    ASSERT_EQ(
        run(Steps{"--tape", "two.k7"} +
            bootThen(typing("LOAD\nLOAD\n") + then("loads.bmp") + Steps{"--dump", "3100:3101:none.bin"} +
                     typing("EXEC 3000\n") + then("a.bmp") + Steps{"--dump", "3100:3101:a.bin"} +
                     typing("EXEC\n") + then("b.bmp") + Steps{"--dump", "3100:3101:b.bin"})),
        0)
        << said;
    const std::vector<std::string> loads = screen("loads.bmp");
    EXPECT_EQ(answerTo(loads, "LOAD"), (Steps{"Loading FIRST   .BIN", "Loaded at 3000-3005. EXEC runs it."}));
    EXPECT_TRUE(shows(loads, "Loaded at 3010-3015. EXEC runs it."));
    EXPECT_EQ(readFile("none.bin"), (std::vector<uint8_t>{powerOnByte(0x3100), powerOnByte(0x3101)}));
    EXPECT_EQ(readFile("a.bin"), (std::vector<uint8_t>{0xA1, powerOnByte(0x3101)}));
    EXPECT_EQ(readFile("b.bin"), (std::vector<uint8_t>{0xA1, 0xB2}));
    EXPECT_EQ(answerTo(screen("b.bmp"), "EXEC"), Steps{});

    ASSERT_EQ(run(Steps{"--tape", "two.k7"} +
                  bootThen(typing("loadm\"second\",,r\nexec\n") + then("named.bmp") +
                           Steps{"--dump", "3000:3000:first.bin", "--dump", "3100:3101:both.bin"})),
              0)
        << said;
    EXPECT_EQ(answerTo(screen("named.bmp"), "loadm\"second\",,r"),
              (Steps{"Loading SECOND  .BIN", "Loaded at 3010-3015. EXEC runs it."}));
    EXPECT_EQ(readFile("first.bin"), (std::vector<uint8_t>{powerOnByte(0x3000)}));
    EXPECT_EQ(readFile("both.bin"), (std::vector<uint8_t>{powerOnByte(0x3100), 0xB2}));
}

TEST_F(FirmwareTapeTest, SaveWritesAFileThatLoadReadsBackIdentically) {
    // The program fills 0x3100..0x31FF, then SAVE takes 0x3000..0x31FF onto the same tape, after it
    // (CLS first: the stripes would hide the answer from screenLines).
    const K7Bytes original = programTape();
    writeFile("work.k7", original);
    ASSERT_EQ(run(Steps{"--tape-writable", "work.k7"} +
                  bootThen(typing("LOAD\n") + then("load.bmp") + typing("CLS\nSAVE copy 3000 31ff 301d\n") +
                           then("save.bmp"))),
              0)
        << said;
    EXPECT_EQ(answerTo(screen("save.bmp"), "SAVE copy 3000 31ff 301d"), (Steps{"Saved."}));

    K7Bytes memory = stripes;
    for (int address = 0x3000 + int(stripes.size()); address < 0x3100; ++address)
        memory.push_back(powerOnByte(address));
    for (int i = 0; i < 256; ++i)
        memory.push_back(uint8_t(i));
    K7Bytes expected = original;
    appendMo5File(expected, "COPY", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                  mo5MachineCode(0x3000, memory, stripesReturn), savedLeader);
    const K7Bytes written = readFile("work.k7");
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);

    // The saved file alone on a tape: LOAD puts the same bytes back, and runs only the RTS.
    writeFile("copy.k7", K7Bytes(written.begin() + long(original.size()), written.end()));
    ASSERT_EQ(run(Steps{"--tape", "copy.k7"} +
                  bootThen(typing("LOAD\n") + then("reload.bmp") + Steps{"--dump", "3000:31FF:ram.bin"})),
              0)
        << said;
    EXPECT_TRUE(readFile("ram.bin") == memory);
    EXPECT_EQ(answerTo(screen("reload.bmp"), "LOAD"), (Steps{"Loading COPY    .BIN"}));
}

TEST_F(FirmwareTapeTest, SaveRefusesBadArgumentsAndAProtectedTape) {
    writeFile("protected.k7", programTape());
    const char* usage = "Use: SAVE name start end exec (hex)";
    struct Case {
        const char* line;
        const char* said;
    } cases[] = {
        {"SAVE", usage},
        {"SAVE X 3000", usage},
        {"SAVE X 3000 3010", usage},
        {"SAVE LONGNAMES 3000 3010 3000", usage},
        {"SAVE X 3000 2FFF 3000", usage},
        {"SAVE X 3000 30G0 3000", usage},
        {"SAVE X 3000 3010 3000 1", usage},
        {"SAVE X 12345 3010 3000", usage},
        {"SAVE X 3000 3010 3000", "Cannot write: no tape, or protected."},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(run(Steps{"--tape", "protected.k7"} +
                      bootThen(typing(std::string(c.line) + "\n") + then("save.bmp"))),
                  0)
            << said;
        EXPECT_EQ(answerTo(screen("save.bmp"), c.line), (Steps{c.said})) << c.line;
    }
    EXPECT_TRUE(readFile("protected.k7") == programTape());
}

TEST_F(FirmwareTapeTest, PrintSendsTheLineToThePrinterFile) {
    ASSERT_EQ(run(bootThen(typing("PRINT Hello, world\nprint  (2)\n") + then("print.bmp"))), 0) << said;
    const std::vector<uint8_t> printed = readFile("vexmir-printer.txt");
    EXPECT_EQ(std::string(printed.begin(), printed.end()), "Hello, world\r\n(2)\r\n");
}

TEST_F(FirmwareTapeTest, BootStartsTheDiskFromItsBootSector) {
    // A boot sector as disk tools write one (the code negated, "BASIC2" at 120, the check byte) whose
    // code prints BOOTED through PUTC, then every key GETC gives.
    const K7Bytes code = {0x8E, 0x22, 0x13, // ldx #$2213
                          0xE6, 0x80,       // ldb ,x+
                          0x27, 0x04,       // beq (keys)
                          0x3F, 0x02,       // swi; fcb PUTC
                          0x20, 0xF8,       // bra (ldb)
                          0x3F, 0x0A,       // keys: swi; fcb GETC
                          0x27, 0xFC,       // beq (keys)
                          0x3F, 0x02,       // swi; fcb PUTC
                          0x20, 0xF8,       // bra (keys)
                          'B',  'O',  'O',  'T', 'E', 'D', 0};
    std::vector<uint8_t> image(327680, 0xE5);
    std::fill(image.begin(), image.begin() + 128, 0); // the code's 120 bytes, padded with 0
    int sum = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        image[i] = uint8_t(-code[i]);
        sum += code[i];
    }
    std::memcpy(&image[120], "BASIC2", 6);
    image[127] = uint8_t(0x55 + sum + 0x6C);
    writeFile("boot.fd", image);
    ASSERT_EQ(run(Steps{"--disk", "boot.fd"} +
                  bootThen(typing("BOOT\n") + then("boot.bmp") + typing("OK") + then("keys.bmp"))),
              0)
        << said;
    const std::vector<std::string> booted = screen("boot.bmp");
    EXPECT_TRUE(shows(booted, "BOOTED")) << booted[16];
    // The keys typed then are the started program's, not the line editor's.
    const std::vector<std::string> keys = screen("keys.bmp");
    EXPECT_TRUE(shows(keys, "BOOTEDOK")) << keys[16];
    // Opened to be started, the disk boots by the same command, with no controller chosen.
    ASSERT_EQ(run(Steps{"--disk", "boot.fd", "--autostart"} + then("autostart.bmp")), 0) << said;
    EXPECT_TRUE(shows(screen("autostart.bmp"), "BOOTED")) << said;

    image[127] ^= 1;
    writeFile("plain.fd", image);
    struct Case {
        Steps disk;
        const char* said;
    } cases[] = {{{"--disk", "plain.fd"}, "That disk does not start by itself."},
                 {{}, "The disk cannot be read."}};
    for (const Case& c : cases) {
        ASSERT_EQ(run(c.disk + bootThen(typing("BOOT\n") + then("refused.bmp"))), 0) << said;
        EXPECT_EQ(answerTo(screen("refused.bmp"), "BOOT"), Steps{c.said});
    }
}

} // namespace
