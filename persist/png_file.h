#pragma once
// The PNG half of persist/picture_file: reading a PNG and the size check both readers share. Built on
// libpng here; a front end without libpng (the web page) supplies its own encodePng and decodePng.

#include <cstdint>
#include <string>
#include <vector>

#include "persist/picture_file.h"

// True for a size within largestPictureSide either way; otherwise false with the reason in English.
bool pictureSizeIsReadable(int64_t width, int64_t height, std::string& reason);
// A PNG file (its signature checked by the caller) as a picture; false with the reason in English.
bool decodePng(const std::vector<uint8_t>& file, RgbPicture& picture, std::string& reason);
