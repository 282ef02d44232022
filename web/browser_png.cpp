// PNG pictures in the browser, which has no libpng: the page's canvas encodes them (the same picture
// gives the same pixels back, exactly). Reading a PNG is never asked for on the page: the reader the
// runner's expectations use stays with the programs built on libpng.

#include <emscripten.h>

#include "persist/png_file.h"

// clang-format off
EM_JS(int, pageEncodePng, (const uint32_t* pixels, int width, int height), {
    return Module.vexmirPage.encodePng(pixels, width, height);
});
EM_JS(void, pageTakePng, (uint8_t* into), { Module.vexmirPage.takePng(into); });
// clang-format on

std::vector<uint8_t> encodePng(const RgbPicture& picture) {
    const int size = pageEncodePng(picture.pixels.data(), picture.width, picture.height);
    if (size <= 0) return {};
    std::vector<uint8_t> file(size_t(size), 0);
    pageTakePng(file.data());
    return file;
}

bool decodePng(const std::vector<uint8_t>&, RgbPicture&, std::string& reason) {
    reason = "a PNG, which the web page does not read (a bitmap it does)";
    return false;
}
