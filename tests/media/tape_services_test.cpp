// The three tape services and the byte store behind them.

#include "cpu/cpu6809.h"
#include "media/tape.h"
#include "media_fixture.h"
#include "persist/options.h"
#include "tests/support/flat_memory.h"
#include "ui/message_table.h"

namespace {

// Exercises the three tape services through the state they share: register A, the work byte in
// `flatMemory`, and `tapeImage` with its position, length and bit mask. A read carries a byte from
// the image to A and the work byte. A write takes A into the image and clears the work byte when
// the byte is accepted. Reads and writes move the same position, so several tests read first to
// place a write. `loadImage` leaves the tape protected, so tests that expect a write to land clear
// `writeProtected` first.
constexpr int rowEndOfTape = 120;
constexpr int rowWriteProtected = 125;
constexpr int rowTapeFull = 247;

class TapeServices : public MediaTest {};

TEST_F(TapeServices, ReadsAThreeByteImageThenStopsAtTheEnd) {
    loadImage({0x11, 0x22, 0x33});
    for (int expected : {0x11, 0x22, 0x33}) {
        tapeReadByteService();
        EXPECT_EQ(cpu.A, expected);
        EXPECT_EQ(flatMemory[tapeWorkByte], expected);
        EXPECT_EQ(tapeImage.lastByte, expected);
    }
    EXPECT_TRUE(fakeHost.postedWarnings.empty());

    // The fourth read reports the end once and leaves A, the work byte and the bit mask alone.
    cpu.A = 0x5A;
    // A mask that is not zero, so that a failed read which cleared it would be noticed.
    tapeImage.bitMask = 0x10;
    tapeReadByteService();
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowEndOfTape});
    EXPECT_EQ(cpu.A, 0x5A);
    EXPECT_EQ(flatMemory[tapeWorkByte], 0x33);
    EXPECT_EQ(tapeImage.bitMask, 0x10);
    // One past the length of 3 records that the end was already reported. The read at position 3
    // warns and steps to 4; a read at 4 neither warns nor moves.
    EXPECT_EQ(tapeImage.position, 4);

    tapeReadByteService();
    EXPECT_EQ(fakeHost.postedWarnings.size(), 1u);
    EXPECT_EQ(tapeImage.position, 4);
    EXPECT_EQ(cpu.A, 0x5A);
}

TEST_F(TapeServices, BitReadsDeliverTheNextByteMostSignificantBitFirst) {
    loadImage({0xA5, 0x3C});
    // The whole-byte read leaves no bits pending, so the first bit read below fetches 0x3C instead
    // of going on within 0xA5.
    tapeReadByteService();
    ASSERT_EQ(cpu.A, 0xA5);

    const int bits[8] = {0, 0, 1, 1, 1, 1, 0, 0}; // 0x3C
    for (int i = 0; i < 8; ++i) {
        tapeReadBitService();
        EXPECT_EQ(cpu.A, bits[i] ? 0xFF : 0x00) << "bit " << i;
        EXPECT_EQ(flatMemory[tapeWorkByte] & 1, bits[i]) << "bit " << i;
    }
    // The work byte has shifted in the eight bits, and only the one byte was fetched for them.
    EXPECT_EQ(flatMemory[tapeWorkByte], 0x3C);
    EXPECT_EQ(tapeImage.position, 2);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());

    // A ninth bit needs a new byte: there is none, and the end is reported.
    tapeReadBitService();
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowEndOfTape});
}

