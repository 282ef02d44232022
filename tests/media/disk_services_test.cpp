// The sector services through the disk operating system's parameter block: kinds of images, the
// quick-disk table, reads, writes and formats with each error code, the initialisation, and the activity
// mark of the status bar.

#include <algorithm>
#include <set>

#include "disk_fixture.h"
#include "host/host.h"
#include "machine/traps.h"

namespace {

// Drives the disk services as the emulated program does: a parameter block is put at 0x2048, a
// trap is dispatched, and the outcome is read from the carry, the status byte, the buffer and
// diskImage. The kind of image, fixed when it is mounted, sets the sector size, and the controller
// byte in flat memory sets 40 or 80 tracks a unit; together they turn unit, track and sector into
// an offset. Quick disks go through a table of sector numbers instead. Writes and formats stay in
// memory until the image is written back, so tests of a lasting kind save and mount again.
constexpr int rowNoController = 116;

class DiskServices : public DiskTest {
  protected:
    void SetUp() override {
        DiskTest::SetUp();
        // Decides the kind of an empty image; tests that need another kind set it before they
        // mount.
        options.controller = 3; // a double-density controller
    }
    // The service as the patched routine calls it, with its charge.
    static int call(int trap) { return dispatchTrap(trap); }
};

TEST_F(DiskServices, TheFileLengthGivesTheKindAndTheSectorSize) {
    // An empty file takes its kind from the controller, any other from its length: 81919 is still
    // a quick disk, 81920 is single density, 163839 too, and 163840 is double density.
    struct Case {
        int controller;
        int64_t length;
        int kind, sectorSize;
    } cases[] = {
        {1, 0, kindQuickDisk, 128},          {2, 0, kindSingleDensity, 128},
        {3, 0, kindDoubleDensity, 256},      {0, 0, kindDoubleDensity, 256},
        {3, 1, kindQuickDisk, 128},          {3, 81919, kindQuickDisk, 128},
        {3, 81920, kindSingleDensity, 128},  {3, 163839, kindSingleDensity, 128},
        {3, 163840, kindDoubleDensity, 256}, {3, 1310720, kindDoubleDensity, 256},
    };
    for (const Case& c : cases) {
        // Must be set before the mount, which is when the kind is chosen.
        options.controller = c.controller;
        mountImage("d.fd", c.length);
        EXPECT_EQ(diskImage.kind, c.kind) << c.length << " bytes, controller " << c.controller;
        EXPECT_EQ(diskImage.sectorSize, c.sectorSize) << c.length << " bytes";
        EXPECT_EQ(diskImage.length, c.length);
    }
}

TEST_F(DiskServices, TheQuickDiskTableIsAPermutationWithItsListedEnds) {
    // 400 calls giving 400 different whole numbers between 1 and 400 must give each one once. A
    // repeated entry would leave the set smaller.
    std::set<int> seen;
    for (int n = 1; n <= 400; ++n)
        seen.insert(quickDiskPhysicalSector(n));
    EXPECT_EQ(seen.size(), 400u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 400);
    const int firstEight[] = {321, 33, 225, 129, 322, 34, 226, 130};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(quickDiskPhysicalSector(n), firstEight[n - 1]) << n;
    const int lastFour[] = {4, 12, 8, 16};
    for (int n = 397; n <= 400; ++n)
        EXPECT_EQ(quickDiskPhysicalSector(n), lastFour[n - 397]) << n;
    // The start of the middle groups: g = 16 and g = 32.
    EXPECT_EQ(quickDiskPhysicalSector(66), 305);
    EXPECT_EQ(quickDiskPhysicalSector(130), 289);
    // Physical sectors start at 1, so 0 is free to mean that there is no such sector.
    for (int outside : {0, 401, -1, 0x10000})
        EXPECT_EQ(quickDiskPhysicalSector(outside), 0) << outside;
}

TEST_F(DiskServices, ASectorIsReadByUnitTrackAndSector) {
    // Double density, 80 tracks: unit 0 covers the whole 327,680-byte image.
    std::vector<uint8_t> content(327680);
    // The sector number times 7 is added because i alone repeats every 256 bytes and would make
    // all sectors alike. Sector 1 now starts with 7, the last one (1279) with 249.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = uint8_t(i / 256 * 7 + i);
    mountImage("dd.fd", 327680, content);
    fortyTrackController(false);
    // (79 * 16 + 15) * 256 = 327424, the last 256 bytes of the image.
    request(0, 79, 16);
    EXPECT_EQ(call(trapDiskRead), 32);
    EXPECT_FALSE(carry());
    const size_t last = 327680 - 256;
    EXPECT_EQ(memoryAt(buffer, 256), std::vector<uint8_t>(content.begin() + last, content.end()));
    // The address is left just past the sector that was moved.
    EXPECT_EQ(diskImage.bufferAddress, buffer + 256);
    EXPECT_EQ(diskImage.blocksPerUnit, 160);
    EXPECT_EQ(diskImage.track, 79);
    EXPECT_EQ(diskImage.sector, 16);

    // With 40-track units the same bytes are track 39 of unit 1.
    fortyTrackController(true);
    // Unit 1 starts at 40 * 16 * 256 = 163840, and its last sector lies 163584 further on: 327424
    // again.
    request(1, 39, 16);
    call(trapDiskRead);
    EXPECT_FALSE(carry());
    EXPECT_EQ(memoryAt(buffer, 256), std::vector<uint8_t>(content.begin() + last, content.end()));
}

TEST_F(DiskServices, EachFaultOfARequestHasItsCode) {
    // Exactly one 80-track unit, so unit 1 starts right at the end of the image, where a read
    // finds nothing.
    mountImage("dd.fd", 327680);
    struct Case {
        const char* what;
        // True for 40-track units: it makes track 40 a fault where the 80-track cases go up to 79.
        bool forty;
        std::vector<int> block; // 0x2048..0x204D
        int trap, code;
    } cases[] = {
        {"unit 4", false, {0, 4, 0, 0, 1, 0}, trapDiskRead, 0x40},
        {"track high byte", false, {0, 0, 1, 0, 1, 0}, trapDiskRead, 0x02},
        {"track 80", false, {0, 0, 0, 80, 1, 0}, trapDiskRead, 0x02},
        {"track 40 of a 40-track unit", true, {0, 0, 0, 40, 1, 0}, trapDiskWrite, 0x02},
        {"sector 0", false, {0, 0, 0, 0, 0, 0}, trapDiskRead, 0x04},
        {"sector 17", false, {0, 0, 0, 0, 17, 0}, trapDiskWrite, 0x04},
        {"unit 1 past the image's end", false, {0, 1, 0, 0, 1, 0}, trapDiskRead, 0x80},
        {"unit 5 formatted", false, {0, 5, 0, 0, 1, 0}, trapDiskFormat, 0x40},
    };
    for (const Case& c : cases) {
        fortyTrackController(c.forty);
        loadFlatMemory(0x2048, {c.block[0], c.block[1], c.block[2], c.block[3], c.block[4], c.block[5], 0x00,
                                buffer >> 8, buffer & 0xFF});
        // The carry of the case before would otherwise hide a service that forgot to set it.
        cpu.CC = 0;
        call(c.trap);
        EXPECT_TRUE(carry()) << c.what;
        EXPECT_EQ(status(), c.code) << c.what;
    }
    EXPECT_EQ(memoryAt(buffer, 256), std::vector<uint8_t>(256, 0)) << "no failed read moved a byte";
    EXPECT_EQ(diskImage.modified, 0);
    // The format of unit 5 fails before the user is asked.
    EXPECT_TRUE(fakeHost.boxes.empty());
}

TEST_F(DiskServices, DrivesOffOrNoDiskFailWithTheirCodeAndTheDrivesKeepTheKind) {
    mountImage("q.qd", 51200);
    // Turns the drives off with the image still mounted.
    options.diskDrives = 0;
    for (int trap : {trapDiskRead, trapDiskWrite, trapDiskFormat}) {
        quickRequest(1);
        call(trap);
        EXPECT_TRUE(carry()) << trap;
        EXPECT_EQ(status(), 0x10) << trap;
    }
    EXPECT_EQ(diskImage.kind, kindQuickDisk);
    options.diskDrives = 1;
    quickRequest(1);
    call(trapDiskRead);
    // The request gives a sector number and no track or sector, so it succeeds only if the kind
    // outlived the time with the drives off.
    EXPECT_FALSE(carry()) << "still addressed as a quick disk";

    unmountDisk();
    request(0, 0, 1);
    call(trapDiskRead);
    // The same code as with the drives off; here the kind is gone as well.
    EXPECT_EQ(status(), 0x10);
    EXPECT_EQ(diskImage.kind, kindNone);
}

TEST_F(DiskServices, AQuickDiskIsAddressedThroughItsTable) {
    std::vector<uint8_t> content(51200);
    // Fills each 128-byte sector with its number counted from 0, modulo 256, so the data read
    // tells which sector it came from.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = uint8_t(i / 128);
    mountImage("q.qd", 51200, content);
    quickRequest(2); // physical sector 33
    call(trapDiskRead);
    EXPECT_FALSE(carry());
    // Physical sector 33 starts at 32 * 128 = 4096, where the bytes are 32.
    EXPECT_EQ(memoryAt(buffer, 128), std::vector<uint8_t>(128, 32));
    EXPECT_EQ(diskImage.sectorSize, 128);

    flatMemory[buffer] = 0xAB;
    quickRequest(400); // physical sector 16
    call(trapDiskWrite);
    EXPECT_FALSE(carry());
    EXPECT_EQ(diskImage.data[15 * 128], 0xAB);

    for (int outside : {0, 401, 0xFFFF}) {
        quickRequest(outside);
        call(trapDiskRead);
        EXPECT_TRUE(carry()) << outside;
        // 0xFFFF shows that both bytes of the number are used, and that a number outside the table
        // is a sector fault.
        EXPECT_EQ(status(), 0x04) << outside;
    }
}

TEST_F(DiskServices, WritingPastTheEndExtendsTheImageWithZerosBetween) {
    // Half of an 80-track unit: the data ends where track 40 begins.
    mountImage("dd.fd", 163840);
    fortyTrackController(false);
    const std::vector<uint8_t> bytes = counting(256, 9);
    std::copy(bytes.begin(), bytes.end(), flatMemory + buffer);
    request(0, 70, 3);
    call(trapDiskWrite);
    EXPECT_FALSE(carry());
    // (70 * 16 + 2) * 256 = 287232, as sector 3 is the third of its track. The image ends 256
    // bytes later, at 287488.
    const int offset = (70 * 16 + 2) * 256;
    EXPECT_EQ(diskImage.length, offset + 256);
    EXPECT_EQ(diskImage.modified, 1);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), diskImage.data + offset));
    // The gap from 163840 to the new sector belongs to the image now and must not show old buffer
    // contents.
    EXPECT_TRUE(
        std::all_of(diskImage.data + 163840, diskImage.data + offset, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(diskImage.bufferAddress, buffer + 256);
}

TEST_F(DiskServices, AProtectedDiskRefusesWritesAndFormatsWithoutAsking) {
    mountImage("dd.fd", 163840, {}, false);
    fortyTrackController(true);
    request(0, 0, 1);
    flatMemory[buffer] = 0x77;
    call(trapDiskWrite);
    EXPECT_TRUE(carry());
    EXPECT_EQ(status(), 0x01);
    call(trapDiskFormat);
    EXPECT_EQ(status(), 0x01);
    // Protection is tested before the question, so the user is not asked about a format that
    // cannot happen.
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(diskImage.data[0], 0);
    EXPECT_EQ(diskImage.modified, 0);
}

// A single-density image of 163,840 bytes would be read as double density at its next mount.
TEST_F(DiskServices, ASingleDensityImageIsNeverWrittenIntoDoubleDensity) {
    // With 128-byte sectors an 80-track unit ends at 80 * 16 * 128 = 163840, and so does unit 1 of
    // 40 tracks. A sector ending there gives 0x02; a unit starting there, or a format reaching it,
    // gives 0x40.
    struct Case {
        const char* what;
        bool forty;
        int unit, track, sector, trap, code;
    } cases[] = {
        {"80-track unit 1", false, 1, 0, 1, trapDiskWrite, 0x40},
        {"last sector of an 80-track unit 0", false, 0, 79, 16, trapDiskWrite, 0x02},
        {"last sector of a 40-track unit 1", true, 1, 39, 16, trapDiskWrite, 0x02},
        {"40-track unit 1 formatted", true, 1, 0, 1, trapDiskFormat, 0x40},
    };
    for (const Case& c : cases) {
        // Mounted anew so that each case starts from 81920 bytes.
        mountImage("sd.fd", 81920);
        fortyTrackController(c.forty);
        request(c.unit, c.track, c.sector);
        call(c.trap);
        EXPECT_TRUE(carry()) << c.what;
        EXPECT_EQ(status(), c.code) << c.what;
        EXPECT_EQ(diskImage.length, 81920) << c.what;
    }
    // The sector before the last one still fits.
    request(1, 39, 15);
    call(trapDiskWrite);
    EXPECT_FALSE(carry());
    // The sector ends at 81920 + (39 * 16 + 15) * 128 = 163712, one sector short of the limit. The
    // image and the 40-track units are those of the last case.
    EXPECT_EQ(diskImage.length, 163840 - 128);
}

TEST_F(DiskServices, ASectorWrittenOnANewDiskKeepsItsKind) {
    for (int controller : {2, 3}) {
        options.controller = controller;
        mountImage("new.fd", 0);
        const int kind = diskImage.kind;
        fortyTrackController(true);
        request(0, 0, 1);
        call(trapDiskWrite);
        EXPECT_FALSE(carry());
        // The kind has to survive in the file's length, the one thing the next mount goes by. A
        // lone 128- or 256-byte sector would come back as a quick disk, so the saved file must be
        // at least 81920 bytes for controller 2 and 163840 for controller 3.
        ASSERT_TRUE(writeBackDisk());
        mountDiskFile(pathOf("new.fd"));
        EXPECT_EQ(diskImage.kind, kind) << "controller " << controller;
    }
}

TEST_F(DiskServices, FormattingUnitOneOfAnEmptyImageLeavesUnitZeroAlone) {
    mountImage("new.fd", 0);
    fortyTrackController(false);
    // Sector 0 is a fault for a read, but a format covers the whole unit and accepts it.
    request(1, 0, 0);
    EXPECT_EQ(call(trapDiskFormat), 64);
    EXPECT_FALSE(carry());
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, "Formater l'unité de disquette ?");
    EXPECT_EQ(fakeHost.boxes[0].buttons, BoxButtons::okCancel);
    // Two units of 327680 bytes: unit 0 has to exist, as zeros, for unit 1 to lie at its place.
    EXPECT_EQ(diskImage.length, 655360);
    EXPECT_EQ(diskImage.modified, 1);
    const uint8_t* unit0 = diskImage.data;
    const uint8_t* unit1 = diskImage.data + 327680;
    EXPECT_TRUE(std::all_of(unit0, unit1, [](uint8_t b) { return b == 0; }));
    const int track20 = 20 * 16 * 256;
    for (int i = 0; i < 327680; ++i) {
        const bool inTrack20 = i >= track20 && i < track20 + 16 * 256;
        // Counts from the second sector of track 20, at 81920 + 256 = 82176 within the unit; it is
        // negative before that.
        const int table = i - (track20 + 256);
        int expected = inTrack20 ? 0xFF : 0xE5;
        if (table == 0) expected = 0x00;
        // An 80-track unit has 160 blocks, two a track, so track 20 holds blocks 40 and 41. With
        // block 0 at byte 1 these are bytes 41 and 42, and the bytes from 161 on lie past the last
        // block.
        if (table == 41 || table == 42 || (table >= 161 && table <= 255)) expected = 0xFE;
        ASSERT_EQ(unit1[i], expected) << "byte " << i << " of unit 1";
    }
}

