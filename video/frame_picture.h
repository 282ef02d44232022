#pragma once
// The frame picture: the 640 x 200 active area and its border as 672 x 216 pixels of 0x00RRGGBB,
// rows top to bottom. Every front end shows it, the light pen samples it, screenshots save it.

#include <cstdint>

constexpr int framePictureWidth = 672;
constexpr int framePictureHeight = 216;
constexpr int framePicturePixels = framePictureWidth * framePictureHeight;

extern uint32_t framePicture[framePicturePixels];
