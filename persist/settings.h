#pragma once
// The settings file "vexmir.ini" in the start folder: the options, the write protections of the tape
// and the disk (tapeImage and diskImage keep them), the debugger's addresses and the media paths.
//
// Layout: the 32-byte header and the five NUL-terminated paths of the MO5 emulator's settings record,
// byte for byte, so that the file moves between installations. The options this program adds (the
// `extended` rows of persist/option_fields.h) follow the fifth path, and only those that differ from
// their defaults: the line `extendedOptionsMarker`, then one `name=value` line each (decimal), then a
// NUL. A reader of the record alone stops at the fifth path and never sees them; on reading here an
// unknown name, a malformed line or a value out of its range is skipped and the field keeps its default.

#include <cstdint>
#include <string>
#include <vector>

// Debugger addresses kept in the settings file.
extern int debugAtAddress;
extern int dumpAddress;
extern int binaryRangeStart;
extern int binaryRangeEnd;

constexpr const char* settingsFileName = "vexmir.ini";
constexpr uint8_t settingsFormat = 12; // byte 0 of every settings file
constexpr int settingsHeaderSize = 32;
constexpr const char* extendedOptionsMarker = "VEXMIR options\n";
// The extended options are read only this far past the paths: nothing in them needs more.
constexpr int maxExtendedOptionsSize = 16384;

enum class SettingsRead {
    read,     // the file was read; out-of-range fields kept their values
    missing,  // no file could be opened
    unusable, // shorter than its header, not a settings file, or not a regular file
};

// Every default: options, write protections, debugger addresses; romWriteEnable cleared.
void setSettingsDefaults();
// Defaults, then the settings file, then the language and the palette; called once at start-up.
void loadDefaults();
// Reads the settings file over the current values; false (and the About box) when it is missing or foreign.
bool readSettings();
// Reads a settings file by its path over the current values, without any box.
SettingsRead readSettingsFile(const std::string& path);
// The bytes of the settings file for the current values.
std::vector<uint8_t> encodeSettings();
// Writes the settings file; false when it could not be written. The options are written as they are:
// the front end refreshes the zoom fields from its window first.
bool writeSettings();