TEST_F(DiskServices, DecliningTheFormatChangesNothing) {
    mountImage("dd.fd", 163840);
    fortyTrackController(true);
    request(0, 0, 0);
    // Queued because the format goes ahead when no answer is given, as the test above shows.
    fakeHost.boxAnswers.push_back(boxCancel);
    call(trapDiskFormat);
    EXPECT_TRUE(carry());
    EXPECT_EQ(status(), 0x01);
    EXPECT_EQ(diskImage.modified, 0);
    EXPECT_EQ(diskImage.data[0], 0);
}

TEST_F(DiskServices, AQuickDiskFormatErasesItsFourHundredSectorsAndStaysAQuickDisk) {
    options.controller = 1;
    mountImage("new.qd", 0);
    // Number 0 is refused for a read but does not matter to a format.
    quickRequest(0);
    call(trapDiskFormat);
    EXPECT_FALSE(carry());
    // 400 sectors of 128 bytes. This stays below 81920, so the saved file mounts as a quick disk
    // again.
    EXPECT_EQ(diskImage.length, 51200);
    EXPECT_TRUE(std::all_of(diskImage.data, diskImage.data + 51200, [](uint8_t b) { return b == 0xFF; }));
    // The first byte after the last sector was not touched.
    EXPECT_EQ(diskImage.data[51200], 0);
    ASSERT_TRUE(writeBackDisk());
    mountDiskFile(pathOf("new.qd"));
    EXPECT_EQ(diskImage.kind, kindQuickDisk);
}

