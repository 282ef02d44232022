#include "headless/setup.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "headless/lines.h"
#include "machine/firmware.h"
#include "media/disk.h"
#include "media/file_kind.h"
#include "media/mount_refusal.h"

#include "persist/media_slots.h"
#include "persist/option_fields.h"
#include "persist/options.h"
#include "persist/regular_file.h"
#include "persist/settings.h"
#include "persist/snapshot_paths.h"
#include "sound/sound.h"
#include "ui/message_table.h"
#include "video/renderer.h"

namespace {

constexpr int rowNotRegular = 240, rowTooLarge = 241, rowEmpty = 242;

} // namespace

std::string unreadableReason(const std::string& path) {
    switch (checkRegularFile(path)) {
    case FileCheck::regular:
        if (access(path.c_str(), R_OK) == 0) return {};
        return std::strerror(errno);
    case FileCheck::notRegular: return notRegularReason(path);
    case FileCheck::missing: return "no such file";
    case FileCheck::unreadable: return std::strerror(errno);
    }
    return {};
}

std::string notRegularReason(const std::string& path) {
    return namesFolder(path) ? "it is a folder" : messageText(rowNotRegular, runnerLanguage);
}

std::string readNamedFile(const std::string& path, size_t largest, std::vector<uint8_t>& bytes) {
    std::string reason = unreadableReason(path);
    if (reason.empty() && !readRegularFile(path, largest, bytes))
        reason = errno == EFBIG ? "it is larger than " + std::to_string(largest >> 20) + " MiB"
                                : std::strerror(errno);
    return reason;
}

namespace {

bool checkNamedFile(const char* what, const std::string& path, std::string& error) {
    const std::string reason = unreadableReason(path);
    if (reason.empty()) return true;
    error = std::string("cannot read the ") + what + " file \"" + path + "\": " + reason;
    return false;
}

bool readNamedSettings(const std::string& path, std::string& error) {
    if (!checkNamedFile("settings", path, error)) return false;
    switch (readSettingsFile(path)) {
    case SettingsRead::read: return true;
    case SettingsRead::missing: error = "cannot read the settings file \"" + path + "\""; return false;
    case SettingsRead::unusable:
        error = "\"" + path + "\" is not a settings file (too short, or not of this program)";
        return false;
    }
    return false;
}

// A firmware file named on the command line. The machine's check tells the user why a file it cannot
// use is refused; a file that is not there at all is said here.
bool useNamedFirmware(const char* what, const std::string& path, bool (*use)(const std::string&),
                      std::string& error) {
    if (!checkNamedFile(what, path, error)) return false;
    if (use(path)) return true;
    error.clear();
    return false;
}

// A medium named on the command line goes into its slot (a relative name from the start folder); the
// hard reset then mounts it as it mounts the media of the settings.
bool placeMedium(const char* what, const std::string& path, int slot, bool create, std::string& error) {
    if (path.empty()) return true;
    pathBuffer = pathFromStartFolder(path);
    if (create) createFileIfMissing(pathBuffer);
    if (!checkNamedFile(what, path, error)) return false;
    // A medium given writable is the user's to write to, whatever a snapshot loaded later says.
    if (create) noteUserPath(pathBuffer);
    storeSlotPath(slot);
    return true;
}

// Why the mount refused the medium of `path` (a name as the command line gave it), in words.
std::string refusalReason(MountRefusal refusal, const std::string& path) {
    switch (refusal) {
    case MountRefusal::none: break;
    case MountRefusal::missing: return "no such file";
    case MountRefusal::notRegular: return notRegularReason(pathFromStartFolder(path));
    case MountRefusal::unreadable: return "it cannot be read";
    case MountRefusal::tooLarge: return messageText(rowTooLarge, runnerLanguage);
    case MountRefusal::empty: return messageText(rowEmpty, runnerLanguage);
    case MountRefusal::incompatible: return "made for another machine (the TO family)";
    case MountRefusal::unwritable:
        return "the folder cannot be written (read-only or full): the copy converted from it cannot be made "
               "there";
    case MountRefusal::unconverted: return "not an archive that can be converted to a disk image";
    case MountRefusal::pathTooLong: return "its path is longer than the 259 characters the settings keep";
    case MountRefusal::inUse: return "another program has it open for writing";
    case MountRefusal::otherKind: break; // said by checkMounted, which knows the file
    }
    return {};
}

bool checkMounted(const char* what, const std::string& path, int slot, std::string& error) {
    if (path.empty() || mountRefusals[slot] == MountRefusal::none) return true;
    const MountRefusal refusal = mountRefusals[slot];
    std::string reason = refusalReason(refusal, path);
    if (refusal == MountRefusal::otherKind) {
        // "this is a WAV sound file, not a K7 tape image.", in the middle of the line.
        reason = lastForeignFileText(mediumOfSlotFile(slot, path), runnerLanguage);
        reason[0] = char(std::tolower(uint8_t(reason[0])));
    }
    error = std::string("the ") + what + " file \"" + path + "\" is refused: " + reason;
    return false;
}

// The disk is mounted as the Load button mounts it (an archive converted, a new name created when
// writable); the hard reset then mounts it again from its slot, keeping the protection set here. A
// protected disk must be there already: the mount would make a new, empty one of a missing name.
bool placeDisk(const Setup& setup, std::string& error) {
    if (setup.diskFile.empty()) return true;
    if (!setup.diskWritable && !checkNamedFile("disk", setup.diskFile, error)) return false;
    // The mount takes a relative name from the start folder, as the other media here.
    if (!mountDiskFile(setup.diskFile)) return checkMounted("disk", setup.diskFile, slotDisk, error);
    if (setup.diskWritable) noteUserPath(mediaSlots.disk.path());
    // A disk another program writes stays protected, as the line of its warning says, and the run goes on.
    if (setDiskWriteProtected(setup.diskWritable ? 0 : 1) || !diskImage.oversized) return true;
    error = "the disk file \"" + setup.diskFile + "\" is too large to be written";
    return false;
}

bool useControllerRom(const std::string& path) {
    return useControllerRomFile(options.controller, path);
}

} // namespace

