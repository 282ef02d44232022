#include "ui/status_bar.h"

#include "host/host.h"
#include "video/present.h"

namespace {
// The machine name and the keyboard indicator (byte 0xA4 of code page 1252) that the MO5 always shows.
const char* const machinePart = "MO5 DE  \u00A4";
} // namespace

void updateStatusBar() {
    if (fullScreen) return;
    host.setStatusText(0, machinePart);
    for (int part = 1; part <= 5; ++part) host.setStatusText(part, "");
}