TEST_F(DiskServices, InitialisationReportsTheDensity) {
    struct Case {
        int64_t length;
        int density, code;
    } cases[] = {{51200, 0xFF, 0x43}, {81920, 0xFF, 0x43}, {327680, 0x00, 0x44}};
    for (const Case& c : cases) {
        mountImage("d.fd", c.length);
        // Nines, so that the four values the service writes there can be told from what was there
        // before.
        loadFlatMemory(0x208E, {9, 9, 9, 9});
        EXPECT_EQ(call(trapDiskInit), 64);
        EXPECT_FALSE(carry()) << c.length;
        EXPECT_EQ(flatMemory[0x2058], c.density) << c.length;
        // The status byte carries a result here, not a fault; the clear carry tells the two apart.
        EXPECT_EQ(status(), c.code) << c.length;
        EXPECT_EQ(memoryAt(0x208E, 4), (std::vector<uint8_t>{0, 0, 4, 0}));
    }
    options.diskDrives = 0;
    // A value the service does not write in the cases above, to show that the density is left
    // alone when the drives are off.
    flatMemory[0x2058] = 0x55;
    call(trapDiskInit);
    EXPECT_TRUE(carry());
    EXPECT_EQ(flatMemory[0x2058], 0x55);
    EXPECT_EQ(memoryAt(0x208E, 4), (std::vector<uint8_t>{0, 0, 4, 0}));
}

