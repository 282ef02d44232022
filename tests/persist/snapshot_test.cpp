// Snapshot files: the layout span by span, the whole machine saved and restored, the images after the
// fixed part, RAM files, and the files refused with the machine left as it was.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cpu/cpu6809.h"
#include "machine/io.h"
#include "machine/memory.h"
#include "machine/reset.h"
#include "machine/roms.h"
#include "machine/run_loop.h"
#include "media/cartridge.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/snapshot.h"
#include "persist/snapshot_spans.h"
#include "persist/snapshot_state.h"
#include "tests/support/child_process.h"
#include "tests/support/sd_bus.h"
#include "video/frame_picture.h"
#include "video/present.h"
#include "video/renderer.h"

#include "machine_run_fixture.h"

namespace {

// Holds the snapshot format to a layout written out by hand, then saves, damages and reloads real
// snapshots. The tables of expected spans are kept apart from the program's own snapshotSpans and
// stateBlockFields, so a change there shows as a mismatch. Most tests take the bytes of a running
// machine, find a field with offsetOf or stateOffsetOf, patch it with putWord, write the file and
// hand it to loadSnapshot. Whether the machine changed is judged by saving it again and comparing
// the bytes. Refusals are told apart by reasonRow, and by detail where the field at fault is
// named.
struct ExpectedSpan {
    uint32_t offset, size;
    const char* name;
};

// The layout of a snapshot file, as other programs read and write it.
// clang-format off
const ExpectedSpan expectedLayout[] = {
    {0, 4, "format word"}, {4, 4, "language"}, {8, 4, "model"}, {12, 4, "family"}, {16, 4, "controller"},
    {20, 4, "memoryExpansion"}, {24, 4, "processorKHz"}, {28, 4, "stopOnInvalidOpcode"},
    {32, 4, "numericKeypad"}, {36, 4, "joysticks"}, {40, 4, "lightPen"}, {44, 4, "mouse"},
    {48, 4, "sdvanInterface"}, {52, 4, "sdvantInterface"}, {56, 4, "cfvanInterface"}, {60, 4, "tapeDevice"},
    {64, 4, "synthesizer"}, {68, 4, "soundVolume"}, {72, 4, "gamma"}, {76, 4, "zoomWidth"},
    {80, 4, "zoomHeight"}, {84, 4, "screenshotFormat"},
    {88, 131072, "cartridge image"}, {131160, 524288, "ram"}, {655448, 64, "I/O registers"},
    {655512, 64, "I/O directions"}, {655576, 32, "gate array palette"}, {655608, 4, "system ROM page"},
    {655612, 4, "internal ROM page"}, {655616, 4, "video plane"}, {655620, 4, "controller ROM page"},
    {655624, 4, "cartridge bank"}, {655628, 4, "RAM bank"}, {655632, 4, "timer counter"},
    {655636, 4, "timer latch"}, {655640, 4, "CC"}, {655644, 4, "PC"}, {655648, 4, "DP"}, {655652, 4, "A"},
    {655656, 4, "B"}, {655660, 4, "X"}, {655664, 4, "Y"}, {655668, 4, "U"}, {655672, 4, "S"},
    {655676, 64, "display colours"}, {655740, 4, "full screen"}, {655744, 4, "border colour"},
    {655748, 4, "disk length"}, {655752, 4, "disk kind"}, {655756, 4, "disk write protection"},
    {655760, 4, "disk buffer address"}, {655764, 4, "disk blocks per unit"}, {655768, 4, "disk sector size"},
    {655772, 4, "disk unit"}, {655776, 4, "disk track"}, {655780, 4, "disk sector"},
    {655784, 260, "disk folder"}, {656044, 260, "disk file name"}, {656304, 1310720, "disk image"},
    {1967024, 4, "tape write protection"}, {1967028, 4, "tape position"}, {1967032, 4, "tape length"},
    {1967036, 4, "tape mounted"}, {1967040, 4, "tape modified"}, {1967044, 260, "tape folder"},
    {1967304, 260, "tape file name"}, {1967564, 4, "SD card index"}, {1967568, 4, "SD length"},
    {1967572, 260, "SD folder"}, {1967832, 260, "SD file name"}, {1968092, 4, "CF state"},
    {1968096, 4, "CF length"}, {1968100, 260, "CF folder"}, {1968360, 260, "CF file name"},
};
// The state block after the images, offsets from its first byte (its tag).
const ExpectedSpan expectedStateLayout[] = {
    {12, 4, "interrupt requests"}, {16, 4, "SYNC wait"}, {20, 4, "cycle in line"}, {24, 4, "line"},
    {28, 4, "columns drawn"}, {32, 4, "video offset"}, {36, 4, "picture cursor"}, {40, 4, "frames to skip"},
    {44, 4, "tape bit"}, {48, 4, "tape byte"}, {52, 4, "sound debt"}, {56, 4, "last sample"},
    {60, 4, "cartridge kind"}, {64, 4, "cartridge size"}, {68, 4, "picture colour count"},
    {72, 1024, "picture colours"}, {1096, 145152, "picture"},
};
// The last field starts at 1096 and takes 145152 bytes, one for each pixel of 672 by 216, so the
// block ends at 146248, its 12-byte header included.
constexpr uint32_t expectedStateBlockSize = 146248;
// clang-format on

uint32_t offsetOf(const char* name) {
    // The names must match exactly. An unknown name fails the test without stopping it, and the 0
    // returned then points at the format word.
    for (const ExpectedSpan& span : expectedLayout)
        if (std::strcmp(span.name, name) == 0) return span.offset;
    ADD_FAILURE() << "no span " << name;
    return 0;
}

int32_t wordAt(const std::vector<uint8_t>& f, uint32_t at) {
    // Least significant byte first: E3 2A 33 01 reads as 20130531. The bytes are widened to
    // unsigned before shifting, so a top byte of 0x80 or more does not shift into the sign of an
    // int. The caller must see to it that four bytes stand at this offset.
    return int32_t(uint32_t(f[at]) | uint32_t(f[at + 1]) << 8 | uint32_t(f[at + 2]) << 16 |
                   uint32_t(f[at + 3]) << 24);
}
void putWord(std::vector<uint8_t>& f, uint32_t at, int32_t value) {
    // The inverse of wordAt. Going through unsigned gives negative values their two's complement
    // bytes, so -1 is stored as FF FF FF FF.
    for (int i = 0; i < 4; ++i)
        f[at + i] = uint8_t(uint32_t(value) >> (8 * i));
}
std::string pathFieldAt(const std::vector<uint8_t>& f, uint32_t at) {
    // Reads up to the first zero byte, so the field must contain one; a field of 260 bytes
    // therefore holds at most 259 characters.
    return std::string(reinterpret_cast<const char*>(f.data() + at));
}

// Where a field of the state block stands in a file that ends with the block.
uint32_t stateOffsetOf(const std::vector<uint8_t>& f, const char* name) {
    // The block is found from the end of the file because the images before it vary in length.
    // With a tape of 1000 bytes the file has 2115868 bytes, the block starts at 1969620, and its
    // line field stands at 1969644.
    for (const ExpectedSpan& span : expectedStateLayout)
        if (std::strcmp(span.name, name) == 0)
            return uint32_t(f.size() - expectedStateBlockSize + span.offset);
    ADD_FAILURE() << "no state field " << name;
    return 0;
}
// A file as other programs write it (and this one did before the state block): the record and its
// images, nothing after.
std::vector<uint8_t> withoutStateBlock(std::vector<uint8_t> f) {
    // Cuts a fixed number of bytes off the end without looking for the tag, so the file passed in
    // must really end with the block.
    f.resize(f.size() - expectedStateBlockSize);
    return f;
}

TEST(SnapshotLayout, EverySpanStandsAtItsOffsetAndTheFixedPartEndsAt1968620) {
    // Fatal, because the loop indexes both tables with the program's count and would run past the
    // shorter one.
    ASSERT_EQ(std::size(expectedLayout), size_t(snapshotSpanCount));
    // The running sum of the sizes must meet each written offset, which also proves that the spans
    // follow one another with no gap.
    uint32_t offset = 0;
    for (int i = 0; i < snapshotSpanCount; ++i) {
        EXPECT_EQ(offset, expectedLayout[i].offset) << "span " << i;
        EXPECT_EQ(snapshotSpans[i].size, expectedLayout[i].size) << "span " << i;
        EXPECT_STREQ(snapshotSpans[i].name, expectedLayout[i].name) << "span " << i;
        // At this index all the option spans have been added up: 22 words, the format word among
        // them, make 88 bytes.
        if (i == optionSpanCount) {
            EXPECT_EQ(offset, 88u) << "the options end where the memories start";
        }
        offset += snapshotSpans[i].size;
    }
    EXPECT_EQ(offset, snapshotFixedSize);
    // The named indexes are checked as well: a span inserted into the table without moving these
    // constants would make other code read the wrong field.
    EXPECT_EQ(expectedLayout[tapeLengthSpan].offset, 1967032u);
    EXPECT_EQ(expectedLayout[sdLengthSpan].offset, 1967568u);
    EXPECT_EQ(expectedLayout[cfLengthSpan].offset, 1968096u);
    EXPECT_EQ(expectedLayout[cartridgeSpan].offset, 88u);
    EXPECT_EQ(expectedLayout[ioRegistersSpan].offset, 655448u);
}

TEST(SnapshotLayout, TheStateBlockHoldsItsFieldsAfterItsHeader) {
    ASSERT_EQ(std::size(expectedStateLayout), size_t(stateBlockFieldCount));
    // The fields are counted from the block's first byte, so the sum starts behind the header of
    // 12 bytes: tag, version and length.
    uint32_t offset = stateBlockHeaderSize;
    for (int i = 0; i < stateBlockFieldCount; ++i) {
        EXPECT_EQ(offset, expectedStateLayout[i].offset) << "field " << i;
        EXPECT_EQ(stateBlockFields[i].size, expectedStateLayout[i].size) << "field " << i;
        EXPECT_STREQ(stateBlockFields[i].name, expectedStateLayout[i].name) << "field " << i;
        offset += stateBlockFields[i].size;
    }
    EXPECT_EQ(offset, expectedStateBlockSize);
    EXPECT_EQ(stateBlockSize(), expectedStateBlockSize);
}

class SnapshotTest : public MachineRunTest {
  protected:
    // The program running, with a tape of 1000 bytes mounted and moved, and a few things that only a
    // snapshot keeps.
    void runProgramWithTape() {
        // The pattern makes neighbouring bytes differ, so an image shifted by a byte would not
        // compare equal. Byte 10 starts as 31 and is changed to 0xEE below, in memory only.
        std::vector<uint8_t> tape(1000);
        for (size_t i = 0; i < tape.size(); ++i)
            tape[i] = uint8_t(i * 3 + 1);
        writeFile(pathOf("game.k7"), tape);
        // The slot must be filled before powerOn, which mounts what the slots name.
        mediaSlots.tape = {folder, "game.k7"};
        options.gamma = 3;
        options.language = 2;
        // Setting the option alone computes nothing, so the palette is brought into line with the
        // new gamma here.
        computePalette();
        powerOn(frameCounterProgram, frameCounterIrq);
        runSamples(3000);
        // These values are set after the run, so that the running program cannot change them
        // before the snapshot is taken.
        tapeImage.position = 517;
        tapeImage.writeProtected = 0;
        tapeImage.modified = 1;
        tapeImage.data[10] = 0xEE;
        ram[0x30000] = 0x5A; // beyond what the MO5 reaches, but a part of the block the file keeps
        ioRegisters[0x0C] = 0x42;
        borderColour = 9;
    }
    static std::vector<uint8_t> saved(const std::string& path) {
        // A failed save is reported without ending the test, since a fatal assertion cannot be
        // used in a function that returns a value.
        const SnapshotOutcome outcome = saveSnapshot(path);
        EXPECT_TRUE(outcome.ok) << outcome.reasonRow;
        return readFile(path);
    }
};

TEST_F(SnapshotTest, AMachineSavedAndRestoredIsTheSameMachine) {
    runProgramWithTape();
    // A copy of the registers, because cpu itself changes as soon as the machine runs on.
    const Cpu6809 registers = cpu;
    const int frames = countedFrames();
    ASSERT_GT(frames, 2);
    const std::vector<uint8_t> first = saved(pathOf("a.mrx"));
    // The three parts in file order: the fixed part, the 1000 bytes of tape, the state block. With
    // no card mounted, nothing stands between the tape and the block.
    ASSERT_EQ(first.size(), snapshotFixedSize + 1000 + expectedStateBlockSize);
    EXPECT_EQ(wordAt(first, 0), 20130531);
    EXPECT_EQ(wordAt(first, offsetOf("PC")), registers.PC);
    EXPECT_EQ(wordAt(first, offsetOf("Y")), registers.Y);
    EXPECT_EQ(wordAt(first, offsetOf("tape position")), 517);
    EXPECT_EQ(wordAt(first, offsetOf("tape length")), 1000);
    EXPECT_EQ(wordAt(first, offsetOf("model")), 3);
    EXPECT_EQ(wordAt(first, offsetOf("family")), 0);
    EXPECT_EQ(wordAt(first, offsetOf("timer counter")), 0xFFFF);
    EXPECT_EQ(pathFieldAt(first, offsetOf("tape folder")), folder);
    EXPECT_EQ(pathFieldAt(first, offsetOf("tape file name")), "game.k7");
    // The tape image begins right behind the fixed part, and it is the changed image from memory
    // that is saved, not the contents of game.k7.
    EXPECT_EQ(first[snapshotFixedSize + 10], 0xEE);
    EXPECT_EQ(std::memcmp(first.data() + snapshotFixedSize + 1000, "VXST", 4), 0);
    EXPECT_EQ(wordAt(first, stateOffsetOf(first, "line")), machineClock.line);
    // The picture is copied because running on draws over framePicture.
    const std::vector<uint32_t> picture(framePicture, framePicture + framePicturePixels);

    // Another machine meanwhile: other options, the machine reset and run on, the tape elsewhere.
    options.language = 0;
    options.gamma = 0;
    computePalette();
    hardReset();
    runSamples(1500);
    // Any position other than 517 will do; it shows that the load sets it back.
    tapeImage.position = 3;

    ASSERT_TRUE(loadSnapshot(pathOf("a.mrx")).ok);
    EXPECT_EQ(cpu.PC, registers.PC);
    EXPECT_EQ(cpu.Y, registers.Y);
    EXPECT_EQ(cpu.S, registers.S);
    EXPECT_EQ(cpu.CC, registers.CC);
    EXPECT_EQ(countedFrames(), frames);
    EXPECT_EQ(options.language, 2);
    EXPECT_EQ(options.gamma, 3);
    EXPECT_EQ(tapeImage.position, 517);
    EXPECT_EQ(tapeImage.writeProtected, 0);
    EXPECT_EQ(tapeImage.modified, 0) << "nothing restored counts as changed until the MO5 writes";
    EXPECT_EQ(tapeImage.data[10], 0xEE);
    EXPECT_EQ(borderColour, 9);
    EXPECT_EQ(ram[0x30000], 0x5A);
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), framePicture)) << "the picture as it was";
    // Everything else: the machine saves to the same bytes.
    std::vector<uint8_t> again = saved(pathOf("b.mrx"));
    ASSERT_EQ(again.size(), first.size());
    EXPECT_EQ(wordAt(again, offsetOf("tape modified")), 0);
    // The first file was saved with the tape marked as modified, and restoring clears that mark,
    // so the two files must differ in this one word. Copying it over lets all the remaining bytes
    // be compared at once.
    std::copy_n(first.begin() + offsetOf("tape modified"), 4, again.begin() + offsetOf("tape modified"));
    EXPECT_EQ(again, first);

    // It runs on from there: the frame interrupt still counts.
    runSamples(2000);
    // A restored machine could hold the right values and still stand still; a growing count shows
    // that its interrupts keep coming.
    EXPECT_GT(countedFrames(), frames);
}

