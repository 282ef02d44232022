#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../support/fake_host.h"
#include "../support/folder_test.h"
#include "../support/machine_state.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "persist/options.h"

namespace {

std::vector<int> namedCodes; // what hostKeyName asked the host for

std::string fakeKeyName(int code) {
    namedCodes.push_back(code);
    // Has to come before the test for 0x100 and up, which would otherwise name this code
    // "Extended".
    if (code == 0x10D) return "Num Enter";
    if (code == 0x41) return "A";
    if ((code & 0xFF) == 0x10 || (code & 0xFF) == 0x11) return (code & 0xFF) == 0x10 ? "Shift" : "Ctrl";
    if (code >= 0x100) return "Extended";
    return "";
}

// Files opened by bare name ("mo5qwerty.key") are in the test's own folder, the current directory.
class KeyboardMapping : public FolderTest {
  protected:
    KeyboardMapping() : FolderTest(asCurrentDirectory) {}
    void SetUp() override {
        FolderTest::SetUp();
        installFakeHost();
        resetMachineState();
        options.language = 1;
        namedCodes.clear();
        loadKeyboardMapping(); // no file here: the default map
    }

    // The matrix entries that differ from all released.
    static std::vector<int> pressedCodes() {
        std::vector<int> codes;
        for (int i = 0; i < 256; ++i)
            if (keyMatrix[i] != keyReleased) codes.push_back(i);
        return codes;
    }

    // Gives the first row with this label, or -1 when there is none, so a caller must check the
    // result before indexing mo5Keys with it.
    static int indexOfLabel(const std::string& label) {
        for (int i = 0; i < mo5KeyCount; ++i)
            if (label == mo5Keys[i].label) return i;
        return -1;
    }
};

} // namespace

TEST_F(KeyboardMapping, MatrixCodesArePermutationOf0To57) {
    std::set<int> codes;
    for (const Mo5Key& key : mo5Keys)
        codes.insert(key.matrixCode);
    // The set drops duplicates, so 58 distinct values with 0 the smallest and 57 the largest leave
    // no gap.
    ASSERT_EQ(codes.size(), 58u);
    EXPECT_EQ(*codes.begin(), 0);
    EXPECT_EQ(*codes.rbegin(), 57);
}

TEST_F(KeyboardMapping, DefaultMapBindsEachTableRowAndNothingElse) {
    int bound = 0;
    for (int code = 0; code < 256; ++code) {
        if (defaultHostKeyMap[code] == noMo5Key) continue;
        ++bound;
        // A row names a single default host key, so a second code bound to the same row fails
        // here; the count of 58 below then means 58 different rows.
        EXPECT_EQ(mo5Keys[defaultHostKeyMap[code]].defaultHostKey, code);
    }
    EXPECT_EQ(bound, 58);
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
}

TEST_F(KeyboardMapping, DefaultBindingsPressTheirMo5Key) {
    const struct {
        int hostKey;
        const char* label;
        int matrixCode;
    } cases[] = {
        // By position: the French A, Z, Q, W, M, comma, ";", ":", "!", ")" and "*" keys, by the codes
        // of those places on a US keyboard.
        {0x51, "Q (RETURN)", 0x2D},   {0x57, "W (FRE)", 0x25},     {0x41, "A (ATTRB)", 0x2B},
        {0x5A, "Z (LOCATE)", 0x30},   {0xBA, "@ ^ (CLEAR)", 0x1A}, {0x4D, "M (MOTOR)", 0x08},
        {0xBC, ", < (PEEK)", 0x10},   {0xBE, "/ ? (PRINT)", 0x24}, {0xBF, ". > (POKE)", 0x18},
        {0xBD, "- = (DATA)", 0x26},   {0xDC, "* : (PLAY)", 0x2C},  {0xBB, "+ ; (RESTORE)", 0x2E},
        {0xA0, "MAJUSCULE", 0x38},    {0xA1, "BASIC", 0x39},       {0xA2, "CNT", 0x35},
        {0xA3, "ACC (INKEY$)", 0x36}, {0x0D, "ENTREE", 0x34},      {0x09, "STOP (INSTR)", 0x37},
        {0x32, "2 \" (LEFT$)", 0x27}, {0x30, "0 ` (READ)", 0x1E},  {0x20, "ESPACE (COLOR)", 0x20},
    };
    for (const auto& c : cases) {
        const int index = indexOfLabel(c.label);
        ASSERT_GE(index, 0) << c.label;
        EXPECT_EQ(mo5Keys[index].matrixCode, c.matrixCode) << c.label;
        // For the first case, host code 0x51 leads to row 16, "Q (RETURN)", and so to entry 0x2D.
        // The one-element list checks that this entry is down and that no other is.
        applyHostKey(c.hostKey, keyPressed);
        EXPECT_EQ(pressedCodes(), std::vector<int>{c.matrixCode}) << c.label;
        applyHostKey(c.hostKey, keyReleased);
        EXPECT_TRUE(pressedCodes().empty()) << c.label;
    }
}

