/*
 * Turns what tests want typed into runner arguments, launches the runner, and decodes the bitmaps
 * and recordings it leaves in the test folder. Screen reading takes two runs: one types a known
 * alphabet, from whose screenshot glyphAtlas maps cell pictures to characters; screenLines then
 * looks up the cells of later screenshots in that map. The decoders report bad input by an empty
 * result, so callers check the width or size before using pixels or samples.
 */
#include "firmware_fixture.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "tests/support/launch_runner.h"

namespace {

const std::string referenceFolder = VEXMIR_TEST_DATA;

// Little-endian whatever the host. There is no bounds check: the caller must know that at + 3 lies
// inside the file.
uint32_t le32(const std::vector<uint8_t>& f, size_t at) {
    return uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 | uint32_t(f[at + 3]) << 24;
}

std::vector<std::string> pressAndRelease(const std::string& key) {
    return {"--press", key, "--frames", "2", "--release", key, "--frames", "2"};
}

} // namespace

void expectReferencePicture(const std::string& shotPath, const std::string& name) {
    const std::string reference = referenceFolder + "/" + name;
    const char* regenerate = std::getenv("VEXMIR_REGENERATE");
    if (regenerate && std::string(regenerate) == "1") {
        std::error_code failed;
        // Copying beside the reference and renaming only on success leaves the old reference whole
        // if the copy fails. The comparison below then runs against the rewritten file.
        std::filesystem::copy_file(shotPath, reference + ".new",
                                   std::filesystem::copy_options::overwrite_existing, failed);
        if (!failed) std::filesystem::rename(reference + ".new", reference, failed);
        ASSERT_FALSE(failed) << "cannot rewrite " << reference << ": " << failed.message();
        std::printf("rewrote %s\n", reference.c_str());
    }
    const Picture shot = readPicture(shotPath), expected = readPicture(reference);
    ASSERT_GT(expected.width, 0) << reference << " is missing; VEXMIR_REGENERATE=1 writes it";
    ASSERT_EQ(shot.width, expected.width);
    ASSERT_EQ(shot.height, expected.height);
    // Counts every differing pixel, but keeps the position of the first only, scanning row by row
    // from the top.
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (shot.at(x, y) != expected.at(x, y) && differing++ == 0) firstX = x, firstY = y;
    EXPECT_EQ(differing, 0) << "first difference at (" << firstX << ", " << firstY
                            << "); VEXMIR_REGENERATE=1 rewrites " << reference;
}

