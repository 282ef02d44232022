#pragma once
// Runs the built vexmir-run on the built-in firmware, in a fresh folder of its own with a home and a
// data folder there (so that no MO5 system ROM of this machine's user is found), and reads back the
// pictures, dumps and recordings it wrote.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/folder_test.h"

// Command-line arguments of the runner.
using Steps = std::vector<std::string>;

// A screenshot: pixels 0x00RRGGBB, rows from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A 32-bit bitmap as the runner saves it; empty when it is not one.
Picture readPicture(const std::string& path);

// The 8 x 8 cell of the text screen at column `column` and row `row` of a 336 x 216 screenshot
// (MO5 pixels, with the 8-pixel border around them).
std::vector<uint32_t> cellPixels(const Picture& picture, int column, int row);

// The folder is the current directory while the test runs: its files are named by bare name.
class FirmwareRunTest : public FolderTest {
  protected:
    FirmwareRunTest() : FolderTest(asCurrentDirectory) {}

    // Starts the runner with these arguments in the folder; returns its exit status and keeps what it
    // said on standard error in `said`.
    int run(const std::vector<std::string>& arguments);
    Picture readShot(const std::string& name) const { return readPicture(pathOf(name)); }

    std::string said;
};

// Runner steps that type `text` on the MO5 keyboard: every character of a key cap, the second one of
// a cap and a lower-case letter with MAJUSCULE held, '\n' as ENTREE. Each key is held for two frames
// and then released for two.
std::vector<std::string> typing(const std::string& text);

// The cell pictures of known characters, to read the text screen back.
using GlyphAtlas = std::map<std::vector<uint32_t>, char>;
// The characters the tests read back, typed at the prompt by glyphAtlasSteps.
extern const std::string atlasCharacters;
// Steps that type atlasCharacters at the first prompt and save the picture as `shot`.
std::vector<std::string> glyphAtlasSteps(const std::string& shot);
// The atlas from that picture; a blank cell reads as a blank.
GlyphAtlas glyphAtlas(const Picture& shot);
// The 25 rows of the screen as text, unknown cells as '?', trailing blanks removed.
std::vector<std::string> screenLines(const Picture& shot, const GlyphAtlas& atlas);
// Compares a screenshot with the reference picture `name` in tests/data. With VEXMIR_REGENERATE=1 in
// the environment the reference is rewritten from the screenshot first (look at it before committing).
void expectReferencePicture(const std::string& shotPath, const std::string& name);
// The samples of an 8-bit mono WAV file at 22050 Hz, as the runner records; empty when it is not one.
std::vector<uint8_t> wavSamples(const std::vector<uint8_t>& file);
// The steps of `a` followed by those of `b`.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b);
