// The program of the media opened starts by itself: on a system image standing for the MO5's own ROM
// (keyStoringRom), the command typed for a tape is read back from memory, character for character;
// cartridges and disks get nothing typed.

#include <string>
#include <vector>

#include "cpu/memory_map.h"
#include "input/keyboard_simulation.h"
#include "machine/firmware.h"
#include "machine/memory.h"
#include "machine/run_loop.h"
#include "machine_fixture.h"
#include "persist/options.h"
#include "tests/support/k7_builder.h"
#include "ui/autostart.h"
#include "ui/main_services.h"
#include "ui/media_files.h"
#include "ui/message_table.h"

namespace {

constexpr int rowDiskNeedsController = 427, rowCartridgeRunsInstead = 428;

class Autostart : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        const std::vector<uint8_t> rom = keyStoringRom();
        ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
        options.language = 1;
        setPause(0);
    }

    // A tape file in the folder whose first file is of `fileType`; another file follows it.
    void writeTape(const std::string& name, int fileType) {
        K7Bytes tape;
        appendMo5File(tape, "FIRST", "XXX", fileType, mo5BinaryMode, K7Bytes(30, 0x20));
        appendMo5File(tape, "NEXT", "BIN", mo5MachineCodeFile, mo5BinaryMode,
                      mo5MachineCode(0x3000, {0x39}, 0));
        writeFile(pathOf(name), tape);
    }

    // The batches the timer would run, then what the routine stored.
    static std::string typed() {
        for (int batches = 0; simulationState != 0 && batches < 100; ++batches)
            runSimulationBatch();
        runCycles(200); // the routine takes the last character
        return keysStored();
    }
};

} // namespace

TEST_F(Autostart, ATapesCommandIsTheOneForItsFirstFile) {
    const struct {
        int fileType;
        const char* typed; // what reaches the machine, and nothing after it
    } cases[] = {
        {mo5BasicFile, "RUN\"\"\r"},
        {mo5MachineCodeFile, "LOADM\"\",,R\r"},
        {mo5DataFile, ""}, // nothing runs a data file
    };
    for (const auto& c : cases) {
        writeTape("game.k7", c.fileType);
        ASSERT_EQ(openMediaFiles({"game.k7"}, true), 1);
        EXPECT_EQ(typed(), c.typed) << c.fileType;
    }
    // A tape that holds no file header, and a start that was not asked for, type nothing.
    writeFile(pathOf("noise.k7"), K7Bytes(500, 0x55));
    openMediaFiles({"noise.k7"}, true);
    EXPECT_EQ(typed(), "");
    writeTape("game.k7", mo5BasicFile);
    openMediaFiles({"game.k7"});
    EXPECT_EQ(simulationState, 0);
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(Autostart, TheBuiltInFirmwareHasItsOwnCommandForEveryProgram) {
    for (const int fileType : {mo5BasicFile, mo5MachineCodeFile})
        EXPECT_EQ(tapeStartCommand(fileType, true), "LOAD\r") << fileType;
    EXPECT_EQ(tapeStartCommand(mo5DataFile, true), "");
    EXPECT_EQ(tapeStartCommand(-1, true), "");
}

TEST_F(Autostart, ACartridgeStartsByItselfAndKeepsATapesCommandFromItsProgram) {
    writeTape("game.k7", mo5BasicFile);
    writeFile(pathOf("cart.rom"), std::vector<uint8_t>(4096, 0x12));
    // Opened together, the cartridge's program runs: nothing is typed, nothing told.
    openMediaFiles({"game.k7", "cart.rom"}, true);
    EXPECT_EQ(typed(), "");
    EXPECT_TRUE(fakeHost.boxes.empty());
    // A tape opened while the cartridge stays: the command would go to the cartridge's program.
    openMediaFiles({"game.k7"}, true);
    EXPECT_EQ(typed(), "");
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, msg(rowCartridgeRunsInstead));
}

TEST_F(Autostart, ADiskBootsAtTheResetAndWithoutAControllerTheUserIsTold) {
    writeFile(pathOf("disk.fd"), std::vector<uint8_t>(327680, 0xE5));
    options.controller = 0;
    openMediaFiles({"disk.fd"}, true);
    EXPECT_EQ(simulationState, 0);
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, msg(rowDiskNeedsController));
    // With a controller the reset boots it; nothing to type or tell (its missing ROM aside).
    fakeHost.boxes.clear();
    options.controller = 3;
    openMediaFiles({"disk.fd"}, true);
    EXPECT_EQ(simulationState, 0);
    for (const RecordedBox& box : fakeHost.boxes)
        EXPECT_NE(box.text, msg(rowDiskNeedsController));
}

TEST_F(Autostart, ASnapshotBringsItsOwnRunningMachine) {
    const ProgramStart start = programStartFor({.snapshot = true, .tape = true});
    EXPECT_EQ(start.command, "");
    EXPECT_EQ(start.tellRow, 0);
}
