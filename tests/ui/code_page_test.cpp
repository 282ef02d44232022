#include <gtest/gtest.h>

#include <string>

#include "ui/code_page.h"

namespace {

// Code page 1252 from 0x80 to 0x9F, as UTF-8; the five bytes it leaves undefined are the C1 controls.
const char* const upperControlRange[32] = {
    "€",      "\u0081", "‚", "ƒ", "„", "…",      "†", "‡",      // 80..87
    "ˆ",      "‰",      "Š", "‹", "Œ", "\u008D", "Ž", "\u008F", // 88..8F
    "\u0090", "‘",      "’", "“", "”", "•",      "–", "—",      // 90..97
    "˜",      "™",      "š", "›", "œ", "\u009D", "ž", "Ÿ",      // 98..9F
};

std::string byte(int b) {
    return std::string(1, char(b));
}

} // namespace

TEST(CodePage, UpperControlRangeBothWays) {
    for (int b = 0x80; b <= 0x9F; ++b) {
        const std::string utf8 = upperControlRange[b - 0x80];
        EXPECT_EQ(cp1252ToUtf8(byte(b)), utf8) << std::hex << b;
        EXPECT_EQ(utf8ToCp1252(utf8), byte(b)) << std::hex << b;
    }
}

TEST(CodePage, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_TRUE(isValidUtf8(utf8));
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    EXPECT_EQ(cp1252ToUtf8(byte(0xA4)), "¤");
    EXPECT_EQ(cp1252ToUtf8(byte(0xE9)), "é");
    EXPECT_EQ(cp1252ToUtf8(byte(0xFF)), "ÿ");
    EXPECT_EQ(cp1252ToUtf8("MO5"), "MO5");
}

TEST(CodePage, CharactersTheCodePageLacksBecomeQuestionMarks) {
    EXPECT_EQ(utf8ToCp1252("a\u0100b"), "a?b");       // Ā
    EXPECT_EQ(utf8ToCp1252("\u20AC\u4E2D"), "\x80?"); // € then a CJK character
    EXPECT_EQ(utf8ToCp1252("\U0001F600!"), "?!");     // outside the basic plane
    EXPECT_EQ(unicodeToCp1252(0x2122), 0x99);
    EXPECT_EQ(unicodeToCp1252(0x0100), -1);
    EXPECT_EQ(cp1252ToUnicode(0x80), char32_t(0x20AC));
}

TEST(CodePage, MalformedUtf8IsRecognised) {
    const char* const malformed[] = {
        "\xC0\x80",         // overlong NUL
        "\xE0\x80\xAF",     // overlong slash
        "\xED\xA0\x80",     // surrogate
        "\xF4\x90\x80\x80", // past U+10FFFF
        "\xF5\x80\x80\x80", // impossible lead byte
        "\x80",             // lone continuation
        "caf\xE9",          // code page 1252 text
        "\xE2\x82",         // cut short
    };
    for (const char* text : malformed) {
        EXPECT_FALSE(isValidUtf8(text)) << text;
        EXPECT_EQ(utf8ToCp1252(text).find_first_not_of("?cfa"), std::string::npos) << text;
    }
    EXPECT_TRUE(isValidUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    EXPECT_TRUE(isValidUtf8(""));
}

TEST(CodePage, TextOfUnknownEncodingIsReadAsUtf8WhenItCanBe) {
    EXPECT_EQ(textToCp1252("caf\xC3\xA9"), "caf\xE9");           // UTF-8
    EXPECT_EQ(textToCp1252("caf\xE9 \x80"), "caf\xE9 \x80");     // already code page 1252
    EXPECT_EQ(textToCp1252("d\xC3\xA9j\xE0"), "d\xC3\xA9j\xE0"); // not UTF-8 as a whole: taken as it is
    EXPECT_EQ(textToCp1252("plain\r\n"), "plain\r\n");
}
