// The SD card on its bus: the generated header before the image, the answers of each command, block
// reads and writes, the bytes between commands, and mounting, writing back and unmounting the card.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "media/mount_refusal.h"
#include "media/sd_card.h"
#include "media_fixture.h"
#include "persist/media_slots.h"
#include "tests/support/file_locks.h"
#include "tests/support/sd_bus.h"
#include "ui/message_table.h"

namespace {

constexpr int rowSdFileError = 128, rowDropUnsavedCard = 400, rowNotRegular = 401, rowTooLarge = 402,
              rowPathTooLong = 403, rowInUse = 406, rowFolder = 407;
constexpr int cmd0 = 0x40, cmd12 = 0x4C, cmd17 = 0x51, cmd18 = 0x52, cmd24 = 0x58;

std::vector<uint8_t> cardImage(size_t size) {
    std::vector<uint8_t> image(size);
    for (size_t i = 0; i < size; ++i)
        image[i] = uint8_t(i * 13 + (i >> 8));
    return image;
}

std::vector<int> asInts(const std::vector<uint8_t>& bytes, size_t from, size_t count) {
    return std::vector<int>(bytes.begin() + std::ptrdiff_t(from),
                            bytes.begin() + std::ptrdiff_t(from + count));
}

class SdCardTest : public MediaTest {
  protected:
    // A card of `size` bytes named card.sd, mounted as the Load button mounts it.
    void mountImage(size_t size = 4096) {
        image = cardImage(size);
        writeFile(pathOf("card.sd"), image);
        ASSERT_TRUE(mountSdCardFile(pathOf("card.sd")));
        fakeHost.postedWarnings.clear();
    }
    // The 512 bytes of a single-block read at `argument`, after its answer, the extra byte and the token.
    static std::vector<int> readBlock(uint32_t argument) {
        EXPECT_EQ(sdCommand(cmd17, argument), 0x00);
        const std::vector<int> head = sdReceive(2);
        EXPECT_EQ(head, (std::vector<int>{0x00, 0xFE}));
        std::vector<int> block = sdReceive(512);
        sdReceive(2); // CRC
        return block;
    }
    // A block write at `argument`: its answer, then the token, the bytes and two CRC bytes.
    static int writeBlock(uint32_t argument, const std::vector<int>& bytes) {
        const int answer = sdCommand(cmd24, argument);
        sdExchange(0xFE);
        sdSend(bytes);
        sdSend({0x12, 0x34});
        return answer;
    }
    std::vector<uint8_t> image;
};

std::vector<int> someBlock(int seed) {
    std::vector<int> block(512);
    for (int i = 0; i < 512; ++i)
        block[size_t(i)] = (i * 3 + seed) & 0xFF;
    return block;
}

TEST_F(SdCardTest, TheImageLiesBehindItsGeneratedHeader) {
    mountImage(4096);
    EXPECT_EQ(sdCard.length, 5120);
    EXPECT_EQ(mediaSlots.sd.path(), pathOf("card.sd"));
    EXPECT_EQ(fakeHost.statusTexts[5], "card.sd");
    struct Case {
        uint32_t argument;
        size_t imageOffset;
    } cases[] = {
        {1024, 0},
        {0x80000400, 0}, // the argument's top bit is not part of the offset
        {1536, 512},
        {1030, 6}, // any byte offset
    };
    for (const Case& c : cases)
        EXPECT_EQ(readBlock(c.argument), asInts(image, c.imageOffset, 512)) << std::hex << c.argument;

    // Block 0 and 1: a volume whose only file, BOOT.SD, starts at cluster 2, the image's first byte.
    std::vector<int> header = readBlock(0);
    const std::vector<int> rootDirectory = readBlock(512);
    header.insert(header.end(), rootDirectory.begin(), rootDirectory.end());
    EXPECT_EQ(header[13], 0x01);
    EXPECT_EQ(header[16], 0x02);
    EXPECT_EQ(header[17], 0x10);
    EXPECT_EQ(header[446], 0xFF);
    EXPECT_EQ(header[510], 0x55);
    EXPECT_EQ(header[511], 0xAA);
    EXPECT_EQ(header[512], 0x41);
    EXPECT_EQ(header[513], 'b');
    EXPECT_EQ(header[523], 0x0F);
    EXPECT_EQ(header[528], 'd');
    EXPECT_EQ(std::string(header.begin() + 544, header.begin() + 555), "BOOT    SD ");
    EXPECT_EQ(header[570], 0x02);
    // The bytes above, the reserved-sector count at 14 and the other long-name characters: nothing else.
    EXPECT_EQ(header.size() - size_t(std::count(header.begin(), header.end(), 0)), 29u);
}

TEST_F(SdCardTest, ASingleBlockReadIsAnswerTokenBytesAndCrcThenTheLineGoesHigh) {
    mountImage(4096);
    sdSend({cmd17, 0, 0, 0x04, 0, 0xFF});
    const std::vector<int> stream = sdReceive(520);
    std::vector<int> expected = {0x00, 0x00, 0xFE};
    const std::vector<int> block = asInts(image, 0, 512);
    expected.insert(expected.end(), block.begin(), block.end());
    // The CRC bytes, then the last one's top bit followed by ones, as the card goes idle at the next edge.
    expected.insert(expected.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    EXPECT_EQ(stream, expected);
}

TEST_F(SdCardTest, EachCommandAnswersAsTheCardDoes) {
    // The card goes idle as the last byte of an answer is counted: a register's last byte (its CRC, 0xC7
    // and 0xDF) is sent as its top bit followed by ones, and so is the byte after a one-byte answer.
    const std::vector<int> csd = {0x00, 0x00, 0xFE, 0x40, 0x0E, 0x00, 0x32, 0x5B, 0x59, 0x00,
                                  0x00, 0x1E, 0xB9, 0x7F, 0x80, 0x0A, 0x40, 0x00, 0xFF, 0xFF};
    const std::vector<int> cid = {0x00, 0x00, 0xFE, 0x03, 0x00, 0x00, 0x53, 0x44, 0x43, 0x20,
                                  0x20, 0x10, 0x00, 0x43, 0x9C, 0x86, 0x00, 0xB6, 0xFF, 0xFF};
    struct Case {
        const char* name;
        std::vector<int> command;
        std::vector<int> answer; // the bytes received after the command, then idle
    } cases[] = {
        {"CMD0", {0x40, 0, 0, 0, 0, 0x95}, {0x01, 0x7F, 0xFF}},
        {"CMD8", {0x48, 0, 0, 0x01, 0xAA, 0x87}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0xFF}},
        {"CMD9", {0x49, 0, 0, 0, 0, 0xFF}, csd},
        {"CMD10", {0x4A, 0, 0, 0, 0, 0xFF}, cid},
        {"CMD12 outside a read", {0x4C, 0, 0, 0, 0, 0xFF}, {0x00, 0x7F, 0xFF}},
        {"CMD55", {0x77, 0, 0, 0, 0, 0x65}, {0x00, 0x7F, 0xFF}},
        {"ACMD41 with a card", {0x69, 0x40, 0, 0, 0, 0x77}, {0x00, 0x7F, 0xFF}},
        {"CMD58", {0x7A, 0, 0, 0, 0, 0xFF}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0xFF}},
        {"an unknown command", {0x41, 0, 0, 0, 0, 0xFF}, {0xFF, 0xFF, 0xFF}},
    };
    mountImage(2048);
    for (const Case& c : cases) {
        sdSend(c.command);
        EXPECT_EQ(sdReceive(int(c.answer.size())), c.answer) << c.name;
        EXPECT_EQ(sdCard.idle, 1) << c.name;
    }
    // The card is still in step: the next command is answered.
    EXPECT_EQ(sdCommand(cmd0, 0, 0x95), 0x01);
}

