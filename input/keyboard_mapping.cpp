#include "input/keyboard_mapping.h"

#include <cerrno>
#include <cstdio>

#include "host/host.h"
#include "input/joysticks.h"
#include "input/key_map_file.h"
#include "input/key_matrix.h"
#include "persist/options.h"
#include "persist/replace_file.h"
#include "ui/message_table.h"

// The 58 keys in keyboard order, row by row from the top left. The default binding is by position: each
// MO5 key is driven by the host key in its place on a French keyboard, given by the code that place has
// on a US keyboard (host key codes name positions, see refineHostKey's callers). So the key a French
// keyboard calls A and a US one Q drives the MO5's Q, the French M (US ;) drives "@ ^", the French
// comma (US M) drives M, and the French ":" and "!" (US "." and "/") drive "/ ?" and ". >".
const Mo5Key mo5Keys[mo5KeyCount] = {
    {"STOP (INSTR)", 0x37, 0x09},  {"1 ! (GR$)", 0x2F, 0x31},
    {"2 \" (LEFT$)", 0x27, 0x32},  {"3 # (MID$)", 0x1F, 0x33},
    {"4 $ (RIGHT$)", 0x17, 0x34},  {"5 % (INPUT)", 0x0F, 0x35},
    {"6 & (INPEN)", 0x07, 0x36},   {"7 ' (PTRIG)", 0x06, 0x37},
    {"8 ( (STICK)", 0x0E, 0x38},   {"9 ) (STRIG)", 0x16, 0x39},
    {"0 ` (READ)", 0x1E, 0x30},    {"- = (DATA)", 0x26, 0xBD},
    {"+ ; (RESTORE)", 0x2E, 0xBB}, {"ACC (INKEY$)", 0x36, 0xA3},
    {"HAUT (CONT)", 0x31, 0x26},   {"CNT", 0x35, 0xA2},
    {"Q (RETURN)", 0x2D, 0x51},    {"W (FRE)", 0x25, 0x57},
    {"E (ELSE)", 0x1D, 0x45},      {"R (RUN)", 0x15, 0x52},
    {"T (TO)", 0x0D, 0x54},        {"Y (STEP)", 0x05, 0x59},
    {"U (DIM)", 0x04, 0x55},       {"I (IF)", 0x0C, 0x49},
    {"O (ON)", 0x14, 0x4F},        {"P (PSET)", 0x1C, 0x50},
    {"/ ? (PRINT)", 0x24, 0xBE},   {"* : (PLAY)", 0x2C, 0xDC},
    {"GAUCHE (TRON)", 0x29, 0x25}, {"DROITE (TROFF)", 0x19, 0x27},
    {"RAZ (CLS)", 0x33, 0x23},     {"ORIGINE (MERGE)", 0x11, 0x24},
    {"A (ATTRB)", 0x2B, 0x41},     {"S (SCREEN)", 0x23, 0x53},
    {"D (DELETE)", 0x1B, 0x44},    {"F (FOR)", 0x13, 0x46},
    {"G (GO)", 0x0B, 0x47},        {"H (SUB)", 0x03, 0x48},
    {"J (THEN)", 0x02, 0x4A},      {"K (RND)", 0x0A, 0x4B},
    {"L (LIST)", 0x12, 0x4C},      {"@ ^ (CLEAR)", 0x1A, 0xBA},
    {"ENTREE", 0x34, 0x0D},        {"BAS (SKIPF)", 0x21, 0x28},
    {"MAJUSCULE", 0x38, 0xA0},     {"Z (LOCATE)", 0x30, 0x5A},
    {"X (EXEC)", 0x28, 0x58},      {"C (CONSOLE)", 0x32, 0x43},
    {"V (LINE)", 0x2A, 0x56},      {"B (BOX)", 0x22, 0x42},
    {"N (NEXT)", 0x00, 0x4E},      {"M (MOTOR)", 0x08, 0x4D},
    {", < (PEEK)", 0x10, 0xBC},    {". > (POKE)", 0x18, 0xBF},
    {"BASIC", 0x39, 0xA1},         {"INS (LOAD)", 0x09, 0x2D},
    {"EFF (SAVE)", 0x01, 0x2E},    {"ESPACE (COLOR)", 0x20, 0x20},
};

const char* const keyboardMappingFile = "mo5qwerty.key";

