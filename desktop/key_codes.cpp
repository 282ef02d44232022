#include "desktop/key_codes.h"

#include <QKeySequence>

namespace {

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
constexpr int leftShiftScanCode = 0x2A, rightShiftScanCode = 0x36; // Windows scan codes
constexpr int extendedName = 0x100;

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

} // namespace

WindowsKey windowsKeyOf(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
    if (modifiers & Qt::KeypadModifier) {
        if (const int code = lookUp(keypadKeys, qtKey)) return {code, 0};
    }
    const int code = lookUp(mainKeys, qtKey);
    switch (qtKey) {
    case Qt::Key_Enter: return {code, extendedFlag}; // Qt gives Key_Enter for the keypad's Enter only
    case Qt::Key_Shift:
        return {code, (nativeScanCode == scanRightShift ? rightShiftScanCode : leftShiftScanCode) << 16};
    case Qt::Key_Control: return {code, nativeScanCode == scanRightControl ? extendedFlag : 0};
    default: break;
    }
    if (code == 0 && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return {0x41 + (qtKey - Qt::Key_A), 0};
    if (code == 0 && qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return {0x70 + (qtKey - Qt::Key_F1), 0};
    return {code, 0};
}

std::string windowsKeyName(int virtualKey) {
    const bool extended = (virtualKey & extendedName) != 0;
    const int code = virtualKey & 0xFF;
    switch (code) {
    case 0x0D: return extended ? nameOf(Qt::KeypadModifier | Qt::Key_Enter) : nameOf(Qt::Key_Return);
    case 0x10: return nameOf(Qt::Key_Shift);
    case 0xA0: return nameOf(Qt::Key_Shift);
    case 0xA1: return "Right " + nameOf(Qt::Key_Shift);
    case 0x11: return nameOf(Qt::Key_Control);
    case 0xA2: return nameOf(Qt::Key_Control);
    case 0xA3: return nameOf(Qt::Key_Control);
    default: break;
    }
    if (code >= 0x41 && code <= 0x5A) return std::string(1, char(code));
    if (code >= 0x70 && code <= 0x87) return nameOf(Qt::Key(Qt::Key_F1 + (code - 0x70)));
    // The page keys, End, Home and the arrows without bit 8 are their keypad twins (Num Lock off).
    if (code >= 0x21 && code <= 0x28 && !extended)
        return nameOf(Qt::KeypadModifier | Qt::Key(qtKeyOf(mainKeys, code)));
    if (const int keypadKey = qtKeyOf(keypadKeys, code))
        return nameOf(Qt::KeypadModifier | Qt::Key(keypadKey));
    if (const int mainKey = qtKeyOf(mainKeys, code)) return nameOf(Qt::Key(mainKey));
    return {};
}