TEST_F(SdCardTest, Acmd41ReportsWhetherACardIsIn) {
    EXPECT_EQ(sdCommand(0x77, 0, 0x65), 0x00);
    EXPECT_EQ(sdCommand(0x69, 0x40000000, 0x77), 0x01) << "no card: still initialising";
    // Without a card a read sends its token, then the line high.
    sdSend({cmd17, 0, 0, 0x04, 0, 0xFF});
    const std::vector<int> stream = sdReceive(6);
    EXPECT_EQ(stream, (std::vector<int>{0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF}));
    sdReceive(512);
    mountImage(1024);
    EXPECT_EQ(sdCommand(0x77, 0, 0x65), 0x00);
    EXPECT_EQ(sdCommand(0x69, 0x40000000, 0x77), 0x00) << "a card: ready";
}

TEST_F(SdCardTest, IdleBytesBetweenCommandsAreNotCommands) {
    mountImage(1024);
    for (int idleBytes : {1, 5, 6, 7, 12, 13, 80}) {
        sdReceive(idleBytes);
        EXPECT_EQ(sdCommand(cmd0, 0, 0x95), 0x01) << idleBytes << " idle bytes before";
        sdReceive(1);
    }
    // A few clocks short of a byte with the line high: the command's first 0 bit starts it all the same.
    for (int clocks = 0; clocks < 3; ++clocks) {
        sdSetDataIn(1);
        sdClock(1);
        sdClock(0);
    }
    EXPECT_EQ(sdCommand(cmd0, 0, 0x95), 0x01);
}