TEST_F(SnapshotTest, TheDiskComesBackAsItWasAndCountsAsNotModified) {
    // 640 sectors of 256 bytes, each filled with its own number modulo 256. Byte 1000 lies in
    // sector 3 and holds 3 until it is changed.
    std::vector<uint8_t> disk(163840);
    for (size_t i = 0; i < disk.size(); ++i)
        disk[i] = uint8_t(i / 256);
    writeFile(pathOf("work.fd"), disk);
    mediaSlots.disk = {folder, "work.fd"};
    powerOn(frameCounterProgram, frameCounterIrq);
    // powerOn has mounted the disk from its slot; the direct changes below need an image of this
    // length.
    ASSERT_EQ(diskImage.length, 163840);
    diskImage.data[1000] = 0x99; // as the MO5 writes a sector
    // Writing to the data array directly sets no mark, so the test sets it, or the load would have
    // nothing to write back.
    diskImage.modified = 1;
    diskImage.writeProtected = 0;
    diskImage.bufferAddress = 0x3456;
    const std::vector<uint8_t> first = saved(pathOf("disk.mrx"));
    EXPECT_EQ(wordAt(first, offsetOf("disk length")), 163840);
    EXPECT_EQ(wordAt(first, offsetOf("disk kind")), 2);
    EXPECT_EQ(wordAt(first, offsetOf("disk sector size")), 256);
    EXPECT_EQ(wordAt(first, offsetOf("disk write protection")), 0);
    EXPECT_EQ(wordAt(first, offsetOf("disk buffer address")), 0x3456);
    EXPECT_EQ(first[offsetOf("disk image") + 1000], 0x99);
    EXPECT_EQ(pathFieldAt(first, offsetOf("disk file name")), "work.fd");

    // The MO5 writes again; the load puts that in the file before the snapshot's image replaces it.
    diskImage.data[1000] = 0x11;
    diskImage.bufferAddress = 0;
    ASSERT_TRUE(loadSnapshot(pathOf("disk.mrx")).ok);
    // From here on file and memory differ on purpose: work.fd keeps the 0x11 that was pending,
    // while the drive holds the snapshot's 0x99 and counts as unmodified.
    EXPECT_EQ(readFile(pathOf("work.fd"))[1000], 0x11);
    EXPECT_EQ(diskImage.data[1000], 0x99);
    EXPECT_EQ(diskImage.modified, 0);
    EXPECT_EQ(diskImage.writeProtected, 0);
    EXPECT_EQ(diskImage.bufferAddress, 0x3456);
    // The layout has no modified flag for the disk, so the two files can be compared whole, unlike
    // those of the tape test.
    EXPECT_EQ(saved(pathOf("again.mrx")), first);
}

