/*
 * Converts text between code page 1252 and UTF-8. Outgoing bytes are mapped to Unicode characters
 * and encoded one by one; incoming UTF-8 goes through a strict decoder, shared by the conversion
 * and the validity check, and then a reverse lookup in the same table.
 */
#include "ui/code_page.h"

namespace {

// Bytes 0x80..0x9F; every other byte is the Unicode character of the same number.
constexpr char32_t upperControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The euro sign, 0x20AC, is split into 2, 0x02 and 0x2C and comes out as E2 82 AC.
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `at`; returns its length and sets `c`, or returns 0 when it is malformed.
int decodeUtf8(std::string_view text, size_t at, char32_t& c) {
    // The cast matters where char is signed: 0xE9 would otherwise be negative and miss the lead
    // byte ranges.
    const auto byte = [&](size_t i) { return uint8_t(text[i]); };
    const uint8_t lead = byte(at);
    int length;
    char32_t lowest;
    if (lead < 0x80) {
        c = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, c = lead & 0x07;
    } else {
        return 0; // a continuation byte, an overlong lead (C0, C1) or past U+10FFFF
    }
    // A sequence cut off by the end of the text is malformed; checking here keeps the loop below
    // from reading past the view.
    if (at + length > text.size()) return 0;
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + i);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    // The lead byte alone does not exclude these: E0 80 80 gives 0, below 0x800; ED A0 80 gives
    // the surrogate D800; F4 90 80 80 gives 0x110000.
    if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return length;
}

} // namespace

char32_t cp1252ToUnicode(uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return upperControlRange[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char32_t character) {
    // Characters 0x80..0x9F must go through the table: U+0081 is found there and gives 0x81, but
    // U+0080 is absent and gives -1, because byte 0x80 is the euro sign.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) return int(character);
    for (int i = 0; i < 32; ++i)
        if (upperControlRange[i] == character) return 0x80 + i;
    return -1;
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    appendCp1252AsUtf8(out, bytes);
    return out;
}

void appendCp1252AsUtf8(std::string& out, std::string_view bytes) {
    for (char b : bytes)
        appendUtf8(out, cp1252ToUnicode(uint8_t(b)));
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t c = 0;
        const int length = decodeUtf8(text, at, c);
        if (length == 0) {
            out += '?';
            // Advances one byte only, so decoding resumes at the next possible lead. A lone E2 82
            // at the end therefore becomes two question marks.
            ++at;
            continue;
        }
        const int byte = unicodeToCp1252(c);
        out += byte < 0 ? '?' : char(byte);
        at += length;
    }
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size();) {
        char32_t c = 0;
        const int length = decodeUtf8(bytes, at, c);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string textToCp1252(std::string_view text) {
    // The bytes C3 A9 are valid UTF-8 and become E9; a lone E9 is not, and is returned as it
    // stands. Plain ASCII comes out the same either way.
    if (isValidUtf8(text)) return utf8ToCp1252(text);
    return std::string(text);
}
