// Keyboard simulation on a small system image whose keyboard routine waits at 0xF1FD and, from 0xF299,
// stores the character it got and goes back to waiting; the characters typed are read back from memory.

#include <string>
#include <vector>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "input/keyboard_simulation.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "machine_fixture.h"
#include "persist/options.h"
#include "ui/main_services.h"

namespace {

constexpr int typedAt = keyStoreAddress; // where the routine stores what it gets
constexpr int spinAddress = 0xE100;

class KeyboardSimulation : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        std::vector<uint8_t> rom = keyStoringRom();
        placeInRom(rom, spinAddress, {0x20, 0xFE}); // BRA *, a program that never waits for a key
        ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
        options.language = 1;
        hardReset();
        setPause(0);
    }

    // Batches until the simulation is over, as the ticks would run them; their number.
    static int typeAll() {
        int batches = 0;
        while (simulationState != 0 && batches < 10000) {
            runSimulationBatch();
            ++batches;
        }
        runCycles(200); // the emulation goes on: the routine takes the last character
        return batches;
    }

    static std::string typed() { return keysStored(); }
};

} // namespace

TEST_F(KeyboardSimulation, ALineEndingInCarriageReturnLineFeedIsTypedAndABlankAfterIt) {
    fakeHost.clipboard = "10 PRINT 1\r\n";
    simulateFromClipboard();
    EXPECT_EQ(simulationState, 1);
    // The carriage return ends the first batch, the line feed is dropped, the blank comes in the second.
    EXPECT_TRUE(runSimulationBatch());
    EXPECT_EQ(simulationState, 1);
    EXPECT_EQ(typeAll(), 1);
    EXPECT_EQ(typed(), "10 PRINT 1\r ");
    EXPECT_TRUE(simulationText.empty());
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(KeyboardSimulation, TextsAreTypedInTheMachinesCodes) {
    const struct {
        const char* text; // as the host gives it
        std::string typed;
    } cases[] = {
        {"é", {0x16, 0x42, 'e', ' '}},    // UTF-8
        {"\xE9", {0x16, 0x42, 'e', ' '}}, // code page 1252
        {"àâçèêëîïôöùû", "\x16\x41"
                         "a\x16\x43"
                         "a\x16\x4B"
                         "c\x16\x41"
                         "e\x16\x43"
                         "e\x16\x48"
                         "e"
                         "\x16\x43"
                         "i\x16\x48"
                         "i\x16\x43"
                         "o\x16\x48"
                         "o\x16\x41"
                         "u\x16\x43"
                         "u "},
        {"ÀÉ", "\xC0\xC9 "}, // capitals as they are
        {"A\nB", "A\rB "},   // a line feed alone ends a line
        {"A\tB\x01", "AB "}, // other control characters go
        {"€", "\x80 "},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 64; ++i)
            writeByte(typedAt + i, 0);
        cpu.X = typedAt;
        ASSERT_TRUE(loadSimulationText(c.text));
        typeAll();
        EXPECT_EQ(typed(), c.typed) << c.text;
    }
}