TEST_F(SnapshotTest, ATapeThatCannotBeWrittenBackIsNotReplaced) {
    powerOn(frameCounterProgram, frameCounterIrq);
    ASSERT_TRUE(saveSnapshot(pathOf("plain.mrx")).ok);
    // The tape gets a folder of its own so that the folder can be removed later without touching
    // the snapshot.
    ASSERT_EQ(mkdir(pathOf("gone").c_str(), 0700), 0);
    writeFile(pathOf("gone/tape.k7"), {1, 2, 3});
    mediaSlots.tape = {pathOf("gone/"), "tape.k7"};
    mountTape(0);
    ASSERT_EQ(tapeImage.mounted, 1);
    // Position 3 is the end of the three-byte tape, so the stored byte is added behind the others.
    tapeImage.position = 3;
    ASSERT_TRUE(storeTapeByte(0x44)); // the MO5 saved onto it ...
    // The file goes first, since rmdir removes only an empty folder.
    unlink(pathOf("gone/tape.k7").c_str());
    rmdir(pathOf("gone").c_str()); // ... and its folder went away
    // Taken after the tape was changed, so it holds the state that the refused load must leave
    // alone.
    const std::vector<uint8_t> before = snapshotNow();
    const SnapshotOutcome outcome = loadSnapshot(pathOf("plain.mrx"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.reasonRow, 309);
    EXPECT_EQ(snapshotNow(), before);
    // The mark stays, so the byte not yet written to a file still counts as pending.
    EXPECT_EQ(tapeImage.modified, 1);
}

TEST_F(SnapshotTest, TheCardComesBackFromTheFileAndACfImageIsPassedOver) {
    powerOn(frameCounterProgram, frameCounterIrq);
    // The state block is cut off so that images can be appended straight behind the fixed part,
    // where a reader looks for them.
    std::vector<uint8_t> file = withoutStateBlock(snapshotNow());
    ASSERT_EQ(file.size(), snapshotFixedSize) << "no tape, no card: the images are empty";
    EXPECT_EQ(wordAt(file, offsetOf("tape length")), 0);
    EXPECT_EQ(wordAt(file, offsetOf("SD length")), 0);
    // A file of a machine with a card of 1030 bytes (header and image), and 3 bytes of CF from another
    // writer. The card's file is there, but the user did not name it.
    writeFile(pathOf("boot.sd"), std::vector<uint8_t>(6, 0xEE));
    putWord(file, offsetOf("SD card index"), 512);
    // 1024 bytes of header and 6 of card contents, matching the size of boot.sd.
    putWord(file, offsetOf("SD length"), 1030);
    putWord(file, offsetOf("CF state"), 7);
    putWord(file, offsetOf("CF length"), 3);
    std::strcpy(reinterpret_cast<char*>(file.data() + offsetOf("SD folder")), folder.c_str());
    std::strcpy(reinterpret_cast<char*>(file.data() + offsetOf("SD file name")), "boot.sd");
    std::strcpy(reinterpret_cast<char*>(file.data() + offsetOf("CF file name")), "disk.cf");
    for (int i = 0; i < 1030; ++i)
        file.push_back(uint8_t(i));
    // The CompactFlash image follows the card's, in the order of the length fields in the record.
    file.insert(file.end(), {0xC1, 0xC2, 0xC3});
    writeFile(pathOf("card.mrx"), file);

    ASSERT_TRUE(loadSnapshot(pathOf("card.mrx")).ok);
    EXPECT_EQ(mediaSlots.sd.path(), pathOf("boot.sd"));
    EXPECT_EQ(mediaSlots.cf.fileName, "disk.cf");
    ASSERT_EQ(sdCard.length, 1030);
    EXPECT_EQ(sdCard.cardIndex, 512);
    EXPECT_EQ(sdCard.modified, 0);
    for (int i = 0; i < 1030; ++i)
        ASSERT_EQ(sdCard.data[size_t(i)], uint8_t(i)) << i;
    // Saved again: the card as it came, no CompactFlash state or image.
    std::vector<uint8_t> again = file;
    // What the program should save again is the same file less its last 3 bytes, with the CF state
    // and length at zero. The CF file name stays in the record.
    again.resize(again.size() - 3);
    putWord(again, offsetOf("CF state"), 0);
    putWord(again, offsetOf("CF length"), 0);
    EXPECT_EQ(withoutStateBlock(snapshotNow()), again);

    // Only the snapshot named the card's file: what the MO5 writes on the card (here in its header) goes
    // there once the user agrees.
    const auto writeABlock = [] {
        // 0x58 is the SD command that writes a single block, here at address 0. A fatal failure in
        // this lambda leaves only the lambda, not the test.
        ASSERT_EQ(sdCommand(0x58, 0), 0x00);
        sdExchange(0xFE);
        // 512 bytes of data and 2 bytes of checksum, after the 0xFE that starts a data block.
        sdSend(std::vector<int>(514, 0x77));
    };
    writeABlock();
    fakeHost.boxAnswers = {boxCancel};
    EXPECT_FALSE(writeBackSdCard());
    ASSERT_FALSE(fakeHost.boxes.empty());
    EXPECT_NE(fakeHost.boxes.back().text.find(pathOf("boot.sd")), std::string::npos);
    // After Cancel the file still has its own bytes.
    EXPECT_EQ(readFile(pathOf("boot.sd")), std::vector<uint8_t>(6, 0xEE));
    fakeHost.boxAnswers = {boxOk};
    EXPECT_TRUE(writeBackSdCard());
    // Byte i of the appended card is i modulo 256, and the contents start at 1024, so they read 0
    // to 5. The block written at address 0 changed only the header, which is not part of the file.
    EXPECT_EQ(readFile(pathOf("boot.sd")), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}))
        << "the snapshot's image";
    writeABlock();
    // The count before the second write-back: agreeing once made the path the user's, so no
    // further box may appear.
    const size_t asked = fakeHost.boxes.size();
    EXPECT_TRUE(writeBackSdCard()) << "the user's now";
    EXPECT_EQ(fakeHost.boxes.size(), asked);

    // A snapshot whose card path holds no card file mounts no card.
    std::strcpy(reinterpret_cast<char*>(file.data() + offsetOf("SD folder")), "/nonexistent/");
    writeFile(pathOf("nocard.mrx"), file);
    fakeHost.postedWarnings.clear();
    ASSERT_TRUE(loadSnapshot(pathOf("nocard.mrx")).ok);
    // The snapshot still loads, without its card; the missing file is told by a posted warning and
    // the slot is emptied.
    EXPECT_FALSE(sdCardMounted());
    EXPECT_EQ(mediaSlots.sd.fileName, "");
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{409});
}

