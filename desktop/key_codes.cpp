#include "desktop/key_codes.h"

#include <QKeySequence>
#include <QString>

#include "desktop/x11_keyboard.h"
#include "ui/message_table.h"

namespace {

constexpr int rowRightShift = 254;

struct KeyCode {
    int qtKey;
    int virtualKey;
};

// Keys off the keypad (and keypad keys whose Windows code does not depend on the keypad, such as the
// arrows with Num Lock off). Shifted symbols are listed with the key that types them on a US keyboard,
// so that a key pressed with Shift held is still the same key.
constexpr KeyCode mainKeys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},
    {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},
    {Qt::Key_AltGr, 0x12},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},
    {Qt::Key_ScrollLock, 0x91},
    // The digit row and its shifted symbols.
    {Qt::Key_0, 0x30},
    {Qt::Key_ParenRight, 0x30},
    {Qt::Key_1, 0x31},
    {Qt::Key_Exclam, 0x31},
    {Qt::Key_2, 0x32},
    {Qt::Key_At, 0x32},
    {Qt::Key_3, 0x33},
    {Qt::Key_NumberSign, 0x33},
    {Qt::Key_4, 0x34},
    {Qt::Key_Dollar, 0x34},
    {Qt::Key_5, 0x35},
    {Qt::Key_Percent, 0x35},
    {Qt::Key_6, 0x36},
    {Qt::Key_AsciiCircum, 0x36},
    {Qt::Key_7, 0x37},
    {Qt::Key_Ampersand, 0x37},
    {Qt::Key_8, 0x38},
    {Qt::Key_Asterisk, 0x38},
    {Qt::Key_9, 0x39},
    {Qt::Key_ParenLeft, 0x39},
    // The punctuation keys (the Windows OEM codes of a US keyboard).
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
};

// Keys that have a code of their own when they come from the numeric keypad.
constexpr KeyCode keypadKeys[] = {
    {Qt::Key_0, 0x60},     {Qt::Key_1, 0x61},      {Qt::Key_2, 0x62},        {Qt::Key_3, 0x63},
    {Qt::Key_4, 0x64},     {Qt::Key_5, 0x65},      {Qt::Key_6, 0x66},        {Qt::Key_7, 0x67},
    {Qt::Key_8, 0x68},     {Qt::Key_9, 0x69},      {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},
    {Qt::Key_Minus, 0x6D}, {Qt::Key_Period, 0x6E}, {Qt::Key_Comma, 0x6E},    {Qt::Key_Slash, 0x6F},
};

constexpr int extendedFlag = 1 << 24;
constexpr int extendedName = 0x100;

// A key of a 105-key keyboard by its X key code (the Linux input code plus 8): the code the key has on a
// US layout, its Windows scan code, whether Windows marks it extended, and for the keypad keys that
// double as movement keys the code they give with Num Lock off.
struct KeyPosition {
    uint8_t xKeyCode;
    uint8_t virtualKey;
    uint8_t scanCode;
    bool extended;
    uint8_t withoutNumLock;
};

// The keys whose scan code is their Linux input code, and the extended ones, which are not.
constexpr KeyPosition plain(uint8_t xKeyCode, uint8_t virtualKey, uint8_t withoutNumLock = 0) {
    return {xKeyCode, virtualKey, uint8_t(xKeyCode - 8), false, withoutNumLock};
}
constexpr KeyPosition extended(uint8_t xKeyCode, uint8_t virtualKey, uint8_t scanCode) {
    return {xKeyCode, virtualKey, scanCode, true, 0};
}

