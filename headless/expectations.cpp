/*
 * Checks the machine against a script's expectations: its picture, bytes of its memory, or the
 * address it runs to. Each step returns true to let the script go on, or false with a one-line
 * error. A mismatch also sets the expectation exit status and replaces the step's facts with the
 * details, whereas an unusable reference picture leaves the run state untouched. Both outcomes put
 * a "passed" fact in the state, except when a wait is cut short by a stopping run.
 */
#include "headless/expectations.h"

#include <cstdio>

#include "cpu/memory_map.h"
#include "headless/run_stop.h"
#include "headless/setup.h"
#include "headless/steps.h"
#include "headless/trace.h"
#include "persist/picture_file.h"
#include "persist/replace_file.h"
#include "persist/screenshot.h"

namespace {

constexpr size_t largestReference = 64 << 20;

// Zero-padded upper-case hex, so hex(10, 4) gives "000A". The buffer holds seven digits and the
// terminator; snprintf cuts off anything longer.
std::string hex(int value, int digits) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*X", digits, unsigned(value));
    return text;
}

std::string colourName(uint32_t pixel) {
    return "#" + hex(int(pixel & 0xFFFFFF), 6);
}

bool readReference(const std::string& path, RgbPicture& reference, std::string& error) {
    std::vector<uint8_t> file;
    std::string reason = readNamedFile(path, largestReference, file);
    // An empty reason means the file was read; otherwise the decoder is skipped and the read's own
    // reason reaches the message.
    if (reason.empty() && decodePicture(file, reference, reason)) return true;
    error = "cannot read the reference picture \"" + path + "\": " + reason;
    return false;
}

// The picture dimmed to grey, and the differing pixels in red.
RgbPicture differencePicture(const RgbPicture& picture, const RgbPicture& reference) {
    // Both pictures must have the same size, since one index serves both.
    RgbPicture marked = picture;
    for (size_t i = 0; i < marked.pixels.size(); ++i) {
        const uint32_t p = picture.pixels[i];
        // Dividing the sum of three channels by 6 rather than 3 halves the brightness: white gives
        // 765 / 6 = 127, so unchanged areas stay dark behind the red.
        const uint32_t grey = ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 6;
        // The mask leaves the top byte out of the comparison, as in the step's own count.
        // Multiplying by 0x010101 copies the grey into all three channels.
        marked.pixels[i] = ((p ^ reference.pixels[i]) & 0xFFFFFF) == 0 ? grey * 0x010101 : 0xFF0000;
    }
    return marked;
}

void pass(RunState& state) {
    state.facts.push_back({"passed", true});
}

} // namespace

std::string differencePictureName(const std::string& reference) {
    // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, so the whole name is
    // kept. "refs/a.png" becomes "a.png.diff.png".
    return reference.substr(reference.find_last_of('/') + 1) + ".diff.png";
}

bool expectScreenshotStep(const Step& step, RunState& state, std::string& error) {
    RgbPicture reference;
    if (!readReference(step.text, reference, error)) return false;
    const int format = screenshotFormatOfSize(reference.width, reference.height);
    if (format < 0) {
        error = "the reference picture \"" + step.text + "\" is " + std::to_string(reference.width) + " x " +
                std::to_string(reference.height) +
                ", the size of no screenshot (320 x 200, 336 x 216, 640 x 400 or 672 x 432)";
        return false;
    }
    // The reference's size picks the format, so the two pixel arrays can be compared index by
    // index.
    const RgbPicture picture = screenshotPicture(format);
    int64_t differing = 0;
    size_t first = 0;
    // Walking backwards leaves the lowest differing index in `first` without a special case for
    // the first hit.
    for (size_t i = picture.pixels.size(); i-- > 0;) {
        if (((picture.pixels[i] ^ reference.pixels[i]) & 0xFFFFFF) == 0) continue;
        ++differing;
        first = i;
    }
    if (differing == 0) {
        pass(state);
        return true;
    }
    // Pixels are stored row by row: at width 320, index 645 is x 5, y 2.
    const int x = int(first % size_t(picture.width)), y = int(first / size_t(picture.width));
    const std::string marks = differencePictureName(step.text);
    const std::vector<uint8_t> file = encodePng(differencePicture(picture, reference));
    // Failing to encode or write the marked picture only changes the message; the step fails
    // either way.
    const bool written = !file.empty() && replaceFileContents(marks, file.data(), file.size());
    state.failureStatus = exitExpectationFailed;
    state.facts = {{"passed", false},
                   {"differingPixels", differing},
                   {"firstX", int64_t(x)},
                   {"firstY", int64_t(y)},
                   {"picture", colourName(picture.pixels[first])},
                   {"reference", colourName(reference.pixels[first])}};
    if (written) state.facts.push_back({"differences", marks});
    error = "expect-screenshot " + step.text + ": " + std::to_string(differing) + " of " +
            std::to_string(picture.pixels.size()) + " pixels differ, the first at x " + std::to_string(x) +
            ", y " + std::to_string(y) + " (the picture has " + colourName(picture.pixels[first]) +
            ", the reference " + colourName(reference.pixels[first]) + "); " +
            (written ? marks + " marks them" : "they could not be marked in " + marks);
    return false;
}

bool expectMemoryStep(const Step& step, RunState& state, std::string& error) {
    for (size_t i = 0; i < step.text.size(); ++i) {
        const int address = step.first + int(i);
        // Both sides are brought to 0..255, as a plain char may be signed and 0xFF would otherwise
        // compare as -1. An empty text compares nothing and passes.
        const int found = peekByte(address) & 0xFF, wanted = uint8_t(step.text[i]);
        if (found == wanted) continue;
        state.failureStatus = exitExpectationFailed;
        state.facts = {{"passed", false},
                       {"address", int64_t(address)},
                       {"expected", int64_t(wanted)},
                       {"found", int64_t(found)}};
        error = "expect-memory " + step.value + ": the byte at " + hex(address, 4) + " is " + hex(found, 2) +
                ", not " + hex(wanted, 2);
        return false;
    }
    pass(state);
    return true;
}

bool waitPcStep(const Step& step, RunState& state, std::string& error) {
    waitForPc(state, step.first);
    // The address may count as reached as soon as the wait is set, and then no frame is run.
    if (!state.untilReached) runFrames(state, step.number);
    // The wait is cleared before any return, so it can't carry over into later steps.
    const bool reached = forgetUntilPc(state);
    if (reached) {
        pass(state);
        return true;
    }
    // Tested after `reached`, so an address met just as the run stops still passes.
    if (runMustStop()) return true;
    state.failureStatus = exitExpectationFailed;
    state.facts = {{"passed", false}};
    error =
        "wait-pc " + hex(step.first, 4) + ": not reached within " + std::to_string(step.number) + " frames";
    return false;
}
