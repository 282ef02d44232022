#include "headless/setup.h"

#include "persist/media_slots.h"
#include "persist/option_fields.h"
#include "persist/options.h"
#include "persist/settings.h"
#include "sound/sound.h"
#include "video/renderer.h"

namespace {

bool readNamedSettings(const std::string& path, std::string& error) {
    switch (readSettingsFile(path)) {
    case SettingsRead::read: return true;
    case SettingsRead::missing: error = "cannot read the settings file \"" + path + "\""; return false;
    case SettingsRead::unusable:
        error = "\"" + path + "\" is not a settings file (too short, or not of this program)";
        return false;
    }
    return false;
}

} // namespace

bool setUpMachine(const Setup& setup, std::string& error) {
    if (!recordStartFolder()) {
        error = "cannot read the current directory";
        return false;
    }
    setSettingsDefaults();
    if (!setup.settingsFile.empty() && !readNamedSettings(setup.settingsFile, error)) return false;
    for (const auto& [row, value] : setup.assignments)
        options.*row->field = value;
    if (setup.controller >= 0) options.controller = setup.controller;
    forceMachineModel();
    if (!setup.controllerRomFile.empty() && options.controller == 0) {
        error = "--controller-rom needs a disk controller (--controller 1 to 6)";
        return false;
    }
    computePalette();
    // The runner takes the samples itself: no device, no clock pacing of its own.
    soundDeviceOpen = 0;
    return true;
}