// clang-format off
constexpr KeyPosition keyPositions[] = {
    plain(9, 0x1B), // Escape
    // The digit row: 1 .. 0, then the two keys after it (- and = on a US keyboard), Backspace.
    plain(10, 0x31), plain(11, 0x32), plain(12, 0x33), plain(13, 0x34), plain(14, 0x35), plain(15, 0x36),
    plain(16, 0x37), plain(17, 0x38), plain(18, 0x39), plain(19, 0x30), plain(20, 0xBD), plain(21, 0xBB),
    plain(22, 0x08),
    // Tab, Q .. P, [ ], Enter.
    plain(23, 0x09), plain(24, 0x51), plain(25, 0x57), plain(26, 0x45), plain(27, 0x52), plain(28, 0x54),
    plain(29, 0x59), plain(30, 0x55), plain(31, 0x49), plain(32, 0x4F), plain(33, 0x50), plain(34, 0xDB),
    plain(35, 0xDD), plain(36, 0x0D),
    // Left Control, A .. L, ; ' and the key left of 1 (`).
    plain(37, 0x11), plain(38, 0x41), plain(39, 0x53), plain(40, 0x44), plain(41, 0x46), plain(42, 0x47),
    plain(43, 0x48), plain(44, 0x4A), plain(45, 0x4B), plain(46, 0x4C), plain(47, 0xBA), plain(48, 0xDE),
    plain(49, 0xC0),
    // Left Shift, the key beside Enter (\ on a US keyboard, * on a French one), Z .. M, , . /, right
    // Shift.
    plain(50, 0x10), plain(51, 0xDC), plain(52, 0x5A), plain(53, 0x58), plain(54, 0x43), plain(55, 0x56),
    plain(56, 0x42), plain(57, 0x4E), plain(58, 0x4D), plain(59, 0xBC), plain(60, 0xBE), plain(61, 0xBF),
    plain(62, 0x10),
    // Keypad *, left Alt, Space, Caps Lock, F1 .. F10, Num Lock, Scroll Lock.
    plain(63, 0x6A), plain(64, 0x12), plain(65, 0x20), plain(66, 0x14),
    plain(67, 0x70), plain(68, 0x71), plain(69, 0x72), plain(70, 0x73), plain(71, 0x74), plain(72, 0x75),
    plain(73, 0x76), plain(74, 0x77), plain(75, 0x78), plain(76, 0x79),
    extended(77, 0x90, 0x45), plain(78, 0x91),
    // The keypad: 7 8 9 -, 4 5 6 +, 1 2 3, 0 and the decimal key, with their codes without Num Lock.
    plain(79, 0x67, 0x24), plain(80, 0x68, 0x26), plain(81, 0x69, 0x21), plain(82, 0x6D),
    plain(83, 0x64, 0x25), plain(84, 0x65, 0x0C), plain(85, 0x66, 0x27), plain(86, 0x6B),
    plain(87, 0x61, 0x23), plain(88, 0x62, 0x28), plain(89, 0x63, 0x22),
    plain(90, 0x60, 0x2D), plain(91, 0x6E, 0x2E),
    // The key left of Z on an ISO keyboard (< > on a French one), F11, F12.
    plain(94, 0xE2), plain(95, 0x7A), plain(96, 0x7B),
    // Keypad Enter, right Control, keypad /, Print Screen, right Alt (AltGr).
    extended(104, 0x0D, 0x1C), extended(105, 0x11, 0x1D), extended(106, 0x6F, 0x35),
    extended(107, 0x2C, 0x37), extended(108, 0x12, 0x38),
    // Home, Up, Page Up, Left, Right, End, Down, Page Down, Insert, Delete.
    extended(110, 0x24, 0x47), extended(111, 0x26, 0x48), extended(112, 0x21, 0x49),
    extended(113, 0x25, 0x4B), extended(114, 0x27, 0x4D), extended(115, 0x23, 0x4F),
    extended(116, 0x28, 0x50), extended(117, 0x22, 0x51), extended(118, 0x2D, 0x52),
    extended(119, 0x2E, 0x53),
    // Pause, the two Windows keys, Menu.
    plain(127, 0x13), extended(133, 0x5B, 0x5B), extended(134, 0x5C, 0x5C), extended(135, 0x5D, 0x5D),
};
// clang-format on

const KeyPosition* positionOf(quint32 xKeyCode) {
    for (const KeyPosition& position : keyPositions)
        if (position.xKeyCode == xKeyCode) return &position;
    return nullptr;
}

// The keys that type a character of the layout: the digit row, the three letter rows and their
// punctuation, the ISO key left of Z. Their names are those characters.
bool typesCharacter(quint32 xKeyCode) {
    return (xKeyCode >= 10 && xKeyCode <= 21) || (xKeyCode >= 24 && xKeyCode <= 35) ||
           (xKeyCode >= 38 && xKeyCode <= 49) || (xKeyCode >= 51 && xKeyCode <= 61) || xKeyCode == 94;
}

const KeyPosition* characterKeyOf(int virtualKey) {
    for (const KeyPosition& position : keyPositions)
        if (position.virtualKey == virtualKey && typesCharacter(position.xKeyCode)) return &position;
    return nullptr;
}

