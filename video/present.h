#pragma once
// Presentation of finished frames: frame skipping above the nominal speed and the size of the picture
// area, which the light pen and the mouse map the pointer through. The host shows the picture.

extern int framesToSkip; // frames still to be neither drawn nor presented
// In warp, the frames run for each picture shown (so that the host gets about 50 a second); 0 outside it,
// where the processor frequency decides.
extern int warpFramesPerPicture;
extern int fullScreen;   // 1 while the picture fills the screen
extern int pictureWidth; // size in host pixels of the rectangle the last frame was shown in
extern int pictureHeight;

// Shows framePicture, or counts down a skipped frame.
void presentFrame();
// The frames skipped after each one shown, at the speed in force.
int framesSkippedPerPicture();
