/*
 * Puts the machine, host and media globals in a known state before each test, and lets tests fill
 * the recorder, the tape slot or the write service directly, without mounting a file.
 */
#include "media_fixture.h"

#include "cpu/cpu6809.h"
#include "media/printer.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "tests/support/flat_memory.h"
#include "tests/support/machine_state.h"

void MediaTest::SetUp() {
    FolderTest::SetUp();
    installFlatMemory();
    installFakeHost();
    resetMachineState();
    startFolder = folder;
}

void MediaTest::TearDown() {
    // A test may end in the middle of a printed line, with the file still open.
    closePrinterFile();
}

void MediaTest::loadImage(const std::vector<uint8_t>& bytes, const std::string& name) {
    tapeImage.data = bytes;
    // The 4096 spare zeros make data longer than the tape: length, not data.size(), tells where it
    // ends.
    tapeImage.data.resize(bytes.size() + 4096, 0);
    tapeImage.length = int32_t(bytes.size());
    tapeImage.position = 0;
    tapeImage.mounted = 1;
    tapeImage.modified = 0;
    tapeImage.writeProtected = 1;
    tapeImage.bitMask = 0;
    nameTapeInSlot(folder, name);
}

void MediaTest::nameTapeInSlot(const std::string& directory, const std::string& name) {
    mediaSlots.tape.directory = directory;
    mediaSlots.tape.fileName = name;
}

void MediaTest::writeThroughService(std::initializer_list<int> bytes) {
    for (int b : bytes) {
        cpu.A = b;
        tapeWriteByteService();
    }
}