bool setUpMachine(const Setup& setup, std::string& error) {
    if (!recordStartFolder()) {
        error = "cannot read the current directory";
        return false;
    }
    setSettingsDefaults();
    // Nobody is there to be asked: a medium's write-back to a path only a snapshot named is refused.
    snapshotPathWrites = SnapshotPathWrites::refuse;
    if (!setup.settingsFile.empty() && !readNamedSettings(setup.settingsFile, error)) return false;
    for (const auto& [row, value] : setup.assignments)
        options.*row->field = value;
    if (setup.controller >= 0) options.controller = setup.controller;
    forceMachineModel();
    if (!setup.controllerRomFile.empty() && options.controller == 0) {
        error = "--controller-rom needs a disk controller (--controller 1 to 6)";
        return false;
    }
    if (!setup.systemRomFile.empty() &&
        !useNamedFirmware("system ROM", setup.systemRomFile, useSystemRomFile, error))
        return false;
    if (!setup.controllerRomFile.empty() &&
        !useNamedFirmware("controller ROM", setup.controllerRomFile, useControllerRom, error))
        return false;
    if (!placeMedium("tape", setup.tapeFile, slotTape, setup.tapeWritable, error)) return false;
    if (!placeMedium("cartridge", setup.cartridgeFile, slotCartridge, false, error)) return false;
    if (!placeMedium("SD card", setup.sdFile, slotSd, true, error)) return false;
    if (!placeDisk(setup, error)) return false;
    computePalette();
    // The runner takes the samples itself: no device, no clock pacing of its own.
    soundDeviceOpen = 0;
    return true;
}

bool checkMountedMedia(const Setup& setup, std::string& error) {
    return checkMounted("tape", setup.tapeFile, slotTape, error) &&
           checkMounted("cartridge", setup.cartridgeFile, slotCartridge, error) &&
           checkMounted("SD card", setup.sdFile, slotSd, error);
}