TEST_F(SdCardTest, AMultipleBlockReadStreamsBlocksUntilAStopIsAnswered) {
    mountImage(4096);
    ASSERT_EQ(sdCommand(cmd18, 1024), 0x00);
    const std::vector<int> stream = sdReceive(1 + 1 + 512 + 2 + 1 + 512 + 2 + 1);
    std::vector<int> expected = {0x00, 0xFE};
    const std::vector<int> first = asInts(image, 0, 512), second = asInts(image, 512, 512);
    expected.insert(expected.end(), first.begin(), first.end());
    expected.insert(expected.end(), {0xFF, 0xFF, 0xFE});
    expected.insert(expected.end(), second.begin(), second.end());
    expected.insert(expected.end(), {0xFF, 0xFF, 0xFE});
    EXPECT_EQ(stream, expected);

    // CMD12 sent in the middle of the third block is answered, and the card goes back to commands.
    sdReceive(100);
    EXPECT_EQ(sdCommand(cmd12, 0, 0x61), 0x00);
    EXPECT_EQ(sdReceive(2), (std::vector<int>{0x7F, 0xFF}));
    EXPECT_EQ(readBlock(1024 + 2048), asInts(image, 2048, 512));

    // Past the card's end, a multiple-block read sends its last byte again.
    ASSERT_EQ(sdCommand(cmd18, 5118), 0x00);
    const std::vector<int> tail = sdReceive(2 + 6);
    EXPECT_EQ(tail, (std::vector<int>{0x00, 0xFE, image[4094], image[4095], image[4095], image[4095],
                                      image[4095], image[4095]}));
    sdReceive(600);
    EXPECT_EQ(sdCommand(cmd12, 0, 0x61), 0x00);
}

TEST_F(SdCardTest, ABlockWriteWaitsForItsTokenAndReachesTheFileAtWriteBack) {
    mountImage(4096);
    const std::vector<int> block = someBlock(7);
    ASSERT_EQ(sdCommand(cmd24, 1024), 0x00);
    // Idle bytes before the token are waited through.
    sdSend({0xFF, 0xFF, 0xFF, 0xFE});
    const std::vector<int> duringWrite = sdSend(block);
    EXPECT_EQ(duringWrite, std::vector<int>(512, 0x00)) << "the card keeps sending its answer";
    sdSend({0x12, 0x34});
    EXPECT_EQ(sdReceive(2), (std::vector<int>{0x7F, 0xFF})) << "no data token, no busy time";
    EXPECT_EQ(sdCard.modified, 1);
    EXPECT_EQ(readFile(pathOf("card.sd")), image) << "the file changes at write-back only";
    EXPECT_EQ(readBlock(1024), block);

    ASSERT_TRUE(writeBackSdCard());
    EXPECT_EQ(sdCard.modified, 0);
    std::vector<uint8_t> expected = image;
    for (int i = 0; i < 512; ++i)
        expected[size_t(i)] = uint8_t(block[size_t(i)]);
    EXPECT_EQ(readFile(pathOf("card.sd")), expected);
}

TEST_F(SdCardTest, AWriteBeyondTheCardIsRefusedAndItsBytesPassBy) {
    struct Case {
        const char* name;
        size_t imageSize; // 0: no card
        uint32_t argument;
    } cases[] = {
        {"after the end", 4096, 5120},
        {"across the end", 4096, 4800},
        {"far beyond", 4096, 0x7FFFFE00},
        {"no card", 0, 1024},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.imageSize) mountImage(c.imageSize);
        const std::vector<std::string> files = entries(folder);
        EXPECT_EQ(writeBlock(c.argument, someBlock(1)), 0x20) << c.name;
        EXPECT_EQ(sdCard.modified, 0) << c.name;
        EXPECT_EQ(sdCommand(cmd0, 0, 0x95), 0x01) << c.name << ": its 515 bytes were taken";
        ASSERT_TRUE(writeBackSdCard());
        if (c.imageSize) {
            EXPECT_EQ(readFile(pathOf("card.sd")), image) << c.name;
            EXPECT_EQ(readBlock(1024 + 3584), asInts(image, 3584, 512)) << c.name;
        }
        EXPECT_EQ(entries(folder), files) << c.name << ": no file made";
    }
}

