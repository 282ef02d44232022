#include "persist/settings.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "host/host.h"
#include "machine/memory.h"
#include "media/disk.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/option_fields.h"
#include "persist/regular_file.h"
#include "persist/replace_file.h"
#include "persist/snapshot_paths.h"
#include "ui/version.h"
#include "video/renderer.h"

// The file keeps each of these four in 16 bits, so only values from 0 to 0xFFFF survive a save and
// a load.
int debugAtAddress = 0;
int dumpAddress = 0xF000;
int binaryRangeStart = 0;
int binaryRangeEnd = 0;

namespace {

// Header offsets.
enum : int {
    // Fields whose next offset is two further on are big-endian pairs, except byte 12, which
    // stands alone. Byte 13 and bytes 24 to 31 have no field and are written as 0.
    atFormat = 0,
    atLanguage = 1,
    atControllerModel = 2,
    atDeviceFlags = 3,
    atProcessorKHz = 4,
    atCardFlags = 6,
    atZoomWidth = 7,
    atZoomHeight = 9,
    atProtectionFlags = 11,
    atKeypadScreenshot = 12,
    atMemoryExpansion = 14,
    atVolumeGamma = 15,
    atDebugAt = 16,
    atDumpAddress = 18,
    atRangeStart = 20,
    atRangeEnd = 22,
};

// Byte 3: device flags by bit.
struct FlagBit {
    int32_t Options::*field;
    int bit;
};
// Used in both directions. Bits 0 and 7 belong to no entry: they are written as 0 and ignored on
// reading.
constexpr FlagBit deviceFlags[] = {
    {&Options::joysticks, 1},  {&Options::lightPen, 2},   {&Options::mouse, 3},
    {&Options::tapeDevice, 4}, {&Options::diskDrives, 5}, {&Options::synthesizer, 6},
};
// Byte 6: the card interfaces. Only the two SD interfaces are read back; the CF ones have no effect.
constexpr FlagBit cardFlags[] = {
    {&Options::sdvanInterface, 0},
    {&Options::sdvantInterface, 1},
    {&Options::cfvanInterface, 2},
    {&Options::cfvantInterface, 3},
};
// Counts from the start of cardFlags, so the two entries that are read back must stay first in
// that table.
constexpr int readCardFlags = 2;

// The slots in the order of the file.
MediaSlot MediaSlots::*const slotsInFileOrder[] = {&MediaSlots::tape, &MediaSlots::disk,
                                                   &MediaSlots::cartridge, &MediaSlots::sd, &MediaSlots::cf};
// The slots the first four paths go into; the fifth (CF) is read and dropped.
constexpr int restoredSlots[] = {slotTape, slotDisk, slotCartridge, slotSd};
constexpr int slotsRestored = 4;
constexpr int pathsInFile = 5;

// The bytes are unsigned, so the result is 0 to 65535 and never negative: F0 00 gives 0xF000.
int bigEndian16(const uint8_t* bytes) {
    return bytes[0] << 8 | bytes[1];
}

// Keeps the low 16 bits only; anything above them is lost.
void putBigEndian16(uint8_t* bytes, int value) {
    bytes[0] = uint8_t(value >> 8);
    bytes[1] = uint8_t(value);
}

int bitOf(int value, int bit) {
    return (value >> bit) & 1;
}

// Takes a value into a field only when it lies in the field's range.
void takeInRange(int32_t Options::*field, int value) {
    // A field without a row in the option table is left alone, just like one whose value is out of
    // range.
    const OptionField* row = optionFieldOf(field);
    if (row != nullptr && optionInRange(*row, value)) options.*field = value;
}

void decodeHeader(const uint8_t* h) {
    takeInRange(&Options::language, h[atLanguage]);
    // The model sits above the three controller bits: controller 2 with model 3 is stored as 2 + 8
    // * 3 = 26, and 26 >> 3 gives 3, 26 & 7 gives 2.
    takeInRange(&Options::model, h[atControllerModel] >> 3);
    // A stored 7 leaves the current controller in place.
    if ((h[atControllerModel] & 7) != 7) takeInRange(&Options::controller, h[atControllerModel] & 7);
    for (const FlagBit& flag : deviceFlags)
        options.*flag.field = bitOf(h[atDeviceFlags], flag.bit);
    takeInRange(&Options::processorKHz, bigEndian16(h + atProcessorKHz));
    for (int i = 0; i < readCardFlags; ++i)
        options.*cardFlags[i].field = bitOf(h[atCardFlags], cardFlags[i].bit);
    takeInRange(&Options::zoomWidth, bigEndian16(h + atZoomWidth));
    takeInRange(&Options::zoomHeight, bigEndian16(h + atZoomHeight));
    tapeImage.writeProtected = bitOf(h[atProtectionFlags], 0);
    diskImage.writeProtected = bitOf(h[atProtectionFlags], 1);
    options.stopOnInvalidOpcode = bitOf(h[atProtectionFlags], 2);
    // Two values share the byte, four bits each: format 2 with keypad 1 is stored as 0x21.
    takeInRange(&Options::screenshotFormat, h[atKeypadScreenshot] >> 4);
    takeInRange(&Options::numericKeypad, h[atKeypadScreenshot] & 0x0F);
    takeInRange(&Options::memoryExpansion, h[atMemoryExpansion]);
    // Volume takes bits 0 to 2 and gamma bits 4 to 6; bits 3 and 7 are masked off.
    takeInRange(&Options::soundVolume, h[atVolumeGamma] & 7);
    takeInRange(&Options::gamma, (h[atVolumeGamma] >> 4) & 7);
    debugAtAddress = bigEndian16(h + atDebugAt);
    dumpAddress = bigEndian16(h + atDumpAddress);
    binaryRangeStart = bigEndian16(h + atRangeStart);
    binaryRangeEnd = bigEndian16(h + atRangeEnd);
}

// One path, up to its NUL or the end of the file. A path too long for a slot's field is dropped whole
// (read as empty) and the reading goes on after its NUL, so the paths that follow stay in place.
std::string readPath(std::FILE* file) {
    std::string path;
    bool tooLong = false;
    // The end of the file counts as a terminator, so a file that stops early yields empty paths
    // for the rest. The int keeps a 0xFF byte distinct from EOF.
    for (int c = std::fgetc(file); c != EOF && c != 0; c = std::fgetc(file)) {
        if (path.size() < size_t(maxSlotPathLength)) {
            path += char(c);
        } else {
            tooLong = true;
        }
    }
    return tooLong ? std::string() : path;
}

// The text a slot is written as: its full path, or its folder alone when the full path would not fit
// the field, or nothing.
std::string pathToWrite(const MediaSlot& slot) {
    std::string path = slot.path();
    // The same limit as in readPath, so a path written here is not dropped when it is read back.
    if (path.size() <= size_t(maxSlotPathLength)) return path;
    if (slot.directory.size() <= size_t(maxSlotPathLength)) return slot.directory;
    return {};
}

// The extended options that differ from their defaults, as the lines that follow the paths.
std::string encodeExtendedOptions() {
    std::string lines;
    for (int i = 0; i < optionFieldCount; ++i) {
        const OptionField& row = optionFields[i];
        if (!row.extended || options.*row.field == row.defaultValue) continue;
        lines += row.name;
        lines += '=';
        lines += std::to_string(options.*row.field);
        lines += '\n';
    }
    return lines.empty() ? lines : extendedOptionsMarker + lines;
}

// One `name=value` line of the extended options; anything else leaves every field as it is.
void takeExtendedOption(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const OptionField* row = findOptionField(line.substr(0, equals));
    if (row == nullptr || !row->extended) return;
    const std::string_view digits = line.substr(equals + 1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return;
    if (optionInRange(*row, value)) options.*row->field = int32_t(value);
}

// What follows the fifth path: the extended options when it starts with their marker.
void readExtendedOptions(std::FILE* file) {
    std::string rest;
    for (int c = std::fgetc(file); c != EOF && c != 0 && rest.size() < size_t(maxExtendedOptionsSize);
         c = std::fgetc(file))
        rest += char(c);
    const std::string_view marker = extendedOptionsMarker;
    if (rest.compare(0, marker.size(), marker) != 0) return;
    std::string_view lines = std::string_view(rest).substr(marker.size());
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        takeExtendedOption(lines.substr(0, end));
        if (end == std::string_view::npos) break;
        lines.remove_prefix(end + 1);
    }
}

} // namespace

