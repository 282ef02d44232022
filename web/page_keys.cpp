#include "web/page_keys.h"

#include <string>
#include <vector>

#include "input/host_key_queue.h"
#include "input/keyboard_mapping.h"
#include "machine/reset.h"
#include "persist/rewind.h"
#include "sound/sound.h"
#include "sound/warp.h"
#include "ui/main_services.h"
#include "web/key_positions.h"

namespace {

constexpr int keyPressedState = 0x00, keyReleasedState = 0x80;
constexpr int backspaceKey = 0x08, altKey = 0x12;

void pauseProcessor() {
    setPause(1);
}
void toggleWarp() {
    setWarp(1 - warpOn);
}

struct Shortcut {
    int hostKey;
    bool withControl; // a shortcut only while Control is held, an MO5 key otherwise
    void (*run)();
};

constexpr Shortcut shortcuts[] = {
    {0x13, false, pauseProcessor},           // Pause: pauses, does not toggle
    {0x1B, false, programReset},             // Escape: the MO5's reset button
    {0x76, false, toggleWarp},               // F7
    {backspaceKey, true, rewindFiveSeconds}, // Control + Backspace
};

// The browser's own: reload, full screen, its developer tools.
constexpr int browserKeys[] = {0x74, 0x7A, 0x7B};

// The keys down now that went to the MO5, by place, with the host key each pressed: its release lets
// go of that same key whatever Num Lock became meanwhile.
struct HeldKey {
    std::string code;
    int hostKey;
};
std::vector<HeldKey> held;

HeldKey* heldKeyOf(std::string_view code) {
    for (HeldKey& key : held)
        if (key.code == code) return &key;
    return nullptr;
}

const Shortcut* shortcutOf(int hostKey, bool controlHeld) {
    for (const Shortcut& shortcut : shortcuts)
        if (shortcut.hostKey == hostKey && (!shortcut.withControl || controlHeld)) return &shortcut;
    return nullptr;
}

bool keptByBrowser(int hostKey) {
    for (int key : browserKeys)
        if (key == hostKey) return true;
    return false;
}

} // namespace

bool pageKeyDown(std::string_view code, bool keypadTypesDigit, bool controlHeld, bool altHeld, bool repeat) {
    if (heldKeyOf(code) != nullptr) return true; // held already: a repeat, or a release the page missed
    const int hostKey = hostKeyOfPlace(code, keypadTypesDigit);
    if (hostKey == 0 || altHeld || hostKey == altKey || keptByBrowser(hostKey)) return false;
    if (repeat) return true;
    if (const Shortcut* shortcut = shortcutOf(hostKey, controlHeld)) {
        shortcut->run();
        return true;
    }
    // Any other key wakes a paused processor before it reaches the MO5 keyboard.
    setPause(0);
    queueHostKey(hostKey, keyPressedState, emulatedCycles);
    // In warp a few milliseconds of holding are seconds of the machine's time, and the MO5 would repeat
    // the key: it is let go as soon as the MO5 has seen it, except the Shift and Control keys.
    const bool modifier = hostKey >= hostKeyLeftShift && hostKey <= hostKeyRightControl;
    if (warpOn && !modifier) {
        queueHostKey(hostKey, keyReleasedState, emulatedCycles);
        return true;
    }
    held.push_back({std::string(code), hostKey});
    return true;
}

bool pageKeyUp(std::string_view code) {
    HeldKey* key = heldKeyOf(code);
    if (key == nullptr) return false;
    queueHostKey(key->hostKey, keyReleasedState, emulatedCycles);
    held.erase(held.begin() + (key - held.data()));
    return true;
}

void releasePageKeys() {
    for (const HeldKey& key : held)
        queueHostKey(key.hostKey, keyReleasedState, emulatedCycles);
    held.clear();
}

int pageShiftKeysDown() {
    int down = 0;
    for (const HeldKey& key : held) {
        if (key.hostKey == hostKeyLeftShift) down |= 1;
        if (key.hostKey == hostKeyRightShift) down |= 2;
    }
    return down;
}