TEST_F(TapeServices, WithoutTapeTheBitServiceRepeatsTheLastByteAndTheByteServiceDoesNothing) {
    // With no tape, the bits come from `lastByte`: the top bit of 0x80 gives 0xFF in A, the next
    // one 0x00.
    tapeImage.lastByte = 0x80;
    cpu.A = 0x42;
    tapeReadByteService();
    EXPECT_EQ(cpu.A, 0x42);
    tapeReadBitService();
    EXPECT_EQ(cpu.A, 0xFF);
    tapeReadBitService();
    EXPECT_EQ(cpu.A, 0x00);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

TEST_F(TapeServices, TheDeviceSwitchedOffStopsReadsAndWrites) {
    loadImage({0x11});
    // Protection is off, so only the device switch can be what stops the write.
    tapeImage.writeProtected = 0;
    options.tapeDevice = 0;
    cpu.A = 0x77;
    tapeReadByteService();
    tapeWriteByteService();
    EXPECT_EQ(tapeImage.position, 0);
    EXPECT_EQ(tapeImage.length, 1);
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

TEST_F(TapeServices, TheEndOfTheTapeAndAProtectedTapeAreNoticesWithoutBoxesWhenTheOptionAsks) {
    options.noticesWithoutBoxes = 1;
    loadImage({0x11});
    tapeReadByteService();
    tapeReadByteService(); // the end
    cpu.A = 0x77;
    tapeWriteByteService(); // protected
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    EXPECT_EQ(fakeHost.notices, (std::vector<std::string>{msg(rowEndOfTape), msg(rowWriteProtected)}));
}

TEST_F(TapeServices, WritesToAProtectedTapeAreRefusedEveryTime) {
    loadImage({0x11, 0x22});
    // An accepted write would set this to zero; 0x99 surviving shows that the refusal left it
    // alone.
    flatMemory[tapeWorkByte] = 0x99;
    cpu.A = 0x77;
    tapeWriteByteService();
    tapeWriteByteService();
    EXPECT_EQ(fakeHost.postedWarnings, (std::vector<int>{rowWriteProtected, rowWriteProtected}));
    EXPECT_EQ(tapeImage.data[0], 0x11);
    EXPECT_EQ(tapeImage.position, 0);
    EXPECT_EQ(tapeImage.modified, 0);
    EXPECT_EQ(flatMemory[tapeWorkByte], 0x99);
}

TEST_F(TapeServices, WritesOverwriteInTheMiddleAndExtendAtTheEnd) {
    loadImage({0x11, 0x22, 0x33});
    tapeImage.writeProtected = 0;
    // The first write replaces 0x33 at index 2; the second lands at index 3, equal to the length,
    // and makes the image four bytes long.
    tapeImage.position = 2;
    flatMemory[tapeWorkByte] = 0x99;
    for (int value : {0xAA, 0xBB}) {
        cpu.A = value;
        tapeWriteByteService();
    }
    EXPECT_EQ(flatMemory[tapeWorkByte], 0x00);
    EXPECT_EQ(tapeImage.length, 4);
    EXPECT_EQ(tapeImage.position, 4);
    EXPECT_EQ(tapeImage.modified, 1);
    EXPECT_EQ(std::vector<uint8_t>(tapeImage.data.begin(), tapeImage.data.begin() + 4),
              (std::vector<uint8_t>{0x11, 0x22, 0xAA, 0xBB}));
}

TEST_F(TapeServices, AWriteAfterTheEndWarningLeavesOneZeroByteBeforeIt) {
    loadImage({0x11, 0x22});
    tapeImage.data[2] = 0xEE; // whatever the buffer held there must not show through
    tapeImage.writeProtected = 0;
    // Two reads deliver the bytes and the third reports the end, leaving the position at 3 while
    // the length is 2. The write then goes to index 3, and the skipped index 2 has to be zeroed.
    for (int i = 0; i < 3; ++i)
        tapeReadByteService();
    ASSERT_EQ(tapeImage.position, 3);
    cpu.A = 0x44;
    tapeWriteByteService();
    EXPECT_EQ(tapeImage.length, 4);
    EXPECT_EQ(std::vector<uint8_t>(tapeImage.data.begin(), tapeImage.data.begin() + 4),
              (std::vector<uint8_t>{0x11, 0x22, 0x00, 0x44}));
}

TEST_F(TapeServices, TheImageGrowsByDoublingAndKeepsItsBytes) {
    // Room for four bytes: the fifth byte doubles the buffer to 8 and the ninth to 16.
    startTapeImage(4);
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(storeTapeByte(0x10 + i));
    EXPECT_EQ(tapeImage.data.size(), 16u);
    EXPECT_EQ(tapeImage.length, 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(tapeImage.data[size_t(i)], 0x10 + i);

    // An image that has no buffer at all gets one.
    tapeImage = TapeImage{};
    ASSERT_TRUE(storeTapeByte(0x5A));
    EXPECT_EQ(tapeImage.data[0], 0x5A);
    EXPECT_EQ(tapeImage.length, 1);
}

// A full tape refuses the byte as a protected tape does: the work byte keeps the error the ROM put
// there, so the MO5 program does not report its file saved. The user is told once per write-back.
TEST_F(TapeServices, AWriteBeyondTheLargestImageIsRefusedAsOnAProtectedTapeAndReportedOnce) {
    loadImage({});
    tapeImage.writeProtected = 0;
    // Position, length and buffer are all set to the limit together, which gives a consistent full
    // tape without storing every byte.
    tapeImage.position = maxTapeLength;
    tapeImage.length = maxTapeLength;
    tapeImage.data.resize(size_t(maxTapeLength));
    for (int i = 0; i < 3; ++i) {
        flatMemory[tapeWorkByte] = 0x7F;
        cpu.A = 0x12;
        tapeWriteByteService();
        EXPECT_EQ(flatMemory[tapeWorkByte], 0x7F);
    }
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowTapeFull});
    EXPECT_EQ(tapeImage.length, maxTapeLength);
    EXPECT_EQ(tapeImage.data.size(), size_t(maxTapeLength));

    // Writing back does nothing for an unmodified image, so the flag is set by hand; after the
    // write-back, the next refused byte warns again.
    tapeImage.modified = 1;
    writeBackTape();
    tapeWriteByteService();
    EXPECT_EQ(fakeHost.postedWarnings, (std::vector<int>{rowTapeFull, rowTapeFull}));
}

TEST_F(TapeServices, TheStatusBarCounterMovesOnlyAtEachBlockOf512Bytes) {
    loadImage(std::vector<uint8_t>(1024, 0x55));
    // A marker text: it stays until a service rewrites the counter, so it shows that 511 bytes
    // cause no update.
    fakeHost.statusTexts[1] = "stale";
    for (int i = 0; i < 511; ++i)
        tapeReadByteService();
    EXPECT_EQ(fakeHost.statusTexts[1], "stale");
    tapeReadByteService();
    EXPECT_EQ(fakeHost.statusTexts[1], "0001/0002");

    tapeImage.writeProtected = 0;
    fakeHost.statusTexts[1] = "stale";
    // Writing continues at 512, where the reads stopped: 511 writes reach 1023, still in block 1,
    // and the next reaches 1024, block 2. They overwrite existing bytes, so the total stays at
    // 0002.
    for (int i = 0; i < 511; ++i)
        tapeWriteByteService();
    EXPECT_EQ(fakeHost.statusTexts[1], "stale");
    tapeWriteByteService();
    EXPECT_EQ(fakeHost.statusTexts[1], "0002/0002");
}

} // namespace