// A keypad key types its digit (or decimal separator) while Num Lock is on; otherwise Qt reports the
// movement key it doubles as.
bool typesKeypadDigit(int qtKey) {
    return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma;
}

template <size_t n> int lookUp(const KeyCode (&table)[n], int qtKey) {
    for (const KeyCode& entry : table)
        if (entry.qtKey == qtKey) return entry.virtualKey;
    return 0;
}

// The first Qt key of a table that gives a code, for naming it.
template <size_t n> int qtKeyOf(const KeyCode (&table)[n], int virtualKey) {
    for (const KeyCode& entry : table)
        if (entry.virtualKey == virtualKey) return entry.qtKey;
    return 0;
}

std::string nameOf(QKeyCombination key) {
    return QKeySequence(key).toString(QKeySequence::NativeText).toStdString();
}

// An event without a scan code, by the symbol it carries.
WindowsKey windowsKeyOfSymbol(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = lookUp(keypadKeys, qtKey)) return {code, 0};
    }
    const int code = lookUp(mainKeys, qtKey);
    if (qtKey == Qt::Key_Enter) return {code, extendedFlag}; // Qt gives Key_Enter for the keypad's Enter only
    if (code == 0 && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return {0x41 + (qtKey - Qt::Key_A), 0};
    if (code == 0 && qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return {0x70 + (qtKey - Qt::Key_F1), 0};
    return {code, 0};
}

// The name of a key that types a character: that character in the layout in force, as a capital;
// without a layout to ask, the US one.
std::string characterKeyName(const KeyPosition& position) {
    const char32_t character = layoutCharacter(position.xKeyCode);
    if (character != 0) return QString::fromUcs4(&character, 1).toUpper().toStdString();
    const int code = position.virtualKey;
    if (code >= 0x30 && code <= 0x39) return std::string(1, char(code));
    if (code >= 0x41 && code <= 0x5A) return std::string(1, char(code));
    if (const int mainKey = qtKeyOf(mainKeys, code)) return nameOf(Qt::Key(mainKey));
    return {};
}

} // namespace

WindowsKey windowsKeyAt(quint32 xKeyCode, bool keypadDigits) {
    const KeyPosition* position = positionOf(xKeyCode);
    if (position == nullptr) return {0, 0};
    const bool movementKey = position->withoutNumLock != 0 && !keypadDigits;
    const int code = movementKey ? position->withoutNumLock : position->virtualKey;
    return {code, position->scanCode << 16 | (position->extended ? extendedFlag : 0)};
}

WindowsKey windowsKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    if (positionOf(nativeScanCode) == nullptr) return windowsKeyOfSymbol(qtKey, modifiers);
    return windowsKeyAt(nativeScanCode, typesKeypadDigit(qtKey));
}

std::string windowsKeyName(int virtualKey) {
    const bool extended = (virtualKey & extendedName) != 0;
    const int code = virtualKey & 0xFF;
    switch (code) {
    case 0x0D: return extended ? nameOf(Qt::KeypadModifier | Qt::Key_Enter) : nameOf(Qt::Key_Return);
    case 0x10: return nameOf(Qt::Key_Shift);
    case 0xA0: return nameOf(Qt::Key_Shift);
    case 0xA1: return msg(rowRightShift); // Qt has one name for both Shift keys
    case 0x11: return nameOf(Qt::Key_Control);
    case 0xA2: return nameOf(Qt::Key_Control);
    case 0xA3: return nameOf(Qt::Key_Control);
    default: break;
    }
    if (const KeyPosition* position = characterKeyOf(code); position != nullptr && !extended)
        return characterKeyName(*position);
    if (code >= 0x70 && code <= 0x87) return nameOf(Qt::Key(Qt::Key_F1 + (code - 0x70)));
    // The page keys, End, Home and the arrows without bit 8 are their keypad twins (Num Lock off).
    if (code >= 0x21 && code <= 0x28 && !extended)
        return nameOf(Qt::KeypadModifier | Qt::Key(qtKeyOf(mainKeys, code)));
    if (const int keypadKey = qtKeyOf(keypadKeys, code))
        return nameOf(Qt::KeypadModifier | Qt::Key(keypadKey));
    if (const int mainKey = qtKeyOf(mainKeys, code)) return nameOf(Qt::Key(mainKey));
    return {};
}
