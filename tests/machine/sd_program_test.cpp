// An MO5 program drives the SD card bit by bit through each interface's PIA pins: it reads block 2 of
// the mounted image into memory and writes a block that reaches the file at the next hard reset.

#include <vector>

#include "cpu/memory_map.h"
#include "machine/firmware.h"
#include "machine/reset.h"
#include "machine/run_loop.h"
#include "machine_fixture.h"
#include "media/sd_card.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "tests/support/sd_card_program.h"

namespace {

using R = SdProgramResults;

constexpr size_t imageSize = 4096;

std::vector<uint8_t> cardImage() {
    std::vector<uint8_t> image(imageSize);
    for (size_t i = 0; i < imageSize; ++i)
        image[i] = uint8_t(i * 29 + (i >> 9) + 1);
    return image;
}

std::vector<uint8_t> memoryAt(int address, int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(uint8_t(readByte(address + i)));
    return bytes;
}

class SdProgram : public MachineTest {
  protected:
    // The card program in the system ROM, card.sd (when `withCard`) in the SD slot, then a hard reset.
    void switchOn(SdInterface interface, bool withCard) {
        std::vector<uint8_t> rom = testSystemRom(sdProgramAddress);
        placeInRom(rom, sdProgramAddress, sdCardProgram(interface));
        ASSERT_TRUE(useSystemRomImage(rom.data(), rom.size()));
        if (withCard) {
            writeFileBytes(pathOf("card.sd"), image);
            mediaSlots.sd = {folder, "card.sd"};
        }
        hardReset();
    }
    static void useInterface(SdInterface interface) {
        options.sdvanInterface = interface == SdInterface::sdvan;
        options.sdvantInterface = interface == SdInterface::sdvant;
    }
    // The card as a protocol reset leaves it: nothing received.
    static bool cardUntouched() {
        return sdCard.idle == 1 && sdCard.responseCount == 0 && sdCard.commandLength == 0 &&
               sdCard.commandBytes[0] == 0 && sdCard.modified == 0;
    }
    const std::vector<uint8_t> image = cardImage();
};

TEST_F(SdProgram, ReadsBlockTwoAndItsWrittenBlockReachesTheFileThroughEitherInterface) {
    for (const SdInterface interface : {SdInterface::sdvan, SdInterface::sdvant}) {
        SetUp();
        const char* name = interface == SdInterface::sdvan ? "SDVAN" : "SDVANT";
        useInterface(interface);
        switchOn(interface, true);
        runCycles(sdProgramCycles);
        ASSERT_EQ(readByte(R::done), 1) << name;
        EXPECT_EQ(readByte(R::resetAnswer), 0x01) << name;
        EXPECT_EQ(readByte(R::initAnswer), 0x00) << name << ": a card is in";
        EXPECT_EQ(readByte(R::readAnswer), 0x00) << name;
        EXPECT_EQ(readByte(R::writeAnswer), 0x00) << name;
        const std::vector<uint8_t> first(image.begin(), image.begin() + 512);
        EXPECT_EQ(memoryAt(R::blockRead, 512), first) << name << ": block 2 is the image's first";
        EXPECT_EQ(readFileBytes(pathOf("card.sd")), image) << name << ": not written back yet";

        hardReset();
        std::vector<uint8_t> expected = image;
        for (size_t i = 0; i < 512; ++i)
            expected[512 + i] = uint8_t(~image[i]);
        EXPECT_EQ(readFileBytes(pathOf("card.sd")), expected) << name;
    }
}

TEST_F(SdProgram, WithoutACardTheCardStillAnswers) {
    useInterface(SdInterface::sdvan);
    switchOn(SdInterface::sdvan, false);
    runCycles(sdProgramCycles);
    ASSERT_EQ(readByte(R::done), 1);
    EXPECT_EQ(readByte(R::resetAnswer), 0x01);
    EXPECT_EQ(readByte(R::initAnswer), 0x01) << "still initialising";
    EXPECT_EQ(readByte(R::readAnswer), 0x00);
    EXPECT_EQ(readByte(R::writeAnswer), 0x20) << "no block to write";
    EXPECT_EQ(memoryAt(R::blockRead, 512), std::vector<uint8_t>(512, 0xFF));
    EXPECT_FALSE(sdCardMounted());
}

TEST_F(SdProgram, AnInterfaceListensOnlyWhileConnectedAndSdvantOnlyWithTheGameExtension) {
    struct Case {
        const char* name;
        SdInterface program;
        int sdvan, sdvant, joysticks;
        int resetAnswer; // what the program took for the answer to CMD0
    } cases[] = {
        // Port A bit 7 is the tape input, high while the recorder is connected.
        {"SDVAN off", SdInterface::sdvan, 0, 1, 1, 0xFF},
        // Joystick 0 is not pushed: bit 7 of the game port reads 1.
        {"SDVANT off", SdInterface::sdvant, 1, 0, 1, 0xFF},
        // Without the game extension its PIA reads 0x0E, and its writes go nowhere.
        {"SDVANT without the game extension", SdInterface::sdvant, 0, 1, 0, 0x00},
    };
    for (const Case& c : cases) {
        SetUp();
        options.sdvanInterface = c.sdvan;
        options.sdvantInterface = c.sdvant;
        options.joysticks = c.joysticks;
        switchOn(c.program, true);
        runCycles(sdProgramCycles);
        EXPECT_EQ(readByte(R::resetAnswer), c.resetAnswer) << c.name;
        EXPECT_EQ(readByte(R::done), 0) << c.name << ": no block token ever came";
        EXPECT_TRUE(cardUntouched()) << c.name;
        hardReset();
        EXPECT_EQ(readFileBytes(pathOf("card.sd")), image) << c.name;
    }
}

TEST_F(SdProgram, AProgramResetStartsTheCardAfresh) {
    useInterface(SdInterface::sdvant);
    switchOn(SdInterface::sdvant, true);
    // Stopped in the middle of the block read, then the reset button.
    runCycles(sdProgramCycles / 6);
    ASSERT_EQ(readByte(R::readAnswer), 0x00);
    ASSERT_GT(sdCard.responseCount, 0) << "the card is sending the block";
    programReset();
    EXPECT_EQ(sdCard.idle, 1);
    EXPECT_EQ(sdCard.responseCount, 0);
    EXPECT_EQ(sdCard.clockLevel, 0);
    // The program starts again and finds the card waiting for a command.
    writeByte(R::done, 0);
    runCycles(sdProgramCycles);
    ASSERT_EQ(readByte(R::done), 1);
    EXPECT_EQ(readByte(R::resetAnswer), 0x01);
    EXPECT_EQ(memoryAt(R::blockRead, 512), std::vector<uint8_t>(image.begin(), image.begin() + 512));
}

} // namespace