TEST_F(SdCardTest, CancelAndAFileThatCannotBeMountedChangeNothing) {
    mountImage(4096);
    std::filesystem::create_directory(pathOf("sub"));
    ASSERT_EQ(mkfifo(pathOf("pipe.sd").c_str(), 0600), 0);
    fakeHost.fileDialogAnswers = {"", pathOf("sub"), pathOf("pipe.sd")};
    mountSdCard(1); // Cancel
    mountSdCard(1); // a folder
    mountSdCard(1); // a FIFO: never waited on
    EXPECT_EQ(fakeHost.postedWarnings, (std::vector<int>{rowFolder, rowNotRegular}));
    EXPECT_EQ(mountRefusals[slotSd], MountRefusal::notRegular);
    EXPECT_EQ(sdCard.length, 5120);
    EXPECT_EQ(mediaSlots.sd.path(), pathOf("card.sd"));
    // The card in use still takes writes, and its file keeps its size.
    const std::vector<int> block = someBlock(3);
    EXPECT_EQ(writeBlock(1536, block), 0x00);
    ASSERT_TRUE(writeBackSdCard());
    const std::vector<uint8_t> file = readFile(pathOf("card.sd"));
    ASSERT_EQ(file.size(), 4096u);
    EXPECT_EQ(asInts(file, 512, 512), block);

    // Without any card, Cancel leaves none, and a write reaches no file.
    SetUp();
    fakeHost.fileDialogAnswers = {""};
    mountSdCard(1);
    EXPECT_EQ(writeBlock(1024, block), 0x20);
    EXPECT_TRUE(writeBackSdCard());
    EXPECT_EQ(readFile(pathOf("card.sd")), file);
    EXPECT_EQ(entries(folder), (std::vector<std::string>{"card.sd", "pipe.sd", "sub"}));
}

TEST_F(SdCardTest, ANewNameIsANewEmptyCard) {
    fakeHost.fileDialogAnswers = {pathOf("new.sd")};
    mountSdCard(1);
    EXPECT_EQ(readFile(pathOf("new.sd")).size(), 0u);
    EXPECT_TRUE(exists(pathOf("new.sd")));
    EXPECT_EQ(sdCard.length, 1024);
    EXPECT_EQ(mediaSlots.sd.fileName, "new.sd");
    EXPECT_EQ(readBlock(0)[510], 0x55);
    EXPECT_EQ(writeBlock(1024, someBlock(0)), 0x20) << "an empty image has no block";
}

TEST_F(SdCardTest, TooLargeImagesAndTooLongPathsAreRefused) {
    mountImage(2048);
    // A sparse file one byte over the largest image: refused before anything is read.
    const std::string large = pathOf("large.sd");
    writeFile(large, {});
    ASSERT_EQ(truncate(large.c_str(), off_t(maxSdImageSize + 1)), 0);
    EXPECT_FALSE(mountSdCardFile(large));
    const std::string longPath = folder + std::string(260 - folder.size(), 'x') + ".sd";
    EXPECT_FALSE(mountSdCardFile(longPath));
    EXPECT_FALSE(exists(longPath)) << "nothing created for a path that cannot be kept";
    EXPECT_EQ(fakeHost.postedWarnings, (std::vector<int>{rowTooLarge, rowPathTooLong}));
    EXPECT_EQ(mediaSlots.sd.fileName, "card.sd") << "the card in use stays";
    EXPECT_EQ(sdCard.length, 2048 + 1024);

    // Named in the slot, as settings may name it, it is dropped at the next hard reset without a word.
    fakeHost.postedWarnings.clear();
    mediaSlots.sd.fileName = "large.sd";
    mountSdCard(0);
    EXPECT_EQ(sdCard.length, 0);
    EXPECT_EQ(mediaSlots.sd.fileName, "");
    EXPECT_EQ(mediaSlots.sd.directory, startFolder);
    EXPECT_EQ(mountRefusals[slotSd], MountRefusal::tooLarge);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    EXPECT_EQ(fakeHost.statusTexts[5], "");
}

