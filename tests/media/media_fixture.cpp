#include "media_fixture.h"

#include "cpu/cpu6809.h"
#include "machine/traps.h"
#include "media/listing.h"
#include "media/printer.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "tests/support/flat_memory.h"
#include "ui/main_services.h"

void MediaTest::SetUp() {
    FolderTest::SetUp();
    installFlatMemory();
    installFakeHost();
    cpu = Cpu6809{};
    options = Options{};
    tapeImage = TapeImage{};
    tapeViewChanged = nullptr;
    listingBuffer.clear();
    closePrinterFile();
    mediaSlots = MediaSlots{};
    startFolder = folder;
    pathBuffer.clear();
    paused = 0;
    debuggerWindowOpen = 0;
    legacyNoticeShown = 0;
}

void MediaTest::TearDown() {
    closePrinterFile();
}

void MediaTest::loadImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    tapeImage.data = bytes;
    tapeImage.data.resize(bytes.size() + 4096, 0);
    tapeImage.length = int32_t(bytes.size());
    tapeImage.position = 0;
    tapeImage.mounted = 1;
    tapeImage.modified = 0;
    tapeImage.writeProtected = 1;
    tapeImage.bitMask = 0;
    mediaSlots.tape.directory = folder;
    mediaSlots.tape.fileName = name;
}