TEST_F(KeyboardSimulation, AZeroByteInAFileIsTypedAsABlank) {
    writeFile(pathOf("listing.txt"), {'A', 0, 'B', '\r', '\n'});
    simulationFile = pathOf("listing.txt");
    ASSERT_EQ(simulateFromFile(), TextLoad::loaded);
    typeAll();
    EXPECT_EQ(typed(), "A B\r ");
    // A file that cannot be read types nothing, and says nothing.
    simulationFile = pathOf("missing.txt");
    EXPECT_EQ(simulateFromFile(), TextLoad::unreadable);
    EXPECT_EQ(simulationState, 0);
    simulationFile = folder; // a folder is no text file
    EXPECT_EQ(simulateFromFile(), TextLoad::unreadable);
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(KeyboardSimulation, BatchesOfOneAndOf256Characters) {
    const std::string line(600, 'X');
    charactersPerBatch = 1;
    ASSERT_TRUE(loadSimulationText("AB\rC"));
    EXPECT_EQ(typeAll(), 5 + 1); // A, B, the return, C, the blank, then the end
    EXPECT_EQ(typed(), "AB\rC ");

    cpu.X = typedAt;
    charactersPerBatch = 256;
    ASSERT_TRUE(loadSimulationText(line));
    EXPECT_EQ(typeAll(), 3); // 256, 256, then 88, the blank and the end
    EXPECT_EQ(typed(), line + " ");
}

TEST_F(KeyboardSimulation, TypedCommandsReachTheServicesTheyCall) {
    ASSERT_TRUE(loadSimulationText("HI\n"));
    typeAll();
    // The printer writes its line out at the carriage return.
    EXPECT_EQ(readFile(pathOf("vexmir-printer.txt")), (std::vector<uint8_t>{'H', 'I', '\r'}));
}

TEST_F(KeyboardSimulation, APausedMachineOrAnOpenDebuggerTypesNothingUntilItRunsAgain) {
    ASSERT_TRUE(loadSimulationText("AB"));
    setPause(1);
    EXPECT_TRUE(runSimulationBatch());
    EXPECT_EQ(simulationState, 1);
    EXPECT_EQ(simulationPosition, 0u);
    setPause(0);
    debuggerWindowOpen = 1;
    const int pc = cpu.PC;
    EXPECT_TRUE(runSimulationBatch());
    EXPECT_EQ(cpu.PC, pc);
    EXPECT_EQ(simulationPosition, 0u);
    debuggerWindowOpen = 0;
    typeAll();
    EXPECT_EQ(typed(), "AB ");
}

TEST_F(KeyboardSimulation, AMachineThatNeverWaitsForAKeyStopsTheTypingWithABox) {
    cpu.PC = spinAddress;
    writeByte(typedAt, 0);
    ASSERT_TRUE(loadSimulationText("LIST\n"));
    EXPECT_FALSE(runSimulationBatch());
    EXPECT_EQ(simulationState, 0);
    EXPECT_TRUE(simulationText.empty());
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text,
              "The emulated program does not wait for keys: keyboard simulation stopped.");
    EXPECT_EQ(typed(), "");
}

// The limit counts the characters as typed, before the accent sequences, wherever the text comes from:
// a file of UTF-8 letters of two bytes each is as long as the same text from the clipboard. The box says
// how long the text is and the limit.
TEST_F(KeyboardSimulation, ATextTooLongIsRefusedWithABoxThatGivesItsLength) {
    std::string accented;
    for (size_t i = 0; i < maxSimulationBytes; ++i)
        accented += "\xC3\xA9"; // é, two bytes of UTF-8, one character typed
    const struct {
        const char* from;
        std::string text;
        TextLoad load;
        const char* said;
    } cases[] = {
        {"a text at the limit", accented, TextLoad::loaded, nullptr},
        {"a text past the limit", accented + "A", TextLoad::tooLong,
         "The text is too long for the keyboard simulation:\n1048577 characters, 1048576 at most."},
        {"a file too large to be read", std::string(size_t(maxSimulationFileBytes) + 1, 'A'),
         TextLoad::tooLong,
         "The text file is too long for the keyboard simulation:\n4194305 bytes, for 1048576 characters at "
         "most."},
    };
    for (const auto& c : cases) {
        fakeHost.boxes.clear();
        writeText(pathOf("text.txt"), c.text);
        simulationFile = pathOf("text.txt");
        EXPECT_EQ(simulateFromFile(), c.load) << c.from;
        if (c.said == nullptr) {
            EXPECT_TRUE(fakeHost.boxes.empty()) << c.from;
            EXPECT_EQ(simulationState, 1) << c.from;
            // The clipboard's text and --type count the same.
            EXPECT_TRUE(loadSimulationText(c.text)) << c.from;
            continue;
        }
        EXPECT_TRUE(simulationText.empty()) << c.from;
        EXPECT_EQ(simulationState, 0) << c.from;
        ASSERT_EQ(fakeHost.boxes.size(), 1u) << c.from;
        EXPECT_EQ(fakeHost.boxes[0].text, c.said) << c.from;
    }
    fakeHost.boxes.clear();
    EXPECT_FALSE(loadSimulationText(accented + "A"));
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, cases[1].said);
}

TEST_F(KeyboardSimulation, ANewTextReplacesTheOneBeingTypedFromItsStart) {
    charactersPerBatch = 1;
    ASSERT_TRUE(loadSimulationText("ABC"));
    runSimulationBatch();
    ASSERT_TRUE(loadSimulationText("XY"));
    typeAll();
    EXPECT_EQ(typed(), "AXY ");
}
