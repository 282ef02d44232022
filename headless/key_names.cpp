/*
 * Turns the text given for a key into a matrix code by scanning mo5Keys: text starting with 0x
 * goes through the strict number reader, anything else is compared with the first word of each
 * label, and the first match wins.
 */
#include "headless/key_names.h"

#include <cctype>
#include <cstring>

#include "headless/numbers.h"
#include "input/keyboard_mapping.h"

namespace {

bool sameLetters(const std::string& a, const char* b, size_t length) {
    if (a.size() != length) return false;
    for (size_t i = 0; i < length; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int keyByMatrixCode(const std::string& text) {
    int64_t code = 0;
    // Four characters hold "0x" and two digits, so "0x034" is refused although its value is in
    // range.
    if (text.size() > 4 || !parseWholeNumber(text, 0, 0xFF, code)) return -1;
    for (const Mo5Key& key : mo5Keys)
        if (key.matrixCode == code) return key.matrixCode;
    return -1;
}

} // namespace

int mo5KeyByName(const std::string& name) {
    if (name.size() > 2 && name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) return keyByMatrixCode(name);
    for (const Mo5Key& key : mo5Keys) {
        const char* space = std::strchr(key.label, ' ');
        const size_t firstWord = space ? size_t(space - key.label) : std::strlen(key.label);
        if (sameLetters(name, key.label, firstWord)) return key.matrixCode;
    }
    return -1;
}