// The samples of an 8-bit mono WAV file at 22050 Hz; empty when it is not one.
std::vector<uint8_t> wavSamples(const std::vector<uint8_t>& file) {
    if (file.size() < 12 || std::string(file.begin(), file.begin() + 4) != "RIFF") return {};
    bool format = false;
    for (size_t at = 12; at + 8 <= file.size();) {
        const std::string id(file.begin() + long(at), file.begin() + long(at) + 4);
        const size_t size = le32(file, at + 4);
        if (at + 8 + size > file.size()) return {};
        // The size test comes first because the fields read here reach 16 bytes into the chunk
        // body. A data chunk met before a valid format chunk is skipped.
        if (id == "fmt ")
            format = size >= 16 && file[at + 10] == 1 && le32(file, at + 12) == 22050 && file[at + 22] == 8;
        if (id == "data" && format)
            return std::vector<uint8_t>(file.begin() + long(at) + 8, file.begin() + long(at + 8 + size));
        // Chunks are padded to an even length, the pad byte not being counted in the size: a
        // 5-byte body advances by 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

// The left operand must already be a vector, since a bare braced list cannot be an operand.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Picture::at does not check its range, so the screenshot must have its full size. Column 39 ends
// at x = 327, row 24 at y = 207.
std::vector<uint32_t> cellPixels(const Picture& picture, int column, int row) {
    std::vector<uint32_t> cell;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            cell.push_back(picture.at(8 + column * 8 + x, 8 + row * 8 + y));
    return cell;
}

int FirmwareRunTest::run(const std::vector<std::string>& arguments) {
    const RunResult result = launchRunner(VEXMIR_RUN, folder, arguments);
    said = result.err;
    return result.status;
}

Picture readPicture(const std::string& path) {
    const std::vector<uint8_t> file = readFileBytes(path);
    Picture picture;
    // The length test guards the header reads below; a refused file gives width 0.
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || file[28] != 32) return picture;
    const size_t offset = le32(file, 10);
    const int width = int(le32(file, 18));
    const int height = int(int32_t(le32(file, 22)));
    const int rows = height < 0 ? -height : height;
    if (width <= 0 || file.size() < offset + size_t(width) * size_t(rows) * 4) return picture;
    picture.width = width;
    picture.height = rows;
    for (int y = 0; y < rows; ++y) {
        // With height 216, the top row y = 0 is stored as row 215.
        const int stored = height < 0 ? y : rows - 1 - y; // bottom-up unless the height is negative
        for (int x = 0; x < width; ++x)
            picture.pixels.push_back(le32(file, offset + (size_t(stored) * size_t(width) + size_t(x)) * 4) &
                                     0xFFFFFF);
    }
    return picture;
}

std::vector<std::string> typing(const std::string& text) {
    // The second character of each two-character key cap, and the key that carries it.
    static const std::map<char, std::string> shifted = {
        {'!', "1"},  {'"', "2"}, {'#', "3"}, {'$', "4"}, {'%', "5"}, {'&', "6"},
        {'\'', "7"}, {'(', "8"}, {')', "9"}, {'`', "0"}, {'=', "-"}, {';', "+"},
        {'?', "/"},  {':', "*"}, {'^', "@"}, {'<', ","}, {'>', "."}};
    std::vector<std::string> steps;
    for (const char c : text) {
        std::string key(1, c);
        bool withShift = false;
        if (c == '\n') {
            key = "ENTREE";
        } else if (c == ' ') {
            key = "ESPACE";
        } else if (std::islower(static_cast<unsigned char>(c))) {
            key = std::string(1, char(std::toupper(static_cast<unsigned char>(c))));
            withShift = true;
        } else if (shifted.count(c)) {
            key = shifted.at(c);
            withShift = true;
        }
        // MAJUSCULE encloses the key's whole press and release: 'a' presses MAJUSCULE, types A,
        // then releases MAJUSCULE.
        if (withShift) steps = steps + std::vector<std::string>{"--press", "MAJUSCULE"};
        steps = steps + pressAndRelease(key);
        if (withShift) steps = steps + std::vector<std::string>{"--release", "MAJUSCULE"};
    }
    return steps;
}

// The order matters: glyphAtlas finds each character by its index here.
const std::string atlasCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,:-()>'\"";

std::vector<std::string> glyphAtlasSteps(const std::string& shot) {
    return std::vector<std::string>{"--frames", "30"} + typing(atlasCharacters) +
           std::vector<std::string>{"--frames", "5", "--screenshot", shot};
}

GlyphAtlas glyphAtlas(const Picture& shot) {
    GlyphAtlas atlas;
    const std::vector<uint32_t> blank = cellPixels(shot, 39, 24);
    atlas[blank] = ' ';
    for (size_t i = 0; i < atlasCharacters.size(); ++i) {
        // Index 0 is at column 2 of row 15; index 38, 'm', gives cell 40, column 0 of row 16.
        const int cell = 2 + int(i); // after the prompt on the first prompt row, wrapping at 40 columns
        atlas[cellPixels(shot, cell % 40, 15 + cell / 40)] = atlasCharacters[i];
    }
    return atlas;
}

std::vector<std::string> screenLines(const Picture& shot, const GlyphAtlas& atlas) {
    std::vector<std::string> lines;
    for (int row = 0; row < 25; ++row) {
        std::string line;
        for (int column = 0; column < 40; ++column) {
            const auto found = atlas.find(cellPixels(shot, column, row));
            line += found == atlas.end() ? '?' : found->second;
        }
        // On an all-blank row the search returns npos, and npos + 1 wraps to 0, so the whole line
        // is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    return lines;
}
