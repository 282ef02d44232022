#include "media/tape.h"

#include <algorithm>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "persist/options.h"
#include "ui/main_services.h"
#include "ui/notices.h"
#include "ui/status_bar.h"

TapeImage tapeImage;

namespace {

constexpr int rowEndOfTape = 120;
constexpr int rowWriteProtected = 125;
constexpr int rowTapeFull = 247;

// The counter of the status bar moves only when a whole block has passed.
inline void refreshCounterAtBlockEnd() {
    if (tapeImage.position % tapeCounterUnit == 0) updateStatusBar();
}

} // namespace

void tapeReadByteService() {
    TapeImage& t = tapeImage;
    if (!options.tapeDevice || !t.mounted) return;
    if (t.position == t.length) {
        // Arriving at the end is reported once; the position then stands one past the end.
        ++t.position;
        postNotice(rowEndOfTape);
    }
    if (t.position > t.length) return;
    const int value = t.data[size_t(t.position)];
    ++t.position;
    t.lastByte = value;
    cpu.A = value;
    writeByte(tapeWorkByte, value);
    refreshCounterAtBlockEnd();
    t.bitMask = 0;
}

void tapeReadBitService() {
    TapeImage& t = tapeImage;
    // The work byte collects the bits as the ROM's own routine shifts them in.
    int work = readByte(tapeWorkByte) << 1;
    if (t.bitMask <= 0) {
        tapeReadByteService();
        t.bitMask = 0x80;
    }
    if (t.bitMask & t.lastByte) {
        cpu.A = 0xFF;
        work |= 1;
    } else {
        cpu.A = 0;
    }
    writeByte(tapeWorkByte, work & 0xFF);
    t.bitMask >>= 1;
}

void tapeWriteByteService() {
    TapeImage& t = tapeImage;
    if (!options.tapeDevice || !t.mounted) return;
    if (t.writeProtected) {
        postNotice(rowWriteProtected);
        return;
    }
    // A full tape refuses the byte as a protected one does: the work byte keeps the ROM's error, so
    // the MO5 program learns that its file was not saved. The user hears of it once until the next
    // write-back.
    if (!storeTapeByte(cpu.A)) {
        if (!t.fullWarningShown) postWarning(rowTapeFull);
        t.fullWarningShown = 1;
        return;
    }
    writeByte(tapeWorkByte, 0);
    refreshCounterAtBlockEnd();
}

void startTapeImage(int32_t capacity) {
    tapeImage.data.assign(size_t(capacity), 0);
    ++tapeImage.changes;
    tapeImage.length = 0;
    tapeImage.position = 0;
}

bool storeTapeByte(int byte) {
    TapeImage& t = tapeImage;
    if (t.position >= maxTapeLength) return false;
    if (size_t(t.position) >= t.data.size()) {
        // Doubling keeps the reallocations rare while the MO5 saves byte after byte.
        size_t capacity = t.data.empty() ? 1024 : t.data.size();
        while (capacity <= size_t(t.position))
            capacity *= 2;
        t.data.resize(capacity, 0);
    }
    // A write past the end (after the end-of-tape warning) leaves a gap, which reads as zero.
    if (t.position > t.length) std::fill(t.data.begin() + t.length, t.data.begin() + t.position, uint8_t(0));
    t.data[size_t(t.position)] = uint8_t(byte);
    ++t.position;
    if (t.length < t.position) t.length = t.position;
    t.modified = 1;
    ++t.changes;
    return true;
}