TEST_F(DiskServices, OperationOneOfTheFourPageControllerReadsTheSecondUnit) {
    std::vector<uint8_t> content(327680);
    content[163840] = 0x5C; // unit 1, track 0, sector 1 with 40-track units
    mountImage("dd.fd", 327680, content);
    fortyTrackController(true);
    // Set after the mount; the length has already fixed the kind, so this changes the requests
    // alone.
    options.controller = 4;
    // The block names unit 0 with operation 1, and the service must turn that into unit 1.
    request(0, 0, 1, 1);
    call(trapDiskRead);
    EXPECT_EQ(flatMemory[buffer], 0x5C);
    EXPECT_EQ(diskImage.unit, 1);
}

TEST_F(DiskServices, WithoutAControllerTheUserIsWarnedAndTheRequestIsServed) {
    options.controller = 0;
    mountImage("dd.fd", 163840, {0x31});
    fortyTrackController(true);
    request(0, 0, 1);
    call(trapDiskRead);
    EXPECT_FALSE(carry());
    EXPECT_EQ(flatMemory[buffer], 0x31);
    // One warning for the mount and the read together, and the read still succeeds.
    EXPECT_EQ(fakeHost.postedWarnings, std::vector<int>{rowNoController});
}

TEST_F(DiskServices, TheActivityMarkMovesWhenTheHeadMoves) {
    mountImage("game.fd", 163840);
    fortyTrackController(true);
    EXPECT_EQ(fakeHost.statusTexts[3], "(W)\u00B0  game.fd");
    const char* const afterEachRead[] = {
        "(W)  \u00B0game.fd", // track 1: the head moved
        "(W)  \u00B0game.fd", // track 1 again: it did not
        "(W)\u00B0  game.fd", // track 2
        "(W)  \u00B0game.fd", // track 3
    };
    // Track 1 comes twice, so a mark that moved at every read would be wrong from the second read
    // on.
    const int tracks[] = {1, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        request(0, tracks[i], 1);
        call(trapDiskRead);
        EXPECT_EQ(fakeHost.statusTexts[3], afterEachRead[i]) << "read " << i;
    }
    // A status update puts the mark back after the protection.
    setDiskWriteProtected(1);
    // The last read had left the mark in its second position.
    EXPECT_EQ(fakeHost.statusTexts[3], "(R)\u00B0  game.fd");

    // A quick disk has no tracks: every access moves the mark.
    mountImage("q.qd", 51200);
    // The same sector twice: with tracks the second read would not move the mark, here it does.
    for (const char* expected : {"(W)  \u00B0q.qd", "(W)\u00B0  q.qd"}) {
        quickRequest(5);
        call(trapDiskRead);
        EXPECT_EQ(fakeHost.statusTexts[3], expected);
    }
}

} // namespace
