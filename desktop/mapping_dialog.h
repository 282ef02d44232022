#pragma once
// The "PC keyboard mapping" window "vexmirkeybmapping": shows the binding of one MO5 key and changes it
// to the host key the user holds while clicking the capture box, or presses after clicking it.

#include "desktop/key_codes.h"

class QDialog;

// The window while it is open, else null.
extern QDialog* mappingDialog;

// Opens the window on the first MO5 key, unless it is open already.
void openMappingWindow();
// Makes an MO5 key (0..57) the selected one and shows it; nothing while the window is closed.
void selectMappingKey(int index);
// Shows the current binding of the selected key again; nothing while the window is closed.
void refreshMappingWindow();
// A key went down in the window: taken as the pending key while the capture box waits for one.
void mappingWindowKeyPressed(const WindowsKey& key);
