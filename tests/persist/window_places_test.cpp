/*
 * Checks how window places go to their file and come back, through the global windowPlaces that
 * the write and read calls share. The tests cover a round trip with the exact text, bad lines
 * among good ones, and the cases of no places and no file.
 */
#include <gtest/gtest.h>

#include <string>

#include "persist/media_slots.h"
#include "persist/window_places.h"
#include "persist_fixture.h"

namespace {

class WindowPlacesFile : public PersistTest {};

bool samePlace(const WindowPlace& a, const WindowPlace& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.maximised == b.maximised;
}

TEST_F(WindowPlacesFile, PlacesAreWrittenALineAWindowAndReadBack) {
    windowPlaces = {{"VEXMIR", {-20, 40, 676, 477, true}}, {"vexmirdevices", {700, 0, 524, 645, false}}};
    ASSERT_TRUE(writeWindowPlaces());
    const std::vector<uint8_t> file = readFile(pathOf(windowPlacesFileName));
    // Each line holds name, x, y, width, height and maximised as 1 or 0, and the last line ends
    // with a newline too.
    EXPECT_EQ(std::string(file.begin(), file.end()),
              "VEXMIR -20 40 676 477 1\nvexmirdevices 700 0 524 645 0\n");
    const auto written = windowPlaces;
    windowPlaces.clear();
    readWindowPlaces();
    // The size is checked first because operator[] below would add a missing name with an empty
    // place.
    ASSERT_EQ(windowPlaces.size(), 2u);
    EXPECT_TRUE(samePlace(windowPlaces["VEXMIR"], written.at("VEXMIR")));
    EXPECT_TRUE(samePlace(windowPlaces["vexmirdevices"], written.at("vexmirdevices")));
}

TEST_F(WindowPlacesFile, ALineNotOfTheFormIsSkippedAndTheOthersAreTaken) {
    const char* lines[] = {
        "vexmirhelp 10 20 30",               // a number missing
        "vexmirhelp 10 20 30 40 0 7",        // one too many
        "vexmirhelp 10 20 0 40 0",           // no width
        "vexmirhelp 10 20 30 -40 0",         // a negative height
        "vexmirhelp 10 20 30 40 2",          // maximised is 0 or 1
        "vexmirhelp 10 20 30 40 x",          // not a number
        "vexmirhelp 99999999999 20 30 40 0", // beyond any screen
        " 10 20 30 40 0",                    // no name
        "vexmirhelp",                        // nothing else
    };
    for (const char* line : lines) {
        // The bad line sits between two good ones, so stopping at it would lose keyboardpicture,
        // whose line also has no final newline.
        const auto places =
            windowPlacesOf(std::string("VEXMIR 1 2 3 4 0\n") + line + "\nkeyboardpicture 5 6 7 8 0");
        EXPECT_EQ(places.count("vexmirhelp"), 0u) << line;
        EXPECT_EQ(places.count("VEXMIR"), 1u) << line;
        EXPECT_EQ(places.count("keyboardpicture"), 1u) << line;
    }
}

TEST_F(WindowPlacesFile, NoFileIsWrittenWhileNoPlaceIsKnownAndAMissingFileChangesNothing) {
    ASSERT_TRUE(writeWindowPlaces());
    EXPECT_TRUE(entries(folder).empty());
    // This place exists only in memory, so it shows that reading without a file does not clear the
    // map.
    windowPlaces["VEXMIR"] = {1, 2, 3, 4, false};
    readWindowPlaces();
    EXPECT_EQ(windowPlaces.size(), 1u);
}

} // namespace