namespace {

std::array<uint8_t, 256> defaultMap() {
    std::array<uint8_t, 256> map;
    map.fill(noMo5Key);
    for (int index = 0; index < mo5KeyCount; ++index)
        map[mo5Keys[index].defaultHostKey] = uint8_t(index);
    return map;
}

} // namespace

// In force from the start, so the keyboard works before the first hard reset too.
std::array<uint8_t, 256> defaultHostKeyMap = defaultMap();
std::array<uint8_t, 256> hostKeyMap = defaultHostKeyMap;

namespace {

constexpr int extendedKeyFlag = 1 << 24; // in a key message's key data
constexpr int extendedKeyName = 0x100;   // in the code passed to host.keyName
constexpr int rightShiftScanCode = 0x36; // the left one is 0x2A
constexpr int keypadFirst = 0x60, keypadLast = 0x6F;
constexpr int keypadOptionBit = 0x02; // "Emulates numeric keypad" in options.numericKeypad
constexpr int rowUnknownKeyName = 96;

// Keys whose plain scan code names their twin on the numeric keypad: page keys, End, Home, the arrows,
// Insert, Delete, keypad divide and Num Lock are named as the extended key.
bool namedAsExtendedKey(int code) {
    return (code >= 0x21 && code <= 0x28) || code == 0x2D || code == 0x2E || code == 0x6F || code == 0x90;
}

// Earlier versions of this program wrote the file in the codes of memory (US places). Over the keys
// whose codes the two differ in, such a file binds more of them as the built-in map does when read
// that way than when read in the files' codes; the files of other installations, and those written
// now, the other way round. A file that binds none of those keys as the built-in map does is read in
// the files' codes.
bool writtenInPlaceCodes(const KeyMap& bytes) {
    int asFileCodes = 0, asPlaceCodes = 0;
    for (int index = 0; index < mo5KeyCount; ++index) {
        const int place = mo5Keys[index].defaultHostKey;
        const int fileCode = fileCodeOfHostKey(place);
        if (fileCode == place) continue;
        asFileCodes += bytes[size_t(fileCode)] == index;
        asPlaceCodes += bytes[size_t(place)] == index;
    }
    return asPlaceCodes > asFileCodes;
}

} // namespace

void loadKeyboardMapping() {
    defaultHostKeyMap = defaultMap();
    hostKeyMap = defaultHostKeyMap;
    releaseAllKeys();
    // Anything but a regular file that reads (a FIFO, a folder) is no mapping either.
    KeyMap bytes;
    if (!readKeyMapFile(keyboardMappingFile, bytes)) return;
    hostKeyMap = writtenInPlaceCodes(bytes) ? bytes : mapOfFileBytes(bytes);
}

int refineHostKey(int virtualKey, int keyData) {
    const bool extended = (keyData & extendedKeyFlag) != 0;
    switch (virtualKey) {
    case 0x0D: return extended ? hostKeyKeypadEnter : hostKeyEnter;
    case 0x10: return ((keyData >> 16) & 0xFF) == rightShiftScanCode ? hostKeyRightShift : hostKeyLeftShift;
    case 0x11: return extended ? hostKeyRightControl : hostKeyLeftControl;
    default: return virtualKey;
    }
}

void applyHostKey(int code, int state) {
    if (code < 0 || code > 0xFF) return;
    // A key bound in the joystick key map drives its joystick action, and still goes on.
    joystickKey(code, state);
    if (code >= keypadFirst && code <= keypadLast && !(options.numericKeypad & keypadOptionBit)) return;
    const int index = hostKeyMap[code];
    if (index >= mo5KeyCount) return; // 255, or a byte from the file that names no key
    setMo5Key(mo5Keys[index].matrixCode, state);
}

std::string hostKeyName(int code) {
    std::string text = msg(rowUnknownKeyName);
    int named = code;
    if (code == hostKeyKeypadEnter)
        named = hostKeyEnter | extendedKeyName;
    else if (namedAsExtendedKey(code))
        named = code | extendedKeyName;
    const std::string hostName = host.keyName(named);
    if (!hostName.empty()) text = hostName;
    if (code == hostKeyLeftShift || code == hostKeyLeftControl) text += " GAUCHE";
    if (code == hostKeyRightControl) text += " DROITE";
    return text;
}

bool saveKeyboardMapping() {
    if (hostKeyMap == defaultHostKeyMap) return std::remove(keyboardMappingFile) == 0 || errno == ENOENT;
    const KeyMap bytes = fileBytesOfMap(hostKeyMap);
    return replaceFileContents(keyboardMappingFile, bytes.data(), bytes.size());
}
