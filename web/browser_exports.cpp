// What the page's script calls (web/page/vexmir-page.js), each a thin door to web/web_session.h, the
// keys, the gamepads and the machine's own commands. Texts cross as UTF-8; a text returned stays valid
// until the next call that returns one.

#include <cstdlib>
#include <emscripten.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "machine/io.h"
#include "machine/reset.h"
#include "persist/options.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "ui/media_files.h"
#include "ui/message_table.h"
#include "ui/version.h"
#include "web/browser_host.h"
#include "web/gamepad_slots.h"
#include "web/page_keys.h"
#include "web/web_session.h"

namespace {

std::string returned;

const char* give(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

} // namespace

extern "C" {

// `dataHome` is where the page keeps the user's files from one visit to the next.
EMSCRIPTEN_KEEPALIVE void vexmir_start(const char* dataHome) {
    // The browser's file system starts with every permission bit masked: the files made would be
    // nobody's to write again.
    umask(022);
    setenv("XDG_DATA_HOME", dataHome, 1);
    installBrowserHost();
    forgetGamepads();
    startWebSession();
}

EMSCRIPTEN_KEEPALIVE void vexmir_tick() {
    webTick();
}

EMSCRIPTEN_KEEPALIVE int vexmir_key_down(const char* code, int keypadTypesDigit, int control, int alt,
                                         int repeat) {
    return pageKeyDown(code, keypadTypesDigit != 0, control != 0, alt != 0, repeat != 0) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vexmir_key_up(const char* code) {
    return pageKeyUp(code) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vexmir_release_keys() {
    releasePageKeys();
}

EMSCRIPTEN_KEEPALIVE void vexmir_gamepad(int index, int connected, double stickX, double stickY, int cross,
                                         int buttons) {
    GamepadReading reading;
    reading.index = index;
    reading.connected = connected != 0;
    reading.stickX = stickX;
    reading.stickY = stickY;
    reading.crossUp = cross & 1;
    reading.crossDown = cross & 2;
    reading.crossLeft = cross & 4;
    reading.crossRight = cross & 8;
    reading.firstButton = buttons & 1;
    reading.secondButton = buttons & 2;
    readGamepad(reading);
}

EMSCRIPTEN_KEEPALIVE const char* vexmir_place_for_file(const char* name) {
    return give(placeForGivenFile(name));
}

EMSCRIPTEN_KEEPALIVE int vexmir_file_kind(const char* name) {
    return givenFileKind(name);
}

// The paths one a line (a place never holds a line feed).
EMSCRIPTEN_KEEPALIVE int vexmir_open_files(const char* paths, int startProgram) {
    std::vector<std::string> list;
    std::istringstream lines(paths);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) list.push_back(line);
    return openGivenFiles(list, startProgram != 0);
}

EMSCRIPTEN_KEEPALIVE int vexmir_install_rom(const char* path, const char* givenName) {
    return installSystemRom(path, givenName) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vexmir_forget_rom() {
    return forgetSystemRom() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vexmir_rom_kept() {
    return systemRomKept() ? 1 : 0;
}

// 0 the tape, 1 the disk, 2 the SD card, 3 a snapshot, 4 a screenshot.
EMSCRIPTEN_KEEPALIVE const char* vexmir_prepare_download(int kind) {
    if (kind < 0 || kind > int(DownloadKind::screenshot)) return give({});
    return give(prepareDownload(DownloadKind(kind)));
}

EMSCRIPTEN_KEEPALIVE int vexmir_unsaved_medium(int medium) {
    return unsavedMedium(medium) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vexmir_unsaved_media() {
    return unsavedMedia() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vexmir_new_tape() {
    return mountNewTape() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vexmir_set_writable(int medium, int writable) {
    setMediumWritable(medium, writable != 0);
}

EMSCRIPTEN_KEEPALIVE int vexmir_writable(int medium) {
    return mediumWritable(medium) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* vexmir_medium_name(int medium) {
    return give(mediumName(medium));
}

EMSCRIPTEN_KEEPALIVE int vexmir_set_option(const char* name, int value) {
    return setWebOption(name, value) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int vexmir_option(const char* name) {
    return webOption(name);
}

EMSCRIPTEN_KEEPALIVE const char* vexmir_text(int row) {
    return msg(row);
}

EMSCRIPTEN_KEEPALIVE const char* vexmir_version() {
    return give(versionString());
}

// The extensions the page opens, for its texts: ".k7 .k5 .txt ...".
EMSCRIPTEN_KEEPALIVE const char* vexmir_opened_extensions() {
    return give(openedExtensions());
}

EMSCRIPTEN_KEEPALIVE void vexmir_pointer(int x, int y) {
    movePointer(x, y);
}

EMSCRIPTEN_KEEPALIVE void vexmir_pointer_button(int down) {
    pressPointer(down != 0);
}

EMSCRIPTEN_KEEPALIVE void vexmir_picture_area(int width, int height) {
    setPictureArea(width, height);
}

EMSCRIPTEN_KEEPALIVE void vexmir_reset() {
    programReset();
}

EMSCRIPTEN_KEEPALIVE void vexmir_hard_reset() {
    restartMachine();
}

EMSCRIPTEN_KEEPALIVE void vexmir_pause(int on) {
    setPause(on);
}

EMSCRIPTEN_KEEPALIVE int vexmir_paused() {
    return paused;
}

// The processor cycles run since the page started, for the page's speed line.
EMSCRIPTEN_KEEPALIVE double vexmir_emulated_cycles() {
    return double(emulatedCycles);
}

// The joysticks as the MO5 sees them: the game PIA's port A, and its port B in the second byte.
EMSCRIPTEN_KEEPALIVE int vexmir_joystick_ports() {
    return (joystickPortA & 0xFF) | (joystickPortB & 0xFF) << 8;
}

EMSCRIPTEN_KEEPALIVE int vexmir_processor_khz() {
    return options.processorKHz;
}

} // extern "C"
