/*
 * Edits hostKeyMap through two values held in mappingWindow, the selected MO5 key and the pending
 * host key. Capturing only sets the pending code and cancelling only rereads the map. The map
 * itself changes when a binding is confirmed or the default restored, and both save it at once.
 * The displayed fields combine the selected key with either its current or the pending host code.
 */
#include "input/mapping_window.h"

#include <cstdio>

#include "host/host.h"
#include "input/keyboard_mapping.h"
#include "ui/message_table.h"

MappingWindowState mappingWindow;

namespace {

constexpr int rowNotEmulated = 95;
constexpr int rowKeyInUse = 97;
constexpr int rowWarningCaption = 100;
constexpr int rowNoKeyCaptured = 250;
constexpr int noHostKey = 0; // code 0 names no real key

std::string hexByte(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02x", value & 0xFF);
    return text;
}

// The lowest host key bound to an MO5 key, or 0 when none is.
int lowestHostKeyOf(int index) {
    for (int code = 0; code < 256; ++code)
        if (hostKeyMap[code] == index) return code;
    return noHostKey;
}

MappingFields fieldsWith(int hostCode) {
    const Mo5Key& key = mo5Keys[mappingWindow.selectedKey];
    return {hexByte(key.matrixCode), key.label, hexByte(hostCode),
            hostCode == noHostKey ? msg(rowNotEmulated) : hostKeyName(hostCode)};
}

} // namespace

void mappingWindowOpened() {
    mappingWindow.selectedKey = 0;
}

void selectMappingIndex(int index) {
    if (index >= 0 && index < mo5KeyCount) mappingWindow.selectedKey = index;
}

MappingFields mappingRefreshFields() {
    return fieldsWith(lowestHostKeyOf(mappingWindow.selectedKey));
}

bool captureMappingKey(const std::array<bool, 256>& held) {
    for (int code = 0; code < 256; ++code) {
        if (code >= 0x10 && code <= 0x12) continue;
        if (!held[code]) continue;
        mappingWindow.pendingHostKey = code;
        return true;
    }
    return false;
}

void captureMappingHostKey(int code) {
    // A code outside 1..255 leaves the earlier capture in place.
    if (code > noHostKey && code <= 0xFF) mappingWindow.pendingHostKey = code;
}

MappingFields mappingPendingFields() {
    return fieldsWith(mappingWindow.pendingHostKey);
}

bool confirmMapping() {
    const int pending = mappingWindow.pendingHostKey & 0xFF;
    // Code 0 names no key: binding it would leave the MO5 key reachable from nothing.
    if (pending == noHostKey) {
        host.messageBox(msg(rowNoKeyCaptured), msg(rowWarningCaption), BoxButtons::ok, BoxIcon::warning);
        return false;
    }
    const int selected = mappingWindow.selectedKey;
    const int previous = hostKeyMap[pending];
    if (previous != noMo5Key) {
        char text[512];
        std::snprintf(text, sizeof text, msg(rowKeyInUse), pending, previous);
        if (host.messageBox(text, msg(rowWarningCaption), BoxButtons::okCancel, BoxIcon::warning) != boxOk)
            return false;
    }
    const int former = lowestHostKeyOf(selected);
    // When nothing was bound the search gives 0, and entry 0 may hold another MO5 key, so it is
    // cleared only if it really holds the selected one.
    if (hostKeyMap[former] == selected) hostKeyMap[former] = noMo5Key;
    // Written after the clearing, so that confirming a binding the key already has keeps it
    // instead of removing it.
    hostKeyMap[pending] = uint8_t(selected);
    // A file that cannot be written leaves the new map in force until the next hard reset.
    saveKeyboardMapping();
    return true;
}

// Nothing has to be undone, since a capture never touches the map; a later confirmation would
// still bind the pending code.
MappingFields cancelMapping() {
    return mappingRefreshFields();
}

void restoreDefaultMapping() {
    hostKeyMap = defaultHostKeyMap;
    saveKeyboardMapping();
}
