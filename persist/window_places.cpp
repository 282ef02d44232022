/*
 * Turns the map of window places into text and back, and carries that text between the global map
 * and a file in the start folder. Reading merges: a window the file names is overwritten, the
 * others keep their places.
 */
#include "persist/window_places.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "persist/media_slots.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"

std::map<std::string, WindowPlace> windowPlaces;

namespace {

// Far beyond any screen, and small enough that sums of them never overflow.
constexpr int farthest = 1 << 20;
constexpr size_t longestFile = 16384;

bool takeNumber(std::string_view& text, int& value, int lowest) {
    // from_chars skips no blanks itself, so those before the number are removed first.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value < lowest || value > farthest) return false;
    text.remove_prefix(size_t(end - text.data()));
    // The number must end at a blank or at the end of the line: "12x" fails here although
    // from_chars reads its 12.
    return text.empty() || text.front() == ' ';
}

// One line, "name x y width height maximised"; false when it is not that.
bool placeOfLine(std::string_view line, std::string& name, WindowPlace& place) {
    const size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string_view::npos) return false;
    name = std::string(line.substr(0, blank));
    line.remove_prefix(blank);
    int maximised = 0;
    // Each call removes its number from the line, so the order is that of the fields, and a sixth
    // number or a trailing blank leaves a rest that rejects the line.
    if (!takeNumber(line, place.x, -farthest) || !takeNumber(line, place.y, -farthest) ||
        !takeNumber(line, place.width, 1) || !takeNumber(line, place.height, 1) ||
        !takeNumber(line, maximised, 0) || maximised > 1 || !line.empty())
        return false;
    place.maximised = maximised == 1;
    return true;
}

} // namespace

std::string windowPlacesText(const std::map<std::string, WindowPlace>& places) {
    std::string text;
    for (const auto& [name, place] : places) {
        char line[160];
        // Only the numbers go through the fixed buffer; the name is joined outside it, so its
        // length cannot cut the line.
        std::snprintf(line, sizeof line, " %d %d %d %d %d\n", place.x, place.y, place.width, place.height,
                      place.maximised ? 1 : 0);
        text += name + line;
    }
    return text;
}

std::map<std::string, WindowPlace> windowPlacesOf(const std::string& text) {
    std::map<std::string, WindowPlace> places;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string name;
        WindowPlace place;
        // A failed parse may have filled name and place in part, so they are used only on true; of
        // two lines with one name, the later wins.
        if (placeOfLine(rest.substr(0, end), name, place)) places[name] = place;
        // The last line counts even without a newline: substr has then taken all that was left.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return places;
}

void readWindowPlaces() {
    std::vector<uint8_t> bytes;
    if (!readFileStart(startFolder + windowPlacesFileName, longestFile, bytes)) return;
    for (const auto& [name, place] : windowPlacesOf(std::string(bytes.begin(), bytes.end())))
        windowPlaces[name] = place;
}

bool writeWindowPlaces() {
    if (windowPlaces.empty()) return true;
    const std::string text = windowPlacesText(windowPlaces);
    return replaceFileContents(startFolder + windowPlacesFileName,
                               reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
