#include "input/key_map_file.h"

#include <algorithm>
#include <vector>

#include "persist/regular_file.h"

namespace {

struct PlaceCodes {
    uint8_t us;     // the code of the place on a US keyboard: the host key code in memory
    uint8_t french; // the code of the same place on a French keyboard: the code of the files
};

// The places whose codes differ, by their US key: the French key there, and its code. The last pair
// is no key on either keyboard, which closes the exchange.
constexpr PlaceCodes differingPlaces[] = {
    {0x51, 0x41}, // Q: A
    {0x41, 0x51}, // A: Q
    {0x57, 0x5A}, // W: Z
    {0x5A, 0x57}, // Z: W
    {0xBD, 0xDB}, // -: )
    {0xDB, 0xDD}, // [: the circumflex
    {0xDD, 0xBA}, // ]: $
    {0xBA, 0x4D}, // ;: M
    {0xDE, 0xC0}, // ': ù
    {0xC0, 0xDE}, // `: ²
    {0x4D, 0xBC}, // M: ,
    {0xBC, 0xBE}, // ,: ;
    {0xBE, 0xBF}, // .: :
    {0xBF, 0xDF}, // /: !
    {0xDF, 0xBD}, // none on a US keyboard, none on a French one
};

struct Translation {
    uint8_t toFile[256];
    uint8_t fromFile[256];
};
constexpr Translation translation = [] {
    Translation t{};
    for (int code = 0; code < 256; ++code)
        t.toFile[code] = t.fromFile[code] = uint8_t(code);
    for (const PlaceCodes& place : differingPlaces) {
        t.toFile[place.us] = place.french;
        t.fromFile[place.french] = place.us;
    }
    return t;
}();
constexpr bool exchangesCodes() {
    for (int code = 0; code < 256; ++code)
        if (translation.fromFile[translation.toFile[code]] != code) return false;
    return true;
}
static_assert(exchangesCodes(), "each code of the files stands for one place, and each place has one");

} // namespace

bool readKeyMapFile(const char* name, KeyMap& bytes) {
    std::vector<uint8_t> read;
    if (!readFileStart(name, bytes.size(), read)) return false;
    bytes.fill(0xFF); // a short file leaves the rest unbound
    std::copy(read.begin(), read.end(), bytes.begin());
    return true;
}

int fileCodeOfHostKey(int code) {
    return translation.toFile[code & 0xFF];
}

int hostKeyOfFileCode(int fileCode) {
    return translation.fromFile[fileCode & 0xFF];
}

KeyMap mapOfFileBytes(const KeyMap& bytes) {
    KeyMap map;
    for (int fileCode = 0; fileCode < 256; ++fileCode)
        map[size_t(hostKeyOfFileCode(fileCode))] = bytes[size_t(fileCode)];
    return map;
}

KeyMap fileBytesOfMap(const KeyMap& map) {
    KeyMap bytes;
    for (int code = 0; code < 256; ++code)
        bytes[size_t(fileCodeOfHostKey(code))] = map[size_t(code)];
    return bytes;
}