TEST_F(SnapshotTest, ACardsContentsComeBackWithItsSnapshot) {
    std::vector<uint8_t> image(3000);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = uint8_t(i * 11 + 5);
    writeFile(pathOf("card.sd"), image);
    mediaSlots.sd = {folder, "card.sd"};
    powerOn(frameCounterProgram, frameCounterIrq);
    ASSERT_TRUE(sdCardMounted());
    ASSERT_TRUE(saveSnapshot(pathOf("card.mrx")).ok);
    const std::vector<uint8_t> file = withoutStateBlock(readFile(pathOf("card.mrx")));
    // The snapshot keeps the card as it is in memory, with 1024 bytes of header in front, while
    // card.sd holds just the 3000 bytes of contents.
    ASSERT_EQ(file.size(), snapshotFixedSize + 1024 + image.size());
    EXPECT_EQ(wordAt(file, offsetOf("SD length")), 1024 + 3000);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + snapshotFixedSize + 1024, file.end()), image);
    EXPECT_EQ(file[snapshotFixedSize + 510], 0x55) << "the card's header comes first";

    // The MO5 writes a block; the snapshot gives back the card before it, and the block is kept in the
    // file, where it went before the restore replaced the card.
    ASSERT_EQ(sdCommand(0x58, 1024), 0x00);
    sdExchange(0xFE);
    sdSend(std::vector<int>(514, 0x99));
    ASSERT_EQ(sdCard.modified, 1);
    ASSERT_TRUE(loadSnapshot(pathOf("card.mrx")).ok);
    EXPECT_EQ(sdCard.modified, 0);
    EXPECT_EQ(mediaSlots.sd.path(), pathOf("card.sd"));
    EXPECT_EQ(std::vector<uint8_t>(sdCard.data.get() + 1024, sdCard.data.get() + sdCard.length), image);
    // 0x51 is the SD command that reads a single block. The answer goes on with 0x00, then the
    // 0xFE that starts the data, then the first byte, which is 5 by the pattern above.
    EXPECT_EQ(sdCommand(0x51, 1024), 0x00);
    EXPECT_EQ(sdReceive(3), (std::vector<int>{0x00, 0xFE, image[0]})) << "read on the bus as well";
    const std::vector<uint8_t> written = readFile(pathOf("card.sd"));
    // The write-back keeps the length of 3000, although that is no multiple of 512, and byte 512,
    // the first behind the written block, is as before.
    ASSERT_EQ(written.size(), image.size());
    EXPECT_EQ(written[0], 0x99);
    EXPECT_EQ(written[512], image[512]);
}

