#pragma once
// What the "PC keyboard mapping" window does, as plain functions: the window itself only shows the
// fields these return and calls them from its buttons.

#include <array>
#include <string>

struct MappingWindowState {
    int selectedKey = 0;    // MO5 key index of the "Thomson key" group; 0 each time the window opens
    int pendingHostKey = 0; // last host key captured, 0 until one is; kept from one opening to the next
};
extern MappingWindowState mappingWindow;

// The four fields of the window.
struct MappingFields {
    std::string matrixCode; // the selected key's matrix code, "%02x"
    std::string label;      // its label
    std::string hostCode;   // a host key code, "%02x"
    std::string hostName;   // its name, or "not emulated"
};

// The window opens on the first MO5 key.
void mappingWindowOpened();
// Makes an MO5 key (0..57) the selected one; other values are ignored.
void selectMappingIndex(int index);
// The selected key and the lowest host key bound to it ("00" and "not emulated" when none is).
MappingFields mappingRefreshFields();
// The capture box clicked while a key is held: the first held key, scanning host key codes upwards and
// skipping the generic Shift, Control and Alt codes (0x10..0x12) so that the left and right codes are
// found instead. `held` is indexed by host key code (keypad Enter at 0xFF). Returns false, changing
// nothing, when no key is held.
bool captureMappingKey(const std::array<bool, 256>& held);
// A key pressed while the capture box waits for one becomes the pending host key (0 is ignored).
void captureMappingHostKey(int code);
// The selected key with the pending host key, as shown after a capture.
MappingFields mappingPendingFields();
// Binds the pending host key to the selected MO5 key, which loses its previous host key. When the
// host key already drives another key, asks first (OK goes on). Then saves the mapping file. With no
// key captured yet, says so and changes nothing. True when the binding changed.
bool confirmMapping();
// Shows the current binding again; the pending key stays pending.
MappingFields cancelMapping();
// The default map back in force and the mapping file deleted.
void restoreDefaultMapping();
