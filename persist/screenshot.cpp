#include "persist/screenshot.h"

#include "host/host.h"
#include "persist/media_slots.h"
#include "persist/numbered_names.h"
#include "persist/options.h"
#include "persist/picture_file.h"
#include "persist/replace_file.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "ui/notices.h"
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

} // namespace

RgbPicture screenshotPicture(int format) {
    const ScreenshotLayout& l = layouts[format >= 0 && format <= 3 ? format : 1];
    RgbPicture picture;
    picture.width = l.width;
    picture.height = l.lineCount * l.repeat;
    picture.pixels.reserve(size_t(picture.width) * size_t(picture.height));
    for (int line = l.firstLine; line < l.firstLine + l.lineCount; ++line) {
        const uint32_t* source = framePicture + line * framePictureWidth + l.firstColumn;
        for (int copy = 0; copy < l.repeat; ++copy)
            for (int x = 0; x < l.width; ++x)
                picture.pixels.push_back(source[x * l.columnStep]);
    }
    return picture;
}

int screenshotFormatOfSize(int width, int height) {
    for (int format = 0; format < 4; ++format)
        if (layouts[format].width == width && layouts[format].lineCount * layouts[format].repeat == height)
            return format;
    return -1;
}

std::vector<uint8_t> encodeScreenshot(int format) {
    return encodeBmp(screenshotPicture(format));
}

bool saveScreenshot(const std::string& path, bool asNewFile) {
    const RgbPicture picture = screenshotPicture(options.screenshotFormat);
    const std::vector<uint8_t> file =
        fileNameHasExtension(path, ".png") ? encodePng(picture) : encodeBmp(picture);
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
        if (saveScreenshot(path, true) && (!fullScreen || options.noticesWithoutBoxes))
            tellNotice(path, rowScreenshotSaved);
    }
    setPause(wasPaused);
}

void saveScreenshotAs() {
    if (chooseFileToSave(chooserScreenshot) != 0) return;
    const std::string path = pathBuffer;
    if (saveScreenshot(path)) tellNotice(path, rowScreenshotSaved);
}