TEST_F(SnapshotTest, ACardShorterThanItsHeaderIsRefused) {
    powerOn(frameCounterProgram, frameCounterIrq);
    std::vector<uint8_t> file = withoutStateBlock(snapshotNow());
    // A card of 1000 bytes could not even hold its 1024-byte header.
    putWord(file, offsetOf("SD length"), 1000);
    // The bytes declared are really there, so the refusal must come from the value itself and not
    // from a file that is too short.
    file.resize(file.size() + 1000);
    const SnapshotOutcome outcome = checkSnapshot(file.data(), file.size());
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.detail, "SD length");
}

TEST_F(SnapshotTest, AFullScreenFlagInTheFileLeavesTheWindowAsItIs) {
    powerOn(frameCounterProgram, frameCounterIrq);
    std::vector<uint8_t> file = snapshotNow();
    // The flag has its place in the layout, but loading must not switch the window because of it.
    putWord(file, offsetOf("full screen"), 1);
    writeFile(pathOf("full.mrx"), file);
    ASSERT_TRUE(loadSnapshot(pathOf("full.mrx")).ok);
    EXPECT_EQ(fullScreen, 0);
}

TEST_F(SnapshotTest, RamFilesHoldTheFirst49152BytesOfRamWhateverTheCase) {
    powerOn(frameCounterProgram, frameCounterIrq);
    // The multiplication alone would repeat every 256 bytes; the added i >> 9 makes one 512-byte
    // stretch differ from the next, so a misplaced one shows.
    for (int i = 0; i < ramSize; ++i)
        ram[i] = uint8_t(i * 7 + (i >> 9));
    // The last name has no dot: the ending is the three letters alone, in capitals or not.
    for (const char* name : {"screen.ram", "SCREEN.RAM", "mixed.rAm", "plainram"}) {
        const std::vector<uint8_t> file = saved(pathOf(name));
        ASSERT_EQ(file.size(), ramFileSize) << name;
        EXPECT_TRUE(std::equal(file.begin(), file.end(), ram)) << name;
    }
    EXPECT_EQ(saved(pathOf("ram.mrx")).size(), snapshotFixedSize + expectedStateBlockSize)
        << "only the end of the name counts";

    // Loaded back, it restores those bytes and nothing else.
    std::vector<uint8_t> picture(ramFileSize, 0x3C);
    writeFile(pathOf("other.Ram"), picture);
    const Cpu6809 registers = cpu;
    // The first byte behind the 49152 that a RAM file covers; it must keep its value through the
    // load.
    const uint8_t beyond = ram[ramFileSize];
    ASSERT_TRUE(loadSnapshot(pathOf("other.Ram")).ok);
    EXPECT_EQ(ram[0], 0x3C);
    EXPECT_EQ(ram[ramFileSize - 1], 0x3C);
    EXPECT_EQ(ram[ramFileSize], beyond);
    EXPECT_EQ(cpu.PC, registers.PC);
    EXPECT_EQ(cpu.Y, registers.Y);
}

