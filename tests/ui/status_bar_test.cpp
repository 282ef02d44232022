/*
 * Checks the texts that updateStatusBar gives the parts of the status bar, as the fake host
 * records them. Each test sets the global state of the media or the screen, calls updateStatusBar,
 * then reads the recorded texts; part 0 is the machine, part 4 the cartridge title and part 5 the
 * SD card's file name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../support/fake_host.h"
#include "../support/machine_state.h"
#include "machine/memory.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "ui/status_bar.h"
#include "video/present.h"

namespace {

const std::string machineText = "MO5 DE  \xC2\xA4"; // the 0xA4 marker of code page 1252, in UTF-8

class StatusBar : public ::testing::Test {
  protected:
    void SetUp() override {
        installFakeHost();
        resetMachineState();
    }

    // A cartridge whose title area holds `title` (code page 1252 bytes).
    void mountCartridge(int type, const std::string& title) {
        cartridgeType = type;
        mediaSlots.cartridge.directory = "/games/";
        mediaSlots.cartridge.fileName = "game.rom";
        // Spaces fill the area up to 0x3FFF first, so a short title leaves nothing of an earlier
        // one behind. The copy checks no length: `title` must be at most 32 bytes.
        std::memset(cartridgeImage + 0x3FE0, ' ', 32);
        std::memcpy(cartridgeImage + 0x3FE0, title.data(), title.size());
    }
};

} // namespace

TEST_F(StatusBar, WithNoMediumOnlyTheMachineIsShown) {
    fakeHost.statusTexts[6] = "untouched";
    for (int part = 1; part <= 5; ++part)
        fakeHost.statusTexts[part] = "stale";
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[0], machineText);
    for (int part = 1; part <= 5; ++part)
        EXPECT_EQ(fakeHost.statusTexts[part], "") << part;
    EXPECT_EQ(fakeHost.statusTexts[6], "untouched");
}

TEST_F(StatusBar, CartridgeTitleEndsAtByte04AndIsConverted) {
    for (int type : {1, 2, 4}) {
        // 0xE9 becomes C3 A9 and 0x80, the euro sign, becomes E2 82 AC; 0x04 and what follows are
        // cut.
        mountCartridge(type, "Caf\xE9 \x80 Jeu\x04garbage");
        updateStatusBar();
        EXPECT_EQ(fakeHost.statusTexts[4], "Caf\xC3\xA9 \xE2\x82\xAC Jeu") << "type " << type;
    }
}

TEST_F(StatusBar, CartridgeTitleIsAtMost32Bytes) {
    mountCartridge(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    // The title fills all 32 bytes without a 0x04, so only the length limit ends it; one byte more
    // would show this X.
    cartridgeImage[0x4000] = 'X'; // first byte past the title area
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[4], "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
}

TEST_F(StatusBar, NoTitleWithoutACartridgeFileOrForTheMemoryExtension) {
    mountCartridge(3, "EXTENSION\x04");
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[4], "");

    mountCartridge(1, "TITLE\x04");
    // Type 1 does show a title when a file is named, so the empty name alone hides it here.
    mediaSlots.cartridge.fileName.clear();
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[4], "");

    mountCartridge(0, "TITLE\x04");
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[4], "");
}

TEST_F(StatusBar, TheSdPartNamesTheCardWhileOneIsIn) {
    mediaSlots.sd = {"/cards/", "games.sd"};
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[5], "") << "named, but not mounted";
    sdCard.data.reset(new uint8_t[1024]);
    sdCard.length = 1024;
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[5], "games.sd");
}

TEST_F(StatusBar, NothingChangesInFullScreen) {
    mountCartridge(1, "TITLE\x04");
    fakeHost.statusTexts[0] = "stale";
    fullScreen = 1;
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[0], "stale");
    EXPECT_EQ(fakeHost.statusTexts[4], "");
    // The cartridge is still mounted, so the next update writes what full screen held back.
    fullScreen = 0;
    updateStatusBar();
    EXPECT_EQ(fakeHost.statusTexts[0], machineText);
    EXPECT_EQ(fakeHost.statusTexts[4], "TITLE");
}
