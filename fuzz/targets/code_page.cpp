// The code-page conversions every text crosses between the host (UTF-8) and the machine (code page
// 1252), held to what their callers rely on: every byte of the code page survives a trip through
// UTF-8, what is converted to UTF-8 is valid UTF-8, a text of unknown encoding is taken as UTF-8 exactly
// when it is valid UTF-8, and no conversion to the code page makes a text longer.
// Input: the text.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/support.h"
#include "ui/code_page.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "code page: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string utf8 = cp1252ToUtf8(text);
    if (!isValidUtf8(utf8)) fail("code page 1252 made invalid UTF-8");
    if (utf8ToCp1252(utf8) != text) fail("a code page 1252 text changed through UTF-8");
    std::string appended = "x";
    appendCp1252AsUtf8(appended, text);
    if (appended != "x" + utf8) fail("the appended conversion differs");
    const bool valid = isValidUtf8(text);
    const std::string cp1252 = utf8ToCp1252(text);
    if (cp1252.size() > text.size()) fail("a conversion to the code page made the text longer");
    if (textToCp1252(text) != (valid ? cp1252 : std::string(text)))
        fail("a text of unknown encoding misread");
    if (valid && cp1252.find('?') == std::string::npos && cp1252ToUtf8(cp1252) != text)
        fail("a UTF-8 text the code page holds whole changed through it");
    return 0;
}

std::vector<FuzzSeed> fuzzSeeds() {
    const auto seed = [](const char* name, const std::string& text) {
        return FuzzSeed{name, FuzzBytes(text.begin(), text.end())};
    };
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    return {
        seed("accents-utf8", "\xC3\xA9l\xC3\xA8ve \xE2\x82\xAC \xC5\x93"),
        seed("every-byte", everyByte),
        seed("malformed", "\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82"),
        seed("emoji", "\xF0\x9F\x98\x80 ok"),
    };
}