TEST_F(KeyboardMapping, UnmappedKeysChangeNothing) {
    setMo5Key(0x20, keyPressed); // a key already down stays down
    // The map has 256 entries, so -1, 256 and 1000 have no place in it and must not be used as an
    // index. The cast gives the braced list a single element type.
    for (int code :
         {0x70 /* F1 */, 0x1B /* Escape */, int(hostKeyKeypadEnter), 0x10, 0x11, 0x00, -1, 256, 1000}) {
        applyHostKey(code, keyPressed);
        EXPECT_EQ(pressedCodes(), std::vector<int>{0x20}) << code;
        applyHostKey(code, keyReleased);
        EXPECT_EQ(pressedCodes(), std::vector<int>{0x20}) << code;
    }
}

TEST_F(KeyboardMapping, RefiningTellsPairedKeysApart) {
    // Bit 24 of the key data marks an extended key, and bits 16 to 23 hold the scan code. Enter
    // and Control are told apart by bit 24, Shift by its scan code (0x2A left, 0x36 right)
    // whatever bit 24 says. Other keys, such as 0x41, come back unchanged even with the bit set.
    const int extended = 1 << 24;
    const struct {
        int virtualKey, keyData, code;
    } cases[] = {
        {0x0D, 0x1C << 16, hostKeyEnter},
        {0x0D, (0x1C << 16) | extended, hostKeyKeypadEnter},
        {0x10, 0x2A << 16, hostKeyLeftShift},
        {0x10, 0x36 << 16, hostKeyRightShift},
        {0x10, (0x36 << 16) | extended, hostKeyRightShift},
        {0x11, 0x1D << 16, hostKeyLeftControl},
        {0x11, (0x1D << 16) | extended, hostKeyRightControl},
        {0x41, (0x1E << 16) | extended, 0x41},
        {0x64, 0x4B << 16, 0x64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refineHostKey(c.virtualKey, c.keyData), c.code)
            << std::hex << c.virtualKey << " " << c.keyData;
}

TEST_F(KeyboardMapping, KeypadKeysNeedTheKeypadOption) {
    std::vector<uint8_t> map(defaultHostKeyMap.begin(), defaultHostKeyMap.end());
    map[0x64] = 1; // keypad 4 drives "1 ! (GR$)"
    map[0x6F] = 2; // keypad divide drives "2 \" (LEFT$)"
    writeFile(keyboardMappingFile, map);
    loadKeyboardMapping();
    for (int option : {0, 1}) { // bit 1 clear: the keypad is not the keyboard's
        options.numericKeypad = option;
        applyHostKey(0x64, keyPressed);
        applyHostKey(0x6F, keyPressed);
        EXPECT_TRUE(pressedCodes().empty()) << option;
    }
    // 2 sets bit 1, so keypad 4 now reaches row 1, matrix entry 0x2F.
    options.numericKeypad = 2;
    applyHostKey(0x64, keyPressed);
    EXPECT_EQ(pressedCodes(), std::vector<int>{0x2F});
    // Released first, or 0x2F would still stand in the next list beside 0x27.
    applyHostKey(0x64, keyReleased);
    applyHostKey(0x6F, keyPressed);
    EXPECT_EQ(pressedCodes(), std::vector<int>{0x27});
}

TEST_F(KeyboardMapping, ShortFileLeavesTheRestUnbound) {
    // Sixteen bytes cover host codes 0x00 to 0x0F and nothing above.
    std::vector<uint8_t> map(16, noMo5Key);
    map[0x09] = 57; // Tab now types a space
    writeFile(keyboardMappingFile, map);
    setMo5Key(0x10, keyPressed);
    loadKeyboardMapping();
    EXPECT_TRUE(pressedCodes().empty()); // loading releases every key
    EXPECT_EQ(hostKeyMap[0x09], 57);
    for (int code = 16; code < 256; ++code)
        EXPECT_EQ(hostKeyMap[code], noMo5Key) << code;
    // 0x41 has a default binding but lies past the end of the file: nothing may happen, as the
    // missing part is not filled in from the default map.
    applyHostKey(0x41, keyPressed);
    EXPECT_TRUE(pressedCodes().empty());
    applyHostKey(0x09, keyPressed);
    EXPECT_EQ(pressedCodes(), std::vector<int>{0x20});
    EXPECT_EQ(defaultHostKeyMap[0x09], 0); // the default is untouched
}

TEST_F(KeyboardMapping, LongFileUsesItsFirst256Bytes) {
    std::vector<uint8_t> map(300, 7);
    writeFile(keyboardMappingFile, map);
    loadKeyboardMapping();
    // The default map does not hold 7 everywhere, so this also shows that the file was used and
    // not refused for its length.
    EXPECT_TRUE(std::all_of(hostKeyMap.begin(), hostKeyMap.end(), [](uint8_t b) { return b == 7; }));
}

TEST_F(KeyboardMapping, BytesNamingNoKeyAreIgnored) {
    std::vector<uint8_t> map(256, noMo5Key);
    // Rows run from 0 to 57: 58 is the first byte past the table, and 57, given to 0x44, the last
    // that names a key.
    map[0x41] = 58;
    map[0x42] = 200;
    map[0x43] = 254;
    map[0x44] = 57;
    writeFile(keyboardMappingFile, map);
    loadKeyboardMapping();
    for (int code : {0x41, 0x42, 0x43}) {
        applyHostKey(code, keyPressed);
        EXPECT_TRUE(pressedCodes().empty()) << code;
    }
    applyHostKey(0x44, keyPressed);
    EXPECT_EQ(pressedCodes(), std::vector<int>{0x20});
}

// The default host key of each MO5 key as the files of every installation give it: the Windows code of
// the key in that place on a French keyboard, by key index.
// clang-format off
constexpr uint8_t tableCodes[mo5KeyCount] = {
    0x09, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0xDB, 0xBB, 0xA3, 0x26, 0xA2,
    0x41, 0x5A, 0x45, 0x52, 0x54, 0x59, 0x55, 0x49, 0x4F, 0x50, 0xBF, 0xDC, 0x25, 0x27, 0x23, 0x24,
    0x51, 0x53, 0x44, 0x46, 0x47, 0x48, 0x4A, 0x4B, 0x4C, 0x4D, 0x0D, 0x28, 0xA0, 0x57, 0x58, 0x43,
    0x56, 0x42, 0x4E, 0xBC, 0xBE, 0xDF, 0xA1, 0x2D, 0x2E, 0x20,
};
// clang-format on

// A file of the default map in those codes, with Tab typing a space as well.
std::vector<uint8_t> tableFileWithTabAsSpace() {
    std::vector<uint8_t> file(256, noMo5Key);
    for (int index = 0; index < mo5KeyCount; ++index)
        file[tableCodes[index]] = uint8_t(index);
    file[0x09] = 57;
    return file;
}

TEST_F(KeyboardMapping, FilesHoldTheCodesOfTheKeyTableAndBindByPlace) {
    const std::vector<uint8_t> file = tableFileWithTabAsSpace();
    writeFile(keyboardMappingFile, file);
    loadKeyboardMapping();
    std::array<uint8_t, 256> expected = defaultHostKeyMap;
    expected[0x09] = 57;
    EXPECT_EQ(hostKeyMap, expected) << "the built-in map but for Tab";
    // The places a French keyboard calls A, Z, Q, W, M, "," and "!" drive Q, W, A, Z, "@ ^", M, ". >".
    const struct {
        int place; // the host key code of the place (its US key)
        const char* label;
    } places[] = {{0x51, "Q (RETURN)"},  {0x57, "W (FRE)"},    {0x41, "A (ATTRB)"},     {0x5A, "Z (LOCATE)"},
                  {0xBA, "@ ^ (CLEAR)"}, {0x4D, "M (MOTOR)"},  {0xBF, ". > (POKE)"},    {0xBD, "- = (DATA)"},
                  {0xBE, "/ ? (PRINT)"}, {0xBC, ", < (PEEK)"}, {0x09, "ESPACE (COLOR)"}};
    for (const auto& p : places) {
        applyHostKey(p.place, keyPressed);
        EXPECT_EQ(pressedCodes(), std::vector<int>{mo5Keys[indexOfLabel(p.label)].matrixCode}) << p.label;
        applyHostKey(p.place, keyReleased);
    }
    // Written back, the file holds the same codes.
    hostKeyMap[0x70] = 0; // F1 types STOP too
    ASSERT_TRUE(saveKeyboardMapping());
    std::vector<uint8_t> written = file;
    written[0x70] = 0;
    EXPECT_EQ(readFile(keyboardMappingFile), written);
}

TEST_F(KeyboardMapping, AFileAnEarlierVersionWroteInUsPlacesIsReadAsItWasMeant) {
    // Earlier versions wrote the map as it stands in memory, the US codes of each place.
    std::vector<uint8_t> earlier(defaultHostKeyMap.begin(), defaultHostKeyMap.end());
    earlier[0x09] = 57;
    earlier[0x41] = 0; // and one of the exchanged keys changed: the US A (French Q) types STOP
    writeFile(keyboardMappingFile, earlier);
    loadKeyboardMapping();
    EXPECT_EQ(std::vector<uint8_t>(hostKeyMap.begin(), hostKeyMap.end()), earlier);
    applyHostKey(0x51, keyPressed);
    EXPECT_EQ(pressedCodes(), std::vector<int>{0x2D}) << "the French A still drives Q";
    applyHostKey(0x51, keyReleased);
    // The next save writes it in the codes of the files.
    ASSERT_TRUE(saveKeyboardMapping());
    std::vector<uint8_t> rewritten = tableFileWithTabAsSpace();
    rewritten[0x51] = 0;
    EXPECT_EQ(readFile(keyboardMappingFile), rewritten);
    loadKeyboardMapping();
    EXPECT_EQ(std::vector<uint8_t>(hostKeyMap.begin(), hostKeyMap.end()), earlier);
}

TEST_F(KeyboardMapping, WhatIsNoRegularFileKeepsTheDefaultWithoutWaiting) {
    std::filesystem::create_directory(keyboardMappingFile);
    // A directory gives no bytes to read; taken for an empty file, it would leave every key
    // unbound instead of keeping the default.
    loadKeyboardMapping();
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
    std::filesystem::remove(keyboardMappingFile);
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // here does.
    ASSERT_EQ(mkfifo(keyboardMappingFile, 0666), 0);
    alarm(10); // a blocked open ends the test here
    loadKeyboardMapping();
    alarm(0);
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
}

TEST_F(KeyboardMapping, KeyNamesComeFromTheHostWithTheExtendedKeyRules) {
    host.keyName = fakeKeyName;
    EXPECT_EQ(hostKeyName(0x41), "A");
    EXPECT_EQ(hostKeyName(hostKeyKeypadEnter), "Num Enter");
    EXPECT_EQ(hostKeyName(0x70), "unknown key text"); // the host has no name for it
    for (int code : {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x2D, 0x2E, 0x6F, 0x90})
        EXPECT_EQ(hostKeyName(code), "Extended") << std::hex << code;
    // One question per name, in the order of the calls above. Keypad Enter is asked for as 0x10D,
    // and the keys of the loop with 0x100 added, so 0x21 becomes 0x121; 0x41 and 0x70 go as they
    // are.
    const std::vector<int> asked = {0x41,  0x10D, 0x70,  0x121, 0x122, 0x123, 0x124, 0x125,
                                    0x126, 0x127, 0x128, 0x12D, 0x12E, 0x16F, 0x190};
    EXPECT_EQ(namedCodes, asked);
    namedCodes.clear();
    EXPECT_EQ(hostKeyName(0x20), "unknown key text");
    // 0x20 and 0x29 stand just outside the range 0x21 to 0x28 and must be asked for without the
    // added 0x100.
    EXPECT_EQ(hostKeyName(0x29), "unknown key text");
    EXPECT_EQ(namedCodes, (std::vector<int>{0x20, 0x29}));
}

TEST_F(KeyboardMapping, LeftAndRightKeysGetFrenchSuffixesInEveryLanguage) {
    host.keyName = [](int) { return std::string("Key"); };
    for (int language : {0, 1, 2}) {
        options.language = language;
        EXPECT_EQ(hostKeyName(hostKeyLeftShift), "Key GAUCHE");
        EXPECT_EQ(hostKeyName(hostKeyLeftControl), "Key GAUCHE");
        EXPECT_EQ(hostKeyName(hostKeyRightControl), "Key DROITE");
        // Right Shift is the exception: its name gets no suffix.
        EXPECT_EQ(hostKeyName(hostKeyRightShift), "Key");
    }
    options.language = 0;
    host.keyName = [](int) { return std::string(); };
    // The suffix is added after the fallback text has replaced the empty name, and language 0 has
    // that text in French.
    EXPECT_EQ(hostKeyName(hostKeyLeftShift), "nom de touche inconnu GAUCHE");
}
