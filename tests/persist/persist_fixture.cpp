#include "persist_fixture.h"

#include "machine/memory.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/settings.h"

void PersistTest::SetUp() {
    FolderTest::SetUp();
    installFakeHost();
    options = Options{};
    tapeImage = TapeImage{};
    mediaSlots = MediaSlots{};
    startFolder = folder;
    pathBuffer.clear();
    debugAtAddress = 0;
    dumpAddress = 0xF000;
    binaryRangeStart = 0;
    binaryRangeEnd = 0;
    diskWriteProtected = 1;
    romWriteEnable = 0;
}