void setSettingsDefaults() {
    setOptionDefaults();
    tapeImage.writeProtected = 1;
    diskImage.writeProtected = 1;
    debugAtAddress = 0;
    dumpAddress = 0xF000;
    binaryRangeStart = 0;
    // Not part of the settings file, so reading one afterwards does not change it.
    romWriteEnable = 0;
}

SettingsRead readSettingsFile(const std::string& path) {
    int64_t size = 0;
    std::FILE* file = openRegularStream(path, size);
    if (file == nullptr)
        return checkOfOpenError(errno) == FileCheck::notRegular ? SettingsRead::unusable
                                                                : SettingsRead::missing;
    uint8_t header[settingsHeaderSize];
    if (std::fread(header, 1, sizeof header, file) != sizeof header || header[atFormat] != settingsFormat) {
        std::fclose(file);
        return SettingsRead::unusable;
    }
    decodeHeader(header);
    forceMachineModel();
    options.cfvanInterface = 0;
    options.cfvantInterface = 0;
    for (int i = 0; i < pathsInFile; ++i) {
        std::string slotPath = readPath(file);
        if (i >= slotsRestored) continue;
        // The user's own settings: what they name is the user's to write back to.
        noteUserPath(slotPath);
        pathBuffer = std::move(slotPath);
        storeSlotPath(restoredSlots[i]);
    }
    readExtendedOptions(file);
    std::fclose(file);
    return SettingsRead::read;
}

