#include "video/present.h"

#include "host/host.h"
#include "persist/options.h"

int framesToSkip = 0;
int warpFramesPerPicture = 0;
int fullScreen = 0;
int pictureWidth = 0;
int pictureHeight = 0;

void presentFrame() {
    if (framesToSkip > 0) {
        --framesToSkip;
        return;
    }
    host.presentPicture(pictureWidth, pictureHeight);
    framesToSkip = framesSkippedPerPicture();
}

int framesSkippedPerPicture() {
    // Above 1000 kHz only one frame in (kHz / 1000) is drawn and shown: the host sees about
    // 50 to 100 pictures a second whatever the speed. In warp the measured speed decides.
    const int framesPerPicture =
        warpFramesPerPicture > 0 ? warpFramesPerPicture : options.processorKHz / 1000;
    const int skip = framesPerPicture - 1;
    return skip > 0 ? skip : 0;
}
