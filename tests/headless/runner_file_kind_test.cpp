// Files given to the runner as a medium or a snapshot that are plainly something else: the run stops
// before its steps with status 2 and a line that says what the file is.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner_fixture.h"

namespace {

// Copies by the string's own length, so zero bytes inside the text are kept.
std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

TEST_F(RunnerTest, AFileOfAnotherKindIsRefusedForWhatItIs) {
    // The length 16 is needed because the literal holds zero bytes: without it the string would
    // end after 5 characters, at the first \x00, and the WAVE mark would be lost.
    std::vector<uint8_t> wav = bytesOf(std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16));
    wav.resize(200, 0x80);
    writeFile(pathOf("song.k7"), wav);
    // The same bytes serve as tape and as snapshot, so the two refusals differ only by the option
    // that names the file.
    writeFile(pathOf("song.mrx"), wav);
    writeFile(pathOf("photo.fd"), {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13});
    writeText(pathOf("notes.rom"), "Cartridge notes\nto read first\n");
    // A JPEG start marker (FF D8), then an APP0 segment (FF E0) of length 0x10 tagged JFIF.
    writeFile(pathOf("photo.sd"), {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0});
    const struct {
        std::vector<std::string> arguments;
        const char* said;
    } cases[] = {
        {{"--tape", "song.k7"},
         "the tape file \"song.k7\" is refused: this is a WAV sound file, not a K7 tape image."},
        {{"--disk", "photo.fd"},
         "the disk file \"photo.fd\" is refused: this is a PNG picture, not a floppy disk image."},
        {{"--cartridge", "notes.rom"},
         "the cartridge file \"notes.rom\" is refused: this is a text file, not a cartridge image."},
        {{"--sd", "photo.sd"},
         "the SD card file \"photo.sd\" is refused: this is a JPEG picture, not an SD card image."},
        {{"--load-snapshot", "song.mrx"},
         "cannot load the snapshot \"song.mrx\": This is a WAV sound file, not a snapshot file."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // The dump is the probe: d.bin appears only if the steps were reached.
        arguments.insert(arguments.end(), {"--frames", "1", "--dump", "0:F:d.bin"});
        const RunResult r = run(arguments);
        EXPECT_EQ(r.status, 2) << c.said;
        // Stops here on empty output, since back() on an empty list is undefined.
        ASSERT_FALSE(r.errLines().empty()) << c.said;
        // Only the last line is compared, so other lines may come before the refusal.
        EXPECT_NE(r.errLines().back().find(c.said), std::string::npos) << r.err;
        EXPECT_FALSE(exists(pathOf("d.bin"))) << c.said << ": a step ran";
    }
    EXPECT_EQ(readFile(pathOf("song.k7")), wav) << "the file is left as it was";
}

} // namespace