bool readSettings() {
    if (readSettingsFile(startFolder + settingsFileName) == SettingsRead::read) return true;
    host.showAbout();
    return false;
}

void loadDefaults() {
    setSettingsDefaults();
    host.setWindowTitle(windowTitle());
    // The result is not needed: without a usable file the defaults stand, and the steps below run
    // either way.
    readSettings();
    host.translateMenu();
    computePalette();
    forceMachineModel();
}

std::vector<uint8_t> encodeSettings() {
    std::vector<uint8_t> bytes(settingsHeaderSize, 0);
    uint8_t* h = bytes.data();
    h[atFormat] = settingsFormat;
    h[atLanguage] = uint8_t(options.language);
    h[atControllerModel] = uint8_t(options.controller + 8 * options.model);
    for (const FlagBit& flag : deviceFlags)
        h[atDeviceFlags] |= uint8_t((options.*flag.field & 1) << flag.bit);
    putBigEndian16(h + atProcessorKHz, options.processorKHz);
    for (const FlagBit& flag : cardFlags)
        h[atCardFlags] |= uint8_t((options.*flag.field & 1) << flag.bit);
    putBigEndian16(h + atZoomWidth, options.zoomWidth);
    putBigEndian16(h + atZoomHeight, options.zoomHeight);
    h[atProtectionFlags] = uint8_t((tapeImage.writeProtected & 1) | (diskImage.writeProtected & 1) << 1 |
                                   (options.stopOnInvalidOpcode & 1) << 2);
    h[atKeypadScreenshot] = uint8_t(options.numericKeypad + 16 * options.screenshotFormat);
    h[atMemoryExpansion] = uint8_t(options.memoryExpansion);
    h[atVolumeGamma] = uint8_t(options.soundVolume + 16 * options.gamma);
    putBigEndian16(h + atDebugAt, debugAtAddress);
    putBigEndian16(h + atDumpAddress, dumpAddress);
    putBigEndian16(h + atRangeStart, binaryRangeStart);
    putBigEndian16(h + atRangeEnd, binaryRangeEnd);
    for (MediaSlot MediaSlots::*slot : slotsInFileOrder) {
        const std::string path = pathToWrite(mediaSlots.*slot);
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back(0);
    }
    const std::string extended = encodeExtendedOptions();
    if (!extended.empty()) {
        bytes.insert(bytes.end(), extended.begin(), extended.end());
        bytes.push_back(0);
    }
    return bytes;
}

bool writeSettings() {
    const std::vector<uint8_t> bytes = encodeSettings();
    return replaceFileContents(startFolder + settingsFileName, bytes.data(), bytes.size());
}