TEST_F(SdCardTest, AHardResetReadsTheSlotsFileAgain) {
    image = cardImage(3000);
    writeFile(pathOf("card.sd"), image);
    mediaSlots.sd = {folder, "card.sd"};
    mountSdCard(0);
    EXPECT_EQ(sdCard.length, 4024);
    EXPECT_EQ(readBlock(1024), asInts(image, 0, 512));
    // What the MO5 wrote goes to the file before the file is read again.
    EXPECT_EQ(writeBlock(1024, someBlock(9)), 0x00);
    mountSdCard(0);
    EXPECT_EQ(readBlock(1024), someBlock(9));
    EXPECT_EQ(asInts(readFile(pathOf("card.sd")), 0, 512), someBlock(9));
    // Gone since: the slot is emptied without a word.
    std::filesystem::remove(pathOf("card.sd"));
    mountSdCard(0);
    EXPECT_FALSE(sdCardMounted());
    EXPECT_EQ(mediaSlots.sd.fileName, "");
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
}

TEST_F(SdCardTest, ACardThatCannotBeWrittenBackIsKeptUntilTheUserLetsItGo) {
    mountImage(4096);
    ASSERT_EQ(writeBlock(1024, someBlock(5)), 0x00);
    // The user's read-only mark: refused even to root.
    ASSERT_EQ(chmod(pathOf("card.sd").c_str(), 0444), 0);
    EXPECT_FALSE(writeBackSdCard());
    EXPECT_EQ(sdCard.modified, 1);

    // A hard reset keeps it as it is and says so.
    mountSdCard(0);
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowSdFileError});
    EXPECT_EQ(readBlock(1024), someBlock(5));
    EXPECT_EQ(sdCard.modified, 1);

    // Unloading it, or loading another, asks first; Cancel keeps it.
    writeFile(pathOf("other.sd"), cardImage(1024));
    fakeHost.boxAnswers = {boxCancel, boxCancel};
    unmountSdCard();
    EXPECT_FALSE(mountSdCardFile(pathOf("other.sd")));
    ASSERT_EQ(fakeHost.boxes.size(), 2u);
    EXPECT_EQ(fakeHost.boxes[0].text, messageText(rowDropUnsavedCard, 0));
    EXPECT_EQ(mediaSlots.sd.fileName, "card.sd");
    EXPECT_EQ(readBlock(1024), someBlock(5));

    // Once the file may be written again, unloading saves it.
    ASSERT_EQ(chmod(pathOf("card.sd").c_str(), 0644), 0);
    unmountSdCard();
    EXPECT_FALSE(sdCardMounted());
    EXPECT_EQ(mediaSlots.sd.fileName, "");
    EXPECT_EQ(asInts(readFile(pathOf("card.sd")), 0, 512), someBlock(5));
    EXPECT_EQ(fakeHost.statusTexts[5], "");
}

// The MO5 may write a card at any time: a mounted card holds its file's lock, through its write-backs,
// and a file another program has open for writing is not mounted.
TEST_F(SdCardTest, ACardHoldsItsFilesLockAndOneInUseElsewhereIsNotMounted) {
    mountImage(2048);
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("card.sd")));
    ASSERT_EQ(writeBlock(1024, someBlock(2)), 0x00);
    ASSERT_TRUE(writeBackSdCard());
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("card.sd"))) << "the written file is locked too";

    writeFile(pathOf("other.sd"), cardImage(1024));
    const int other = lockAsAnotherProgram(pathOf("other.sd"));
    ASSERT_GE(other, 0);
    EXPECT_FALSE(mountSdCardFile(pathOf("other.sd")));
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowInUse});
    EXPECT_EQ(mountRefusals[slotSd], MountRefusal::inUse);
    EXPECT_EQ(mediaSlots.sd.fileName, "card.sd");
    EXPECT_TRUE(lockedForOtherPrograms(pathOf("card.sd"))) << "the card in use keeps its lock";

    // Named in the slot, at a hard reset: the slot is emptied, and the user told why.
    fakeHost.postedWarnings.clear();
    mediaSlots.sd.fileName = "other.sd";
    mountSdCard(0);
    EXPECT_FALSE(sdCardMounted());
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowInUse});
    EXPECT_FALSE(lockedForOtherPrograms(pathOf("card.sd")));
    close(other);
}

} // namespace
