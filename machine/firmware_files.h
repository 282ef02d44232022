#pragma once
// Finding and reading the firmware files the user supplies (the system ROM, the controller ROMs): the
// folders they are looked for in, their size checks, and what the user is told when one cannot be used.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The folders searched, in order, each ending with '/': the start folder, the user's data folder
// ($XDG_DATA_HOME/vexmir/roms, by default ~/.local/share/vexmir/roms), then roms/ beside the executable.
std::vector<std::string> firmwareFolders();
// Searches these folders instead (tests); an empty list brings the usual folders back.
void setFirmwareFolders(const std::vector<std::string>& folders);

// What became of a firmware file.
enum class FirmwareRead {
    read,     // a file of an accepted size was read
    missing,  // no such file in any folder
    unusable, // a file was there but could not be used; the user has been told why
};

// Whether a path with nothing behind it is worth a box: not while searching, yes for a file the user named.
enum class WhenMissing { silent, told };

// Reads the file at `path` into `image` when its size is one of `sizes` (at most `capacity` bytes)
// and stores the size read in `size`. Tells the user why a file that exists cannot be used.
FirmwareRead readFirmwareFile(const std::string& path, std::initializer_list<int> sizes, uint8_t* image,
                              size_t capacity, size_t& size, WhenMissing whenMissing);
// Reads the first usable file `name` found in the firmware folders; the user is told about each
// unusable one met on the way. False when none was usable.
bool findFirmwareFile(const char* name, std::initializer_list<int> sizes, uint8_t* image, size_t capacity,
                      size_t& size);
// Tells the user that no usable file `name` was found, where it was looked for, and `consequence` (a
// line saying what the machine does without it).
void reportMissingFirmware(const char* name, const std::string& consequence);
// True when `size` is one of `sizes`; otherwise the user is told why `what` is not used.
bool checkFirmwareSize(const std::string& what, size_t size, std::initializer_list<int> sizes);
// A problem is told in a box once a session, then on the status bar only. A session starts again (a
// fresh machine in the tests): each is told in a box once more.
void forgetFirmwareBoxes();

// Texts of the firmware boxes in the current language (UTF-8).
enum FirmwareText : int {
    textControllerRomEmpty,
};
std::string firmwareText(FirmwareText text);
