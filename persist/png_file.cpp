/*
 * Converts between PNG bytes in memory and RgbPicture through libpng's simplified png_image
 * interface. Both directions pass through a packed buffer of three bytes a pixel, red first, which
 * is folded into or split out of the 0x00RRGGBB values.
 */
#include "persist/png_file.h"

#include <png.h>

#include <cstring>

namespace {

bool refuse(std::string& reason, const std::string& why) {
    reason = why;
    return false;
}

} // namespace

bool decodePng(const std::vector<uint8_t>& file, RgbPicture& picture, std::string& reason) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    // libpng refuses a png_image whose version is not set.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return refuse(reason, std::string("not a PNG libpng can read (") + image.message + ")");
    // Only the header has been read so far, so an oversized picture is turned away before its
    // pixel buffer is allocated. The read is then never finished, and libpng's state has to be
    // freed here.
    if (!pictureSizeIsReadable(image.width, image.height, reason)) {
        png_image_free(&image);
        return false;
    }
    // Makes libpng convert palette, grey or 16-bit files to 8-bit RGB, so the loop below handles
    // one layout.
    image.format = PNG_FORMAT_RGB;
    // Zeros: what transparent parts are composed onto is black.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return refuse(reason, std::string("a damaged PNG (") + image.message + ")");
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    return true;
}

std::vector<uint8_t> encodePng(const RgbPicture& picture) {
    std::vector<uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const uint32_t pixel : picture.pixels) {
        rgb.push_back(uint8_t(pixel >> 16));
        rgb.push_back(uint8_t(pixel >> 8));
        rgb.push_back(uint8_t(pixel));
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGB;
    // The first write call has no buffer and only stores the needed size here; the second takes it
    // as the capacity and leaves the length written, to which the file is then cut.
    png_alloc_size_t size = 0;
    // Asked for its size first, then written into a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) return {};
    std::vector<uint8_t> file(size);
    if (!png_image_write_to_memory(&image, file.data(), &size, 0, rgb.data(), 0, nullptr)) return {};
    file.resize(size);
    return file;
}
