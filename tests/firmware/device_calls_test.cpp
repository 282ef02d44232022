// The built-in monitor's calls to the machine's devices: K7CO and K7MO on the tape recorder, PRCO on
// the printer, DKCO, DKBOOT and DKFMT on the disk, each through the machine's services.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cpu/cpu6809.h"
#include "machine/run_loop.h"
#include "media/disk.h"
#include "media/tape.h"
#include "monitor_fixture.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "tests/support/fake_host.h"
#include "tests/support/k7_builder.h"

namespace {

// A call goes in with register values in the order A, B, X, Y and comes back as an Outcome. The
// register values passed in double as markers: one that comes out unchanged shows that the monitor
// preserved it.
class DeviceCalls : public MonitorTest {
  protected:
    // An empty tape the MO5 may write, at its start.
    void mountWritableTape() {
        // The empty file has to exist before the slot names it and mountTape opens it. Write
        // protection is cleared after mounting, so the tests don't depend on what the mount made
        // of it.
        writeFile(pathOf("t.k7"), {});
        mediaSlots.tape.directory = folder;
        mediaSlots.tape.fileName = "t.k7";
        mountTape(0);
        ASSERT_EQ(tapeImage.mounted, 1);
        tapeImage.writeProtected = 0;
    }
    // Stops at `length` rather than at the end of the buffer, so nothing behind the recorded part
    // enters a comparison.
    static K7Bytes tape() {
        return K7Bytes(tapeImage.data.begin(), tapeImage.data.begin() + tapeImage.length);
    }
    static K7Bytes memory(int at, int size) {
        K7Bytes bytes;
        for (int i = 0; i < size; ++i)
            bytes.push_back(uint8_t(peek(at + i)));
        return bytes;
    }
};

TEST_F(DeviceCalls, K7coReadsBackTheBlocksK7coWrote) {
    mountWritableTape();
    // The length byte counts itself and the checksum besides the data: 14 data bytes give 16, none
    // give 2, and 254 give 256, which a byte holds as 0.
    struct Case {
        int type, lengthByte; // 0: 256, that is 254 data bytes
        int dataBytes;
    } cases[] = {{0x00, 16, 14}, {0x01, 12, 10}, {0x01, 0, 254}, {0x01, 2, 0}, {0xFF, 2, 0}};
    K7Bytes expected;
    for (const auto& c : cases) {
        K7Bytes data;
        for (int i = 0; i < c.dataBytes; ++i)
            data.push_back(uint8_t(c.type * 7 + i * 13));
        // The buffer is the length byte, then the data. The byte after the data is left for the
        // call, which puts the checksum there.
        poke(0x4000, {uint8_t(c.lengthByte)});
        poke(0x4001, data);
        // A = 0 writes a block, with its type in B and the buffer's address in Y.
        const Outcome o = call(0x20, {0, c.type, 0x1111, 0x4000});
        ASSERT_TRUE(o.returned);
        EXPECT_EQ(o.out.cc & ccC, 0);
        EXPECT_EQ(o.out.b, c.type);
        EXPECT_EQ(o.out.x, 0x1111);
        EXPECT_EQ(o.out.y, 0x4000);
        EXPECT_EQ(peek(0x4001 + c.dataBytes), k7Checksum(data)) << "the checksum, in the buffer";
        appendK7Block(expected, c.type, data, 16);
    }
    EXPECT_EQ(tape(), expected) << "as the monitor writes blocks: 16 bytes 0x01, 0x3C 0x5A first";

    // Back to the start to read the same blocks in the same order. A = 1 reads, and B goes in as
    // 0x55, which is no case's type, so the type found in B afterwards must come from the tape.
    setTapePosition(0);
    size_t at = 0;
    for (const auto& c : cases) {
        const Outcome o = call(0x20, {1, 0x55, 0x1111, 0x5000});
        ASSERT_TRUE(o.returned);
        EXPECT_EQ(o.out.cc & ccC, 0) << c.type;
        EXPECT_EQ(o.out.a, 0) << "computed minus recorded checksum";
        EXPECT_EQ(o.out.b, c.type);
        EXPECT_EQ(o.out.y, 0x5000);
        // The buffer: the block as it stands on the tape after its type, the checksum included.
        at += 16 + 3;
        // Here `at` is past the 16 leading bytes, 0x3C, 0x5A and the type. The first block's part
        // is bytes 19 to 34, `at` then becomes 35, and the second block's part starts at 35 + 19 =
        // 54.
        const K7Bytes block(expected.begin() + long(at), expected.begin() + long(at) + c.dataBytes + 2);
        at += size_t(c.dataBytes) + 2;
        EXPECT_EQ(memory(0x5000, c.dataBytes + 2), block) << c.type;
        EXPECT_EQ(peek(0x5000), c.lengthByte);
    }
    // The tape ends: C set, A 0xFF.
    const Outcome end = call(0x20, {1, 0x55, 0, 0x5000});
    EXPECT_NE(end.out.cc & ccC, 0);
    EXPECT_EQ(end.out.a, 0xFF);
}

TEST_F(DeviceCalls, K7coSaysABadBlockAndATapeItCannotWrite) {
    mountWritableTape();
    K7Bytes bad;
    appendK7Block(bad, 0x01, {1, 2, 3});
    // One flipped bit puts the recorded checksum 0x40 away from the right one. A comes back as
    // 0x40 and not 0xC0 because the flip clears the bit, making the recorded value the smaller.
    bad.back() ^= 0x40; // the checksum recorded
    for (const uint8_t b : bad)
        storeTapeByte(b);
    setTapePosition(0);
    const Outcome o = call(0x20, {1, 0, 0, 0x5000});
    EXPECT_NE(o.out.cc & ccC, 0);
    EXPECT_EQ(o.out.a, 0x40);
    // The data is delivered even though the block is bad, followed by the checksum as recorded,
    // not as computed.
    EXPECT_EQ(memory(0x5000, 5), (K7Bytes{5, 1, 2, 3, bad.back()}));

    tapeImage.writeProtected = 1;
    poke(0x4000, {3, 9});
    const Outcome protectedTape = call(0x20, {0, 1, 0, 0x4000});
    EXPECT_NE(protectedTape.out.cc & ccC, 0);
}

TEST_F(DeviceCalls, K7moRunsTheMotorAndSaysWhetherARecorderIsThere) {
    Outcome o = call(0x22, {1, 0x22});
    EXPECT_EQ(o.out.cc & ccC, 0);
    EXPECT_EQ(o.out.a, 1);
    EXPECT_EQ(o.out.b, 0x22);
    EXPECT_LT(o.cycles, 1000);
    // The same service returned in under 1000 cycles for A = 1, so the bounds below pin the wait
    // to this operation.
    o = call(0x22, {3}, 3000000); // started for writing: a second's wait
    EXPECT_GT(o.cycles, 1000000);
    EXPECT_LT(o.cycles, 1100000);
    o = call(0x22, {0});
    EXPECT_EQ(o.out.cc & ccC, 0);
    // The call repeated below succeeded at the top of the test, so the carry now comes from this
    // option alone.
    options.tapeDevice = 0;
    o = call(0x22, {1});
    EXPECT_NE(o.out.cc & ccC, 0);
}

TEST_F(DeviceCalls, PrcoPrintsOpensAndClosesAsPrOpcSays) {
    // The cases share one printer session, so their order counts. The file read at the end holds
    // just "Hi" and the return: neither the refused operations 2 and 7 nor 0x10 leave anything in
    // it.
    struct Case {
        int operation, b;
        bool fails;
        int status;
    } cases[] = {{4, 0, false, 4}, {1, 'H', false, 4},     {1, 'i', false, 4},
                 {2, 0, true, 8},  {0x10, 0, false, 0x10}, {7, 0, true, 8}};
    for (const auto& c : cases) {
        poke(page::printerOperation, {uint8_t(c.operation)});
        const Outcome o = call(0x24, {0x12, c.b, 0x3456});
        ASSERT_TRUE(o.returned);
        EXPECT_EQ((o.out.cc & ccC) != 0, c.fails) << c.operation;
        EXPECT_EQ(peek(page::printerStatus), c.status) << c.operation;
        EXPECT_EQ(o.out.a, 0x12);
        EXPECT_EQ(o.out.b, c.b);
    }
    poke(page::printerOperation, {1});
    call(0x24, {0, 0x0D}); // a line's end closes the file
    const std::vector<uint8_t> printed = readFile(pathOf("vexmir-printer.txt"));
    EXPECT_EQ(std::string(printed.begin(), printed.end()), "Hi\r");
}

// Adds a writable one-sided disk of 80 tracks of 16 sectors of 256 bytes, 327680 in all, so that
// unit 0 is the one unit it reaches.
class DiskCalls : public DeviceCalls {
  protected:
    void SetUp() override {
        DeviceCalls::SetUp();
        std::vector<uint8_t> image(327680);
        // Since 256 * 7 is a multiple of 256, i * 7 alone would fill every sector alike. Adding i
        // / 256 shifts each one: the first begins 0, 7, 14 and the second 1, 8, 15, so reading a
        // neighbour by mistake shows.
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = uint8_t(i * 7 + i / 256);
        writeFile(pathOf("d.fd"), image);
        ASSERT_TRUE(mountDiskFile(pathOf("d.fd")));
        setDiskWriteProtected(0);
    }
    // DKCO with the parameter block.
    static Outcome dkco(int operation, int unit, int track, int sector, int buffer) {
        poke(page::diskOperation, {uint8_t(operation), uint8_t(unit)});
        pokeWord(page::diskTrack, track);
        poke(page::diskSector, {uint8_t(sector)});
        pokeWord(page::diskBuffer, buffer);
        // No expected status is 0xEE, so a call that leaves the status byte untouched cannot pass
        // for a success or for the right error.
        poke(page::diskStatus, {0xEE});
        return call(0x26, {0x12, 0x34, 0x5678, 0x9ABC});
    }
    static K7Bytes sector(int unit, int track, int number) {
        // Sectors count from 1, tracks and units from 0. Track 5, sector 3 of unit 0 is the sector
        // at index 82, at byte 20992. Nothing is checked here, so the arguments must lie within
        // the image.
        const uint8_t* at = diskImage.data + (unit * 1280 + track * 16 + number - 1) * 256;
        return K7Bytes(at, at + 256);
    }
};

TEST_F(DiskCalls, DkcoReadsAndWritesSectorsThroughTheDiskServices) {
    Outcome o = dkco(0x02, 0, 0, 1, 0x4000);
    EXPECT_EQ(o.out.cc & ccC, 0);
    EXPECT_EQ(peek(page::diskStatus), 0);
    EXPECT_EQ(memory(0x4000, 256), sector(0, 0, 1));
    EXPECT_EQ(o.out.a, 0x12);
    EXPECT_EQ(o.out.x, 0x5678);
    // The last sector of the image, index 1279, which ends exactly at byte 327680.
    o = dkco(0x02, 0, 79, 16, 0x4000);
    EXPECT_EQ(memory(0x4000, 256), sector(0, 79, 16));
    for (const int operation : {0x08, 0x88}) {
        // The pattern depends on the operation, so the second pass cannot succeed on what the
        // first one wrote.
        K7Bytes bytes(256);
        for (int i = 0; i < 256; ++i)
            bytes[size_t(i)] = uint8_t(i ^ operation);
        poke(0x4100, bytes);
        o = dkco(operation, 0, 5, 3, 0x4100);
        EXPECT_EQ(o.out.cc & ccC, 0) << operation;
        EXPECT_EQ(sector(0, 5, 3), bytes) << operation;
        EXPECT_EQ(memory(0x4100, 256), bytes);
    }
    // The firmware's disk calls need no controller: no warning that none is chosen.
    EXPECT_EQ(options.controller, 0);
    EXPECT_TRUE(fakeHost.postedWarnings.empty());
    // Moving the head, the density, the drive's initialisation: nothing to fail here.
    for (const int operation : {0x20, 0x40, 0x04, 0x10, 0x01}) {
        o = dkco(operation, 0, 3, 1, 0x4000);
        EXPECT_EQ(o.out.cc & ccC, 0) << operation;
        EXPECT_EQ(peek(page::diskStatus), 0) << operation;
    }
}

TEST_F(DiskCalls, DkcoErrorsSetCarryAndTheirBitInDkSta) {
    // Each case breaks one parameter and keeps the others valid. Track 0x100 has a low byte of 0,
    // a good track, so it fails only if the whole word is looked at.
    struct Case {
        const char* name;
        int operation, unit, track, sector;
        int status;
    } cases[] = {
        {"sector 0", 0x02, 0, 0, 0, 0x04},  {"sector 17", 0x02, 0, 0, 17, 0x04},
        {"track 80", 0x02, 0, 80, 1, 0x02}, {"track high byte", 0x02, 0, 0x100, 1, 0x02},
        {"unit 4", 0x02, 4, 0, 1, 0x40},    {"a unit the image does not reach", 0x02, 1, 0, 1, 0x80},
    };
    for (const auto& c : cases) {
        const Outcome o = dkco(c.operation, c.unit, c.track, c.sector, 0x4000);
        EXPECT_NE(o.out.cc & ccC, 0) << c.name;
        EXPECT_EQ(peek(page::diskStatus), c.status) << c.name;
    }
    // The disk must still be mounted for the protection to be what fails, hence the unmounting
    // last.
    setDiskWriteProtected(1);
    EXPECT_EQ(dkco(0x08, 0, 0, 1, 0x4000).out.cc & ccC, ccC);
    EXPECT_EQ(peek(page::diskStatus), 0x01);
    unmountDisk();
    EXPECT_EQ(dkco(0x02, 0, 0, 1, 0x4000).out.cc & ccC, ccC);
    EXPECT_EQ(peek(page::diskStatus), 0x10);
}

// A boot sector as disk tools write one: the code stored negated, "BASIC2" at 120, the check byte.
K7Bytes bootSector(const K7Bytes& code) {
    // The code must fit in 120 bytes, as the signature is written over what lies there. The sum is
    // taken over the plain bytes, not the negated ones: for the code in the test below it is
    // 0x42E, and the check byte becomes 0xEF.
    K7Bytes s(256, 0);
    int sum = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        s[i] = uint8_t(-code[i]);
        sum += code[i];
    }
    std::memcpy(&s[120], "BASIC2", 6);
    s[127] = uint8_t(0x55 + sum + 0x6C);
    return s;
}

