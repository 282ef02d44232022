// Three small MO5 programs written as public ones are (tests/data/programs: they reach the monitor only
// through SWI calls and the monitor page), run end to end by the runner on the built-in firmware, their
// pictures and sound checked: one printing with PUTC and reading keys with GETC, one playing notes, one
// cartridge.

#include <algorithm>
#include <string>
#include <vector>

#include "firmware_fixture.h"
#include "tests/support/k7_builder.h"

namespace {

const std::string programs = std::string(VEXMIR_TEST_DATA) + "/programs/";

class PublicPrograms : public FirmwareRunTest {
  protected:
    // A tape holding the program NAME.bin as a machine-code file loaded and started at 0x3000.
    void tapeOf(const std::string& name) {
        const K7Bytes code = readFile(programs + name + ".bin");
        ASSERT_FALSE(code.empty()) << name;
        K7Bytes tape;
        appendMo5File(tape, name, "BIN", mo5MachineCodeFile, mo5BinaryMode,
                      mo5MachineCode(0x3000, code, 0x3000));
        writeFile(pathOf(name + ".k7"), tape);
    }
};

Steps boot() {
    return {"--option", "screenshotFormat=1", "--frames", "30"};
}

TEST_F(PublicPrograms, KeysPrintsWithPutcAndReadsKeysWithGetc) {
    tapeOf("keys");
    // Keys pressed on the keyboard (the frame interrupt scans them) and a text typed by the keyboard
    // simulation, which hands its characters to GETC itself.
    ASSERT_EQ(run(Steps{"--tape", "keys.k7"} + boot() + typing("LOAD\n") + Steps{"--frames", "20"} +
                  typing("Ab") + Steps{"--type", "?"} + Steps{"--frames", "5", "--screenshot", "typed.bmp"} +
                  typing("\n") + Steps{"--frames", "20", "--screenshot", "end.bmp"}),
              0)
        << said;
    expectReferencePicture(pathOf("typed.bmp"), "program-keys.bmp");
    // ENTREE ends it: "Bye." and the line editor's prompt again, under the same boxes.
    const Picture typed = readShot("typed.bmp"), end = readShot("end.bmp");
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 40; ++column)
            ASSERT_EQ(cellPixels(end, column, row), cellPixels(typed, column, row)) << column << ", " << row;
    expectReferencePicture(pathOf("end.bmp"), "program-keys-end.bmp");
}

TEST_F(PublicPrograms, NotesPlaysTheScaleWithNote) {
    tapeOf("notes");
    ASSERT_EQ(run(Steps{"--tape", "notes.k7"} + boot() + typing("LOAD") + Steps{"--audio", "notes.wav"} +
                  typing("\n") + Steps{"--frames", "140", "--screenshot", "notes.bmp"}),
              0)
        << said;
    expectReferencePicture(pathOf("notes.bmp"), "program-notes.bmp");
    // The sound: where the output leaves silence, once a period; the notes are the runs of those.
    const std::vector<uint8_t> samples = wavSamples(readFile(pathOf("notes.wav")));
    ASSERT_GT(samples.size(), 44100u);
    const int silence = samples.back();
    std::vector<std::vector<size_t>> notes;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] != silence || samples[i] == silence) continue;
        if (notes.empty() || i - notes.back().back() > 150) notes.push_back({});
        notes.back().push_back(i);
    }
    notes.erase(std::remove_if(notes.begin(), notes.end(), [](const auto& n) { return n.size() < 10; }),
                notes.end()); // the clicks of the keys
    const double scale[] = {261.63, 293.66, 329.63, 349.23, 392.00, 440.00, 493.88, 523.25};
    ASSERT_EQ(notes.size(), 8u);
    for (size_t k = 0; k < 8; ++k) {
        const std::vector<size_t>& n = notes[k];
        const double seconds = double(n.back() - n.front()) / 22050;
        const double hertz = double(n.size() - 1) / seconds;
        EXPECT_NEAR(hertz, scale[k], scale[k] * 0.01) << k;
        EXPECT_NEAR(seconds, 0.25, 0.01) << k; // an eighth note at tempo 5
        if (k == 0) continue;
        // One after the other, with only the drawing of the note's bar between them.
        const double gap = double(n.front() - notes[k - 1].back()) / 22050;
        EXPECT_GT(gap, 0.0) << k;
        EXPECT_LT(gap, 0.1) << k;
    }
}

TEST_F(PublicPrograms, TheCartridgeStartsMovesItsStarAndStartsAgainAtReset) {
    writeFile(pathOf("game.rom"), readFile(programs + "cartridge.bin"));
    ASSERT_EQ(run(Steps{"--cartridge",  "game.rom",
                        "--option",     "screenshotFormat=1",
                        "--frames",     "120",
                        "--screenshot", "start.bmp",
                        "--joystick",   "0:RIGHT:press",
                        "--frames",     "30",
                        "--joystick",   "0:RIGHT:release",
                        "--joystick",   "0:UP:press",
                        "--frames",     "12",
                        "--joystick",   "0:UP:release",
                        "--frames",     "5",
                        "--screenshot", "moved.bmp",
                        "--dump",       "2202:2203:star.bin",
                        "--reset",      "--frames",
                        "120",          "--screenshot",
                        "again.bmp"}),
              0)
        << said;
    expectReferencePicture(pathOf("start.bmp"), "program-cartridge.bmp");
    expectReferencePicture(pathOf("moved.bmp"), "program-cartridge-moved.bmp");
    // Six steps right (one every 5 frames), two up, from column 20, row 12.
    EXPECT_EQ(readFile(pathOf("star.bin")), (std::vector<uint8_t>{26, 10}));
    // The reset button: the same start again, its seconds counted from 0.
    EXPECT_TRUE(readFile(pathOf("again.bmp")) == readFile(pathOf("start.bmp")));
}

} // namespace
