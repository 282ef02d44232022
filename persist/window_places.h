#pragma once
// Where the windows were: the main window's place and size and whether it was maximised, and the place
// of each tool window as the user left it, so that they come back there in the next session (and,
// within a session, when a window is opened again, also after a hard reset). Kept in the start folder,
// beside the settings file, in a small text file of this program's own: one line a window,
// "name x y width height maximised" (decimal; x and y those of the frame's top-left corner). A line
// that is not of that form, or whose numbers are out of any screen's reach, is skipped on reading.

#include <map>
#include <string>

struct WindowPlace {
    int x = 0, y = 0;
    int width = 0, height = 0;
    bool maximised = false;
};

constexpr const char* windowPlacesFileName = "vexmir-windows.txt";

// The places known, by window name (the main window "VEXMIR", the tool windows by their object names).
extern std::map<std::string, WindowPlace> windowPlaces;

// Reads the file of the start folder over windowPlaces; a missing file leaves it as it is.
void readWindowPlaces();
// Writes windowPlaces to the file of the start folder (through persist/replace_file); false when it
// could not be written. Nothing is written while no place is known.
bool writeWindowPlaces();
// The file's text for the places, and the places of a text, for the two above.
std::string windowPlacesText(const std::map<std::string, WindowPlace>& places);
std::map<std::string, WindowPlace> windowPlacesOf(const std::string& text);