TEST_F(SnapshotTest, ACartridgeOtherThanTheSnapshotsIsWarnedAbout) {
    std::vector<uint8_t> game(0x4000, 0x11), other(0x4000, 0x22);
    writeFile(pathOf("game.rom"), game);
    writeFile(pathOf("other.rom"), other);
    // With the memory extension off, taking the cartridge out leaves nothing in its place; the
    // next test covers the extension.
    options.memoryExpansion = 0;
    powerOn(frameCounterProgram, frameCounterIrq);
    const auto plug = [&](const char* name) {
        mediaSlots.cartridge = {folder, name};
        mountCartridge(0);
    };
    plug("game.rom");
    ASSERT_TRUE(saveSnapshot(pathOf("game.mrx")).ok);
    // The load itself must succeed each time, as a different cartridge is a reason to warn and not
    // to refuse. Old warnings are cleared so that only this load's count.
    const auto loadWarns = [&] {
        fakeHost.postedWarnings.clear();
        EXPECT_TRUE(loadSnapshot(pathOf("game.mrx")).ok);
        return !fakeHost.postedWarnings.empty() && fakeHost.postedWarnings.back() == 308;
    };
    EXPECT_FALSE(loadWarns()) << "the same cartridge";
    plug("other.rom");
    EXPECT_TRUE(loadWarns());
    // The kind and size are those of the cartridge mounted now; the bytes are the snapshot's.
    EXPECT_EQ(cartridgeType, cartridgePlain);
    // other.rom is filled with 0x22, so the 0x11 found here came out of the snapshot.
    EXPECT_EQ(cartridgeImage[0], 0x11);
    // The slot is emptied together with the mounted cartridge, so that nothing names a cartridge
    // any more.
    mediaSlots.cartridge.fileName.clear();
    removeCartridge();
    EXPECT_TRUE(loadWarns()) << "no cartridge at all";
}

TEST_F(SnapshotTest, ACartridgeSnapshotLoadedWithTheExtensionInItsPlaceIsWarnedAbout) {
    writeFile(pathOf("game.rom"), std::vector<uint8_t>(0x4000, 0x11));
    ASSERT_TRUE(options.memoryExpansion & mo5MemoryExpansionBit) << "the extension is on by default";
    powerOn(frameCounterProgram, frameCounterIrq);
    ASSERT_EQ(cartridgeType, cartridgeExtension);
    const auto plug = [&](const char* name) {
        mediaSlots.cartridge = {folder, name};
        mountCartridge(0);
    };
    const auto unplug = [&] {
        mediaSlots.cartridge.fileName.clear();
        removeCartridge();
    };
    // A program that uses the extension: the register shows it, and the program wrote into it.
    const auto useExtension = [] {
        // Both traces lie in the record, the register among the I/O registers and the byte in the
        // cartridge image, so they survive in a file without the state block.
        ioRegisters[extensionRegisterIndex] = 0x06;
        cartridgeImage[0x100] = 0x77;
    };
    // The fields say what is plugged in when saving and when loading; where the cartridge is out,
    // the extension takes its place. An unused extension that finds itself again gives no warning.
    struct Case {
        const char* what;
        bool cartridgeAtSave, cartridgeAtLoad, useExtension, warned;
    } cases[] = {
        {"a cartridge's snapshot, the extension in its place", true, false, false, true},
        {"a cartridge's snapshot, its cartridge", true, true, false, false},
        {"the extension's snapshot, a cartridge in its place", false, true, true, true},
        {"the extension's snapshot, the extension", false, false, true, false},
        {"the extension's snapshot, unused", false, false, false, false},
    };
    for (const Case& c : cases) {
        c.cartridgeAtSave ? plug("game.rom") : unplug();
        if (c.useExtension) useExtension();
        // One snapshot serves both rounds of the inner loop, so they differ in nothing but the
        // block at the end.
        const std::vector<uint8_t> file = snapshotNow();
        // With the state block, and as another program writes the file: the record alone.
        for (const bool withBlock : {true, false}) {
            // The cartridge kind is a field of the state block only. Without the block, the loader
            // has to tell the cartridge from the extension by what the record holds, and must come
            // to the same answer.
            writeFile(pathOf("cart.mrx"), withBlock ? file : withoutStateBlock(file));
            c.cartridgeAtLoad ? plug("game.rom") : unplug();
            fakeHost.postedWarnings.clear();
            ASSERT_TRUE(loadSnapshot(pathOf("cart.mrx")).ok) << c.what;
            // The conversion to bool makes one or more such warnings true. Counting finds the
            // warning wherever it stands in the list.
            const bool warned =
                std::count(fakeHost.postedWarnings.begin(), fakeHost.postedWarnings.end(), 308);
            EXPECT_EQ(warned, c.warned) << c.what << (withBlock ? "" : ", without the state block");
        }
    }
}

TEST_F(SnapshotTest, SavingRefusesPathsThatDoNotFitAndKeepsWhatWasThere) {
    powerOn(frameCounterProgram, frameCounterIrq);
    writeFile(pathOf("kept.mrx"), {1, 2, 3});
    // 260 letters would fill the field and leave no room for the zero that ends the name.
    mediaSlots.tape.fileName = std::string(260, 'k');
    SnapshotOutcome outcome = saveSnapshot(pathOf("kept.mrx"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.reasonRow, 306);
    EXPECT_EQ(outcome.detail, "tape file name");
    // The old file is intact, so the refusal came before anything was written over it.
    EXPECT_EQ(readFile(pathOf("kept.mrx")), (std::vector<uint8_t>{1, 2, 3}));

    mediaSlots.tape.fileName = std::string(259, 'k'); // the longest that fits
    EXPECT_TRUE(saveSnapshot(pathOf("kept.mrx")).ok);
    outcome = saveSnapshot(pathOf("no/such/folder/x.mrx"));
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.reasonRow, 305);
}

// A valid snapshot changed in one way, and the row of the refusal it must bring.
struct DamagedFile {
    const char* what;
    // Edits the bytes in place and may also shorten or replace the whole file.
    std::function<void(std::vector<uint8_t>&)> damage;
    int row;
};

// The process's address space, in bytes, from /proc/self/statm.
uint64_t addressSpaceInUse() {
    // The first number in this file is the size of the process's address space in pages. Any
    // failure gives 0, which would make the limit set below 512 MiB in all.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
    return uint64_t(pages) * uint64_t(sysconf(_SC_PAGESIZE));
}

