/*
 * Reads numbers with from_chars and accepts them only when the whole text is consumed; addresses
 * and ranges go to the ui parsers once texts holding a space or tab are turned away.
 */
#include "headless/numbers.h"

#include <charconv>

#include "ui/breakpoints.h"
#include "ui/symbols.h"

namespace {

bool hasBlank(const std::string& text) {
    return text.find_first_of(" \t") != std::string::npos;
}

} // namespace

bool parseWholeNumber(const std::string& text, int64_t lowest, int64_t highest, int64_t& number) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    // Unsigned, so that no sign is taken; from_chars takes no blank either.
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (first == last || error != std::errc() || end != last) return false;
    // The INT64_MAX test must come first: a larger value would turn negative in the cast and could
    // pass a negative lowest. On any failure number keeps its old value.
    if (value > uint64_t(INT64_MAX) || int64_t(value) < lowest || int64_t(value) > highest) return false;
    number = int64_t(value);
    return true;
}

bool parseOptionAddress(const std::string& text, int& address) {
    return !hasBlank(text) && parseTypedAddress(text, address);
}

bool parseOptionRange(const std::string& text, int& first, int& last) {
    return !hasBlank(text) && parseRangeText(text, first, last);
}
