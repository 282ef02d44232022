#include "persist/screenshot.h"

#include "host/host.h"
#include "persist/media_slots.h"
#include "persist/numbered_names.h"
#include "persist/options.h"
#include "persist/replace_file.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "video/frame_picture.h"
#include "video/present.h"

namespace {

// Which part of the frame picture a format takes, and how.
struct ScreenshotLayout {
    int firstLine, lineCount;    // in the frame picture
    int firstColumn, columnStep; // every column, or every second one
    int width;                   // pixels per stored line
    int repeat;                  // times each source line is stored
};

// By screenshotFormat: bit 1 for 640 x 400, bit 0 for the border.
constexpr ScreenshotLayout layouts[4] = {
    {8, 200, 16, 2, 320, 1}, // 320 x 200
    {0, 216, 0, 2, 336, 1},  // 336 x 216 with the border
    {8, 200, 16, 1, 640, 2}, // 640 x 400
    {0, 216, 0, 1, 672, 2},  // 672 x 432 with the border
};

constexpr int rowScreenshotSaved = 132;
constexpr int rowNoFreeNumber = 133;
constexpr int rowScreenshotError = 134;

void tell(const std::string& text, int captionRow) {
    host.messageBox(text, msg(captionRow), BoxButtons::ok, BoxIcon::none);
}

constexpr int fileHeaderSize = 14;
constexpr int infoHeaderSize = 40;
constexpr int pixelOffset = fileHeaderSize + infoHeaderSize;

void put16(uint8_t* at, int value) {
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

} // namespace

std::vector<uint8_t> encodeScreenshot(int format) {
    const ScreenshotLayout& l = layouts[format >= 0 && format <= 3 ? format : 1];
    const int height = l.lineCount * l.repeat;
    const size_t fileSize = size_t(pixelOffset) + size_t(l.width) * size_t(height) * 4;
    std::vector<uint8_t> file(fileSize, 0);
    uint8_t* h = file.data();
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, uint32_t(fileSize));
    put32(h + 10, pixelOffset);
    put32(h + 14, infoHeaderSize);
    put32(h + 18, uint32_t(l.width));
    put32(h + 22, uint32_t(height)); // positive: the lines are stored bottom-up
    put16(h + 26, 1);                // one plane
    put16(h + 28, 32);               // bits per pixel; no compression, the rest stays 0

    uint8_t* out = h + pixelOffset;
    for (int line = l.firstLine + l.lineCount - 1; line >= l.firstLine; --line) {
        const uint32_t* source = framePicture + line * framePictureWidth + l.firstColumn;
        for (int copy = 0; copy < l.repeat; ++copy) {
            for (int x = 0; x < l.width; ++x) {
                put32(out, source[x * l.columnStep]); // blue, green, red, then the unused byte
                out += 4;
            }
        }
    }
    return file;
}

bool saveScreenshot(const std::string& path, bool asNewFile) {
    const std::vector<uint8_t> file = encodeScreenshot(options.screenshotFormat);
    const ReplaceResult written = asNewFile ? createNewFile(path, file.data(), file.size())
                                            : replaceFile(path, file.data(), file.size());
    if (written == ReplaceResult::written) return true;
    host.messageBox(path, "Erreur d'ouverture du fichier", BoxButtons::ok, BoxIcon::error);
    return false;
}

// A failed save has told the user already; only a saved picture is confirmed.
void quickScreenshot() {
    const int wasPaused = paused;
    setPause(1);
    if (findFreeNumberedName(".bmp") != 0) {
        if (!fullScreen) tell(msg(rowNoFreeNumber), rowScreenshotError);
    } else {
        const std::string path = pathBuffer;
        if (saveScreenshot(path, true) && !fullScreen) tell(path, rowScreenshotSaved);
    }
    setPause(wasPaused);
}

void saveScreenshotAs() {
    if (chooseFile(chooserScreenshot) != 0) return;
    const std::string path = pathBuffer;
    if (saveScreenshot(path)) tell(path, rowScreenshotSaved);
}
