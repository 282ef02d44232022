/*
 * Gives the machine its way out to the page: installBrowserHost starts from the quiet host record
 * and replaces entries with functions that call the script through EM_JS. Texts go out as C
 * strings that the script decodes at once, pictures and samples as addresses in the module's
 * memory. Each picture is turned from the machine's pixels into canvasPixels, which keeps the rows
 * of earlier frames. Audio entries work only after openAudio has handed the page's three audio
 * calls to the queue.
 */
#include "web/browser_host.h"

#include <emscripten.h>

#include "host/host.h"
#include "video/frame_changes.h"
#include "video/frame_picture.h"
#include "web/audio_queue.h"
#include "web/gamepad_slots.h"
#include "web/page_keys.h"
#include "web/web_session.h"
#include "web/web_warnings.h"

// clang-format off
EM_JS(int, pageBox, (const char* text, const char* caption, int buttons, int icon), {
    return Module.vexmirPage.box(UTF8ToString(text), UTF8ToString(caption), buttons, icon);
});
EM_JS(void, pageAbout, (), { Module.vexmirPage.about(); });
EM_JS(void, pageTitle, (const char* title), { document.title = UTF8ToString(title); });
EM_JS(void, pageRelabel, (), { Module.vexmirPage.relabel(); });
EM_JS(void, pagePaused, (int paused), { Module.vexmirPage.paused(paused); });
EM_JS(void, pageStatus, (int part, const char* text), { Module.vexmirPage.status(part, UTF8ToString(text)); });
EM_JS(void, pageMedia, (), { Module.vexmirPage.media(); });
// `rgba` reaches the script as a number, the address of the first pixel of the whole picture, not
// of row `first`.
EM_JS(void, pagePicture, (const uint8_t* rgba, int first, int last), {
    Module.vexmirPage.picture(rgba, first, last);
});
EM_JS(int, pageAudioOpen, (), { return Module.vexmirPage.audioOpen() ? 1 : 0; });
EM_JS(int, pageAudioRunning, (), { return Module.vexmirPage.audioRunning() ? 1 : 0; });
EM_JS(int, pageAudioFree, (), { return Module.vexmirPage.audioFree(); });
EM_JS(void, pageAudioQueue, (const uint8_t* samples, int count), {
    Module.vexmirPage.audioQueue(samples, count);
});
// clang-format on

namespace {

// The frame picture as the canvas takes it: bytes red, green, blue, opaque.
uint32_t canvasPixels[framePicturePixels];

BoxAnswer messageBox(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon) {
    // The script's number is cast unchecked, so it has to be a BoxAnswer value.
    return BoxAnswer(pageBox(text.c_str(), caption.c_str(), int(buttons), int(icon)));
}

// Only the rows that changed are converted and drawn again; the page is told of every frame.
void presentPicture(int& width, int& height) {
    const RowSpan rows = changedRows();
    for (int y = rows.first; y <= rows.last; ++y) {
        const uint32_t* from = framePicture + y * framePictureWidth;
        uint32_t* to = canvasPixels + y * framePictureWidth;
        for (int x = 0; x < framePictureWidth; ++x) {
            const uint32_t pixel = from[x];
            // Red and blue change places and alpha is set: 0x00112233 becomes 0xFF332211, which
            // little-endian memory holds as the bytes 11 22 33 FF.
            to[x] = 0xFF000000u | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
        }
    }
    pagePicture(reinterpret_cast<const uint8_t*>(canvasPixels), rows.first, rows.last);
    width = pictureAreaWidth;
    height = pictureAreaHeight;
}

bool openAudio(std::string& reason) {
    if (!pageAudioOpen()) {
        reason = "this browser has no Web Audio";
        return false;
    }
    usePageAudio({[] { return pageAudioRunning() != 0; }, pageAudioFree, pageAudioQueue});
    return true;
}

int64_t now() {
    // Milliseconds to nanoseconds: 1.5 gives 1500000.
    return int64_t(emscripten_get_now() * 1e6);
}

} // namespace

void installBrowserHost() {
    HostInterface h = quietHost();
    h.messageBox = messageBox;
    h.postWarning = queueWebWarning;
    h.showAbout = pageAbout;
    h.presentPicture = presentPicture;
    h.setWindowTitle = [](const std::string& title) { pageTitle(title.c_str()); };
    h.translateMenu = pageRelabel;
    h.pauseChanged = pagePaused;
    h.setStatusText = [](int part, const std::string& text) { pageStatus(part, text.c_str()); };
    h.mediaChanged = pageMedia;
    h.openAudio = openAudio;
    h.queueAudio = pageQueueAudio;
    h.freeAudioBuffers = pageFreeAudioBuffers;
    h.nextJoystickEvent = nextGamepadEvent;
    h.nowNanoseconds = now;
    // The record is filled aside and put in place whole; an entry not set here keeps what
    // quietHost gave it.
    h.shiftKeysDown = pageShiftKeysDown;
    host = h;
}