TEST_F(DiskCalls, DkbootRunsTheBootSectorAt0x2200) {
    // sts $4002; lda #$42; sta $4000; bra *
    const K7Bytes code = {0x10, 0xFF, 0x40, 0x02, 0x86, 0x42, 0xB7, 0x40, 0x00, 0x20, 0xFE};
    K7Bytes boot = bootSector(code);
    std::memcpy(diskImage.data, boot.data(), boot.size());
    // Cleared so that the 0x42 found later can only have been stored by the boot code.
    poke(0x4000, {0});
    const Outcome o = call(0x28, {}, 200000);
    EXPECT_FALSE(o.returned);
    EXPECT_EQ(peek(0x4000), 0x42);
    EXPECT_EQ(peekWord(0x4002), 0x20CC);
    // The call may have stopped with the processor elsewhere, in an interrupt routine for example,
    // so single steps bring it to the `bra`, 9 bytes into the code. The steps are bounded so that
    // a failed boot ends the test.
    for (int step = 0; step < 100000 && cpu.PC != 0x2209; ++step)
        runCycles(1);
    EXPECT_EQ(cpu.PC, 0x2209) << "in the boot sector's loop";
    // Memory holds the plain code, so the loader has undone the negation.
    EXPECT_EQ(memory(0x2200, int(code.size())), code);

    // Not a boot sector: back with C set and the registers as they were.
    boot[127] ^= 1;
    // The signature and the code are still right, so the refusal comes from the check byte alone.
    // The sector has to be copied again because `boot` is separate from the mounted image.
    std::memcpy(diskImage.data, boot.data(), boot.size());
    const Outcome refused = call(0x28, {0x11, 0x22, 0x3344, 0x5566});
    ASSERT_TRUE(refused.returned);
    EXPECT_NE(refused.out.cc & ccC, 0);
    EXPECT_EQ(refused.out.a, 0x11);
    EXPECT_EQ(refused.out.b, 0x22);
    EXPECT_EQ(refused.out.x, 0x3344);
    EXPECT_EQ(refused.out.y, 0x5566);
}

} // namespace