// A file of a terabyte (sparse: it takes no room) is refused without being read: the zeros it starts
// with are no snapshot, and a snapshot's record at its start is read with no more than it declares.
// Lengths that add up to more memory than the program may have are refused for that, with no crash.
TEST_F(SnapshotTest, AFileOfATerabyteIsReadNoFurtherThanWhatASnapshotHolds) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves an address space far beyond the limit this test sets";
#else
    powerOn(frameCounterProgram, frameCounterIrq);
    // Widened before the shift, since 1 << 40 does not fit an int.
    const uint64_t terabyte = uint64_t(1) << 40;
    writeFile(pathOf("zeros.mrx"), {});
    writeFile(pathOf("zeros.ram"), {});
    // The tape length is the largest allowed and each card length is 2 GiB less one byte. The file
    // is long enough to contain them all, so the refusal cannot come from its length, only from
    // the memory they would take.
    std::vector<uint8_t> record = withoutStateBlock(snapshotNow());
    putWord(record, offsetOf("tape length"), maxTapeLength);
    putWord(record, offsetOf("SD length"), 0x7FFFFFFF);
    putWord(record, offsetOf("CF length"), 0x7FFFFFFF);
    writeFile(pathOf("claims.mrx"), record);
    for (const char* name : {"zeros.mrx", "zeros.ram", "claims.mrx"})
        ASSERT_EQ(truncate(pathOf(name).c_str(), off_t(terabyte)), 0) << name;
    // In a child whose address space has room for 512 MiB more than it uses: what a snapshot claims
    // beyond that cannot be had, and must be refused, not crash.
    const int status = runInChild([&] {
        // Measured inside the child, so the limit is set against the process it applies to.
        const uint64_t limit = addressSpaceInUse() + (uint64_t(512) << 20);
        const rlimit space{rlim_t(limit), rlim_t(limit)};
        // Soft and hard limit are both lowered, and an ordinary process cannot raise the hard one
        // again, which is why this runs in a child.
        if (setrlimit(RLIMIT_AS, &space) != 0) return 10;
        // Each check has its own exit code, so the status says which one failed: 11 for the zeros,
        // 12 for the RAM file, whose size is wrong, 13 for the lengths.
        if (loadSnapshot(pathOf("zeros.mrx")).reasonRow != 301) return 11;
        if (loadSnapshot(pathOf("zeros.ram")).reasonRow != 307) return 12;
        if (loadSnapshot(pathOf("claims.mrx")).reasonRow != 470) return 13;
        return 0;
    });
    EXPECT_EQ(status, 0);
#endif
}

TEST_F(SnapshotTest, DamagedAndForeignFilesAreRefusedWithTheMachineUnchanged) {
    std::vector<uint8_t> tape(300, 0x44);
    writeFile(pathOf("t.k7"), tape);
    mediaSlots.tape = {folder, "t.k7"};
    powerOn(frameCounterProgram, frameCounterIrq);
    runSamples(2000);
    // The reference for every case: the refused load must leave a machine that saves to exactly
    // these bytes.
    const std::vector<uint8_t> valid = snapshotNow();
    ASSERT_EQ(valid.size(), snapshotFixedSize + 300 + expectedStateBlockSize);
    // The record and its images are damaged in a file as other programs write it, which ends with them.
    const std::vector<uint8_t> recordOnly = withoutStateBlock(valid);

    // Makes a damage function that overwrites one field of the record. Name and value are captured
    // by copy because the function is called long after this one has returned.
    const auto word = [](const char* span, int32_t value) {
        return [span, value](std::vector<uint8_t>& f) { putWord(f, offsetOf(span), value); };
    };
    // Row 301 stands for a foreign format word, 302 for lengths that do not fit the file, 303 for
    // a value out of its range.
    const DamagedFile cases[] = {
        {"empty", [](std::vector<uint8_t>& f) { f.clear(); }, 0}, // told as an empty file
        {"another format word", word("format word", 20130530), 301},
        {"a bitmap",
         [](std::vector<uint8_t>& f) {
             // Only 8 bytes long, yet expected as a foreign format and not as a cut file: the
             // format word is judged before the length.
             f.assign({'B', 'M', 0x36, 0, 4, 0, 0, 0});
         },
         301},
        {"the fixed part cut short", [](std::vector<uint8_t>& f) { f.resize(snapshotFixedSize - 1); }, 302},
        {"a tape byte missing", [](std::vector<uint8_t>& f) { f.pop_back(); }, 302},
        {"more tape declared", word("tape length", 301), 302},
        {"an SD image declared, none there", word("SD length", 2048), 302},
        {"lengths adding past 4 GiB",
         [](std::vector<uint8_t>& f) {
             // The two lengths with the 1968920 bytes of fixed part and tape make 4296936214.
             // Added in 32 bits this would wrap to 1968918, which seems to fit the file, so the
             // sum has to be formed in a wider type.
             putWord(f, offsetOf("SD length"), 0x7FFFFFFF);
             putWord(f, offsetOf("CF length"), 0x7FFFFFFF);
         },
         302},
        {"a negative SD length", word("SD length", -1024), 303},
        {"a tape larger than the recorder", word("tape length", maxTapeLength + 1), 303},
        {"the tape past its end", word("tape position", 302), 303},
        {"language 3", word("language", 3), 303},
        {"family 1", word("family", 1), 303},
        {"gamma 5", word("gamma", 5), 303},
        {"processor at 0 kHz", word("processorKHz", 0), 303},
        {"PC of 17 bits", word("PC", 0x10000), 303},
        {"A negative", word("A", -1), 303},
        {"border colour 16", word("border colour", 16), 303},
        {"video plane 2", word("video plane", 2), 303},
        {"cartridge bank 8", word("cartridge bank", 8), 303},
        {"a disk larger than the drives", word("disk length", 1310721), 303},
        {"disk kind 3", word("disk kind", 3), 303},
        {"sectors of 200 bytes", word("disk sector size", 200), 303},
        {"a folder with no end",
         [](std::vector<uint8_t>& f) { std::memset(f.data() + offsetOf("tape folder"), 'x', 260); }, 303},
    };
    const auto stateWord = [](const char* field, int32_t value) {
        return [field, value](std::vector<uint8_t>& f) { putWord(f, stateOffsetOf(f, field), value); };
    };
    // The version stands 4 bytes and the length 8 bytes behind this point. The length counts what
    // follows the 12-byte header, 146236 here.
    const uint32_t blockStart = uint32_t(valid.size() - expectedStateBlockSize);
    const DamagedFile blockCases[] = {
        {"the state block cut short", [](std::vector<uint8_t>& f) { f.pop_back(); }, 302},
        {"a state block of version 0", [&](std::vector<uint8_t>& f) { putWord(f, blockStart + 4, 0); }, 303},
        {"a state block shorter than its version's fields",
         [&](std::vector<uint8_t>& f) {
             putWord(f, blockStart + 8, int32_t(expectedStateBlockSize - 12 - 1));
         },
         302},
        {"interrupt request 8", stateWord("interrupt requests", 8), 303},
        {"SYNC wait 3", stateWord("SYNC wait", 3), 303},
        {"cycle 64 of a line", stateWord("cycle in line", 64), 303},
        {"line 312", stateWord("line", 312), 303},
        {"43 columns drawn", stateWord("columns drawn", 43), 303},
        {"the picture cursor past the picture", stateWord("picture cursor", 672 * 216 + 1), 303},
        {"frames to skip negative", stateWord("frames to skip", -1), 303},
        {"cartridge kind 5", stateWord("cartridge kind", 5), 303},
        {"257 picture colours", stateWord("picture colour count", 257), 303},
        {"a pixel of a colour the picture does not have",
         [&](std::vector<uint8_t>& f) {
             const int32_t colours = wordAt(f, stateOffsetOf(f, "picture colour count"));
             // Pixels are indexes into the picture's colours, so with n colours the index n is the
             // first one that is wrong. This needs n below 256, or the byte would wrap to 0.
             f[stateOffsetOf(f, "picture") + 5000] = uint8_t(colours);
         },
         303},
    };
    for (const DamagedFile& c : cases) {
        // Every case starts from a fresh copy, so the damages do not add up.
        std::vector<uint8_t> file = recordOnly;
        c.damage(file);
        writeFile(pathOf("damaged.mrx"), file);
        fakeHost.boxes.clear();
        const SnapshotOutcome outcome = loadSnapshot(pathOf("damaged.mrx"));
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.reasonRow, c.row) << c.what;
        EXPECT_EQ(snapshotNow(), valid) << c.what << ": the machine changed";
        EXPECT_TRUE(fakeHost.boxes.empty()) << c.what << ": loading is silent";
    }
    for (const DamagedFile& c : blockCases) {
        // These cases start from the whole file, since the fields they change lie in the state
        // block.
        std::vector<uint8_t> file = valid;
        c.damage(file);
        writeFile(pathOf("damaged.mrx"), file);
        const SnapshotOutcome outcome = loadSnapshot(pathOf("damaged.mrx"));
        EXPECT_FALSE(outcome.ok) << c.what;
        EXPECT_EQ(outcome.reasonRow, c.row) << c.what;
        EXPECT_EQ(snapshotNow(), valid) << c.what << ": the machine changed";
    }
    SnapshotOutcome outcome = loadSnapshot(pathOf("no-such-file.mrx"));
    EXPECT_EQ(outcome.reasonRow, 304);
    outcome = loadSnapshot(folder);
    EXPECT_EQ(outcome.reasonRow, 344) << "a folder, said to be one";
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo(pathOf("pipe.mrx").c_str(), 0600), 0);
    EXPECT_EQ(loadSnapshot(pathOf("pipe.mrx")).reasonRow, 304) << "a FIFO, without waiting on it";
    // One byte too few: a RAM file must have its exact size.
    writeFile(pathOf("short.ram"), std::vector<uint8_t>(ramFileSize - 1, 0x99));
    EXPECT_EQ(loadSnapshot(pathOf("short.ram")).reasonRow, 307);
    EXPECT_EQ(snapshotNow(), valid);

    // The span at fault is named.
    std::vector<uint8_t> file = valid;
    // 0x10000 is the smallest value that does not fit the 16 bits of PC.
    putWord(file, offsetOf("PC"), 0x10000);
    writeFile(pathOf("pc.mrx"), file);
    EXPECT_EQ(loadSnapshot(pathOf("pc.mrx")).detail, "PC");
    file = valid;
    putWord(file, stateOffsetOf(file, "line"), 400);
    writeFile(pathOf("line.mrx"), file);
    EXPECT_EQ(loadSnapshot(pathOf("line.mrx")).detail, "line");
}

