#include "ui/media_window.h"

#include "host/host.h"

void refreshMediaWindow() {
    host.mediaChanged();
}
