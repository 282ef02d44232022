/*
 * Turns the compiler's date text into a year.month.day version and builds the window title from
 * it. Length and blanks are checked first, so the fixed positions read afterwards lie inside the
 * text.
 */
#include "ui/version.h"

#include <cstdio>
#include <cstring>

namespace {

const char* const monthNames = "JanFebMarAprMayJunJulAugSepOctNovDec";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string versionString(const char* buildDate) {
    // "Mmm dd yyyy", the day padded with a blank.
    if (buildDate == nullptr || std::strlen(buildDate) != 11 || buildDate[3] != ' ' || buildDate[6] != ' ')
        return {};
    int month = 0;
    // "May" matches at offset 12, where m is 4, giving month 5; without a match month stays 0 and
    // is refused below.
    for (int m = 0; m < 12; ++m)
        if (std::strncmp(buildDate, monthNames + 3 * m, 3) == 0) month = m + 1;
    const char dayTens = buildDate[4] == ' ' ? '0' : buildDate[4];
    const char dayUnits = buildDate[5];
    const char* year = buildDate + 7;
    if (month == 0 || !isDigit(dayTens) || !isDigit(dayUnits)) return {};
    for (int i = 0; i < 4; ++i)
        if (!isDigit(year[i])) return {};
    char text[32]; // room for any int the compiler cannot rule out
    std::snprintf(text, sizeof text, "%.4s.%02i.%c%c", year, month, dayTens, dayUnits);
    return text;
}

std::string versionString() {
    // __DATE__ is the day this file was compiled, not the day of the link.
    return versionString(__DATE__);
}

std::string windowTitle() {
    return " VEXMIR " + versionString() + " - Emulation du MO5 qwerty";
}