TEST_F(SnapshotTest, WhatFollowsTheImagesIsTheStateBlockOrLeftAlone) {
    powerOn(frameCounterProgram, frameCounterIrq);
    runSamples(1234); // the beam in the middle of a frame
    ASSERT_GT(machineClock.line, 0);
    const std::vector<uint8_t> valid = snapshotNow();
    const std::vector<uint8_t> recordOnly = withoutStateBlock(valid);

    // Bytes of another program after the images (no block of ours): the file loads as the record
    // alone, as one written without the block: the frame starts afresh, the picture drawn from memory.
    std::vector<uint8_t> foreign = recordOnly;
    // 13 bytes, more than a block's header, so it must be the missing tag that shows they are no
    // state block.
    foreign.insert(foreign.end(), {'J', 'U', 'N', 'K', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (const std::vector<uint8_t>& file : {recordOnly, foreign}) {
        writeFile(pathOf("old.mrx"), file);
        ASSERT_TRUE(loadSnapshot(pathOf("old.mrx")).ok);
        // The record saves back byte for byte, so the absence of the block costs only what the
        // block alone holds.
        EXPECT_EQ(withoutStateBlock(snapshotNow()), recordOnly);
        EXPECT_EQ(machineClock.line, 0);
        EXPECT_EQ(machineClock.cycleInLine, 0);
        // The first pixel belongs to the border; finding its colour shows that the picture was
        // drawn anew.
        EXPECT_EQ(framePicture[0], currentColours[borderColour]);
    }

    // A block of a later version: the fields this program knows are taken, the others skipped.
    std::vector<uint8_t> later = valid;
    const uint32_t blockStart = uint32_t(recordOnly.size());
    putWord(later, blockStart + 4, 2);
    // The declared length grows by the 8 bytes appended below, from 146236 to 146244; the loader
    // needs it to find the end of a block with fields it does not know.
    putWord(later, blockStart + 8, int32_t(expectedStateBlockSize - 12 + 8));
    later.insert(later.end(), 8, 0xEE);
    writeFile(pathOf("later.mrx"), later);
    ASSERT_TRUE(loadSnapshot(pathOf("later.mrx")).ok);
    // Saving writes this program's own version again, so the 8 extra bytes are gone and the file
    // equals the one it was made from.
    EXPECT_EQ(snapshotNow(), valid);
}

} // namespace
