#include "video/present.h"

#include "host/host.h"
#include "persist/options.h"

int framesToSkip = 0;
int fullScreen = 0;
int pictureWidth = 0;
int pictureHeight = 0;

void presentFrame() {
    if (framesToSkip > 0) {
        --framesToSkip;
        return;
    }
    host.presentPicture(pictureWidth, pictureHeight);
    // Above 1000 kHz only one frame in (kHz / 1000) is drawn and shown: the host sees about
    // 50 to 100 pictures a second whatever the speed.
    const int skip = options.processorKHz / 1000 - 1;
    framesToSkip = skip > 0 ? skip : 0;
}
