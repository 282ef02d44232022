#pragma once
// Saving the frame picture in the size the screenshotFormat option chooses, by the quick key F12 (a
// 32-bit bitmap under the next free number in the start folder) or by the menu (a chosen file: a PNG when
// its name ends in .png, else a bitmap).

#include <cstdint>
#include <string>
#include <vector>

#include "persist/picture_file.h"

// The frame picture as a screenshotFormat value (0..3; other values are taken as the default, 1) takes it.
RgbPicture screenshotPicture(int format);
// The format whose pictures have this size; -1 for none.
int screenshotFormatOfSize(int width, int height);
// The bitmap file for a screenshotFormat value.
std::vector<uint8_t> encodeScreenshot(int format);
// Writes the picture of the current format to `path`, a PNG when its name ends in .png (any case). When the
// file cannot be written the user is told (the path, captioned "Erreur d'ouverture du fichier"), the file is
// left as it was, and false is returned. `asNewFile`: only where nothing has that name yet, taken and filled
// in one step (the numbered files).
bool saveScreenshot(const std::string& path, bool asNewFile = false);
// Key F12: the next free "vexmirNN.bmp" of the start folder, confirmed in a box unless in full screen.
void quickScreenshot();
// Menu command 9015: a file chooser, the save, its confirmation.
void saveScreenshotAs();
