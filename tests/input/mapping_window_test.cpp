/*
 * Drives the logic behind the keyboard mapping window without a window: select an MO5 key, capture
 * a PC key, then confirm, cancel or restore the default. Selection and pending key live in the
 * global mappingWindow, and confirming combines them into a change of hostKeyMap, which is then
 * saved. The tests compare the displayed fields, the map in memory, the warning boxes and the file
 * in the test's folder. Memory and file use different codes for some keys: the map is indexed by
 * US key places, the file by the codes of a French keyboard, so the default Q binding is at 0x51
 * in memory and at 0x41 in the file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/fake_host.h"
#include "../support/folder_test.h"
#include "../support/machine_state.h"
#include "input/keyboard_mapping.h"
#include "input/mapping_window.h"
#include "persist/options.h"

namespace {

// Indexes into mo5Keys, the values that hostKeyMap holds; they are neither matrix codes nor host
// codes.
constexpr int keyQ = 16;     // "Q (RETURN)", host Q (0x51) by default
constexpr int keyW = 17;     // "W (FRE)", host W (0x57) by default
constexpr int hostF1 = 0x70; // bound to nothing by default

// Files opened by bare name ("mo5qwerty.key") are in the test's own folder, the current directory.
class MappingWindow : public FolderTest {
  protected:
    MappingWindow() : FolderTest(asCurrentDirectory) {}
    void SetUp() override {
        FolderTest::SetUp();
        installFakeHost();
        // Puts the code into the name in decimal, so a test can tell which code was looked up:
        // host key 0x5A is named "key 90".
        host.keyName = [](int code) {
            return code == 0x41 ? std::string("A") : "key " + std::to_string(code);
        };
        resetMachineState();
        options.language = 1;
        loadKeyboardMapping();
    }

    // Must return void, as ASSERT_TRUE requires. A failed assertion leaves only this helper; the
    // calling test carries on.
    static void capture(int code) {
        std::array<bool, 256> held{};
        held[code] = true;
        ASSERT_TRUE(captureMappingKey(held));
    }

    // The order matters: confirming binds the pending host key to the key selected at that moment.
    // The result is not checked here, so tests look at the map, the file or the boxes instead.
    static void assign(int index, int code) {
        selectMappingIndex(index);
        capture(code);
        confirmMapping();
    }

    // The byte of the file for a key, by the code the files give it.
    static int fileEntry(int fileCode) {
        // A file of any other length than 256 gives -1, which equals no byte value, so a missing
        // or short file cannot pass for an entry.
        const std::vector<uint8_t> file = readFile(keyboardMappingFile);
        return file.size() == 256 ? file[size_t(fileCode)] : -1;
    }
};

} // namespace

// Opening the window selects key 0, STOP, whose codes appear as two lower-case hexadecimal digits.
// The host key is found by searching the map for the selected index, so the lowest code is shown
// when several match, and "00" when none does.
TEST_F(MappingWindow, RefreshShowsTheSelectedKeyAndItsLowestHostKey) {
    mappingWindowOpened();
    MappingFields f = mappingRefreshFields();
    EXPECT_EQ(f.matrixCode, "37");
    EXPECT_EQ(f.label, "STOP (INSTR)");
    EXPECT_EQ(f.hostCode, "09");
    EXPECT_EQ(f.hostName, "key 9");

    // Host keys 0x05 and 0x51 now both drive Q; the search meets 0x05 first.
    hostKeyMap[0x05] = keyQ; // two host keys for one MO5 key, as a file may have it
    selectMappingIndex(keyQ);
    f = mappingRefreshFields();
    EXPECT_EQ(f.matrixCode, "2d");
    EXPECT_EQ(f.hostCode, "05");

    hostKeyMap[0x05] = noMo5Key;
    hostKeyMap[0x51] = noMo5Key;
    f = mappingRefreshFields();
    EXPECT_EQ(f.hostCode, "00");
    EXPECT_EQ(f.hostName, "not emulated");

    // 58 is one past the last key index, 57. An index out of range leaves the selection as it was,
    // so Q is still shown.
    selectMappingIndex(58); // ignored
    selectMappingIndex(-1);
    EXPECT_EQ(mappingRefreshFields().label, "Q (RETURN)");
}

// Codes 0x10 to 0x12 are passed over because they do not say which side's modifier is down; a code
// for one side, such as 0xA1, is accepted. With nothing usable held, capture returns false and
// leaves the pending key alone.
TEST_F(MappingWindow, CaptureTakesTheFirstHeldKeyButNotTheGenericModifiers) {
    std::array<bool, 256> held{};
    EXPECT_FALSE(captureMappingKey(held));
    EXPECT_EQ(mappingWindow.pendingHostKey, 0);

    held[0x10] = held[0x11] = held[0x12] = true;
    EXPECT_FALSE(captureMappingKey(held));
    // The codes are scanned upwards, so 0x5A is taken although 0xA1 is held too. Once 0x5A is let
    // go, the next capture takes 0xA1.
    held[0xA1] = true;
    held[0x5A] = true;
    EXPECT_TRUE(captureMappingKey(held));
    EXPECT_EQ(mappingWindow.pendingHostKey, 0x5A);
    selectMappingIndex(keyQ);
    const MappingFields f = mappingPendingFields();
    EXPECT_EQ(f.hostCode, "5a");
    EXPECT_EQ(f.hostName, "key 90");
    EXPECT_EQ(f.label, "Q (RETURN)");

    held[0x5A] = false;
    EXPECT_TRUE(captureMappingKey(held));
    EXPECT_EQ(mappingWindow.pendingHostKey, 0xA1);
    // The pending key survives closing and opening the window; the selection does not.
    mappingWindowOpened();
    EXPECT_EQ(mappingWindow.pendingHostKey, 0xA1);
    EXPECT_EQ(mappingWindow.selectedKey, 0);
}

// An MO5 key keeps one host key after confirming: its old entry at 0x51 is cleared when F1 gets
// it. F1 was free, so no question is asked.
TEST_F(MappingWindow, ConfirmingAFreeKeyMovesTheBindingAndWritesTheFile) {
    assign(keyQ, hostF1);
    EXPECT_TRUE(fakeHost.boxes.empty());
    EXPECT_EQ(hostKeyMap[hostF1], keyQ);
    EXPECT_EQ(hostKeyMap[0x51], noMo5Key);
    EXPECT_EQ(fileEntry(hostF1), keyQ);
    EXPECT_EQ(fileEntry(0x41), noMo5Key) << "the key a French keyboard calls A, which drove Q";
    EXPECT_FALSE(exists("mo5qwerty.key.tmp"));
}

// The answer has to be queued before assign, because the question is put while confirmMapping
// runs. After a cancel neither the map nor the disk may have changed.
TEST_F(MappingWindow, KeyInUseAsksAndCancelKeepsEverything) {
    fakeHost.boxAnswers.push_back(boxCancel);
    assign(keyQ, 0x57);
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    // Both numbers are hexadecimal: 057 is the host code 0x57 padded to three digits, and &H11 is
    // 17, the index of W, not its matrix code 0x25.
    EXPECT_EQ(fakeHost.boxes[0].text, "This 057 PC key is already in use. If you click OK, the key\n"
                                      "with scancode &H11 will not be emulated any longer.");
    EXPECT_EQ(fakeHost.boxes[0].caption, " VEXMIR - Warning");
    EXPECT_EQ(fakeHost.boxes[0].buttons, BoxButtons::okCancel);
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
    EXPECT_FALSE(exists(keyboardMappingFile));
}

// Two entries change: host W now drives Q, and Q's former key 0x51 drives nothing. The MO5's W is
// left without a host key, since the freed 0x51 is not handed to it.
TEST_F(MappingWindow, KeyInUseConfirmedTakesItFromTheOtherKey) {
    fakeHost.boxAnswers.push_back(boxOk);
    assign(keyQ, 0x57);
    EXPECT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(hostKeyMap[0x57], keyQ);
    EXPECT_EQ(hostKeyMap[0x51], noMo5Key);
    selectMappingIndex(keyW);
    EXPECT_EQ(mappingRefreshFields().hostName, "not emulated");
    EXPECT_EQ(fileEntry(0x5A), keyQ) << "the French Z, the US W";
    EXPECT_EQ(fileEntry(0x41), noMo5Key);
    EXPECT_EQ(fileEntry(0x57), 45) << "the French W drives the MO5's Z";
}

// A map equal to the default is stored as no file at all, because loading without a file gives the
// default. Moving Q back also clears F1, without which the two maps would still differ.
TEST_F(MappingWindow, BindingBackToTheDefaultDeletesTheFile) {
    assign(keyQ, hostF1);
    ASSERT_TRUE(exists(keyboardMappingFile));
    assign(keyQ, 0x51);
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
    EXPECT_FALSE(exists(keyboardMappingFile));
    // And the next hard reset finds the default again.
    loadKeyboardMapping();
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
}

TEST_F(MappingWindow, TheFileCarriesTheMappingOverAHardReset) {
    assign(keyQ, hostF1);
    // Wipes the change from memory, so the binding found after loading can only have come from the
    // file.
    hostKeyMap = defaultHostKeyMap;
    loadKeyboardMapping();
    EXPECT_EQ(hostKeyMap[hostF1], keyQ);
    EXPECT_EQ(hostKeyMap[0x51], noMo5Key);
}

TEST_F(MappingWindow, RestoreDefaultDeletesTheFile) {
    assign(keyQ, hostF1);
    restoreDefaultMapping();
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
    EXPECT_FALSE(exists(keyboardMappingFile));
    selectMappingIndex(keyQ);
    EXPECT_EQ(mappingRefreshFields().hostCode, "51");
}

// Pending host key 0 means none chosen. Confirming then has to stop before it touches the map,
// otherwise Q would lose 0x51 and gain nothing.
TEST_F(MappingWindow, ConfirmWithoutCaptureIsRefusedAndChangesNothing) {
    selectMappingIndex(keyQ);
    EXPECT_FALSE(confirmMapping());
    ASSERT_EQ(fakeHost.boxes.size(), 1u);
    EXPECT_EQ(fakeHost.boxes[0].text, "No PC key chosen: click the box, then press the PC key.");
    EXPECT_EQ(fakeHost.boxes[0].caption, " VEXMIR - Warning");
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
    EXPECT_EQ(mappingRefreshFields().hostCode, "51");
    EXPECT_FALSE(exists(keyboardMappingFile));
    // A key pressed while the box waits is taken as it is; code 0 is no key.
    captureMappingHostKey(0);
    EXPECT_EQ(mappingWindow.pendingHostKey, 0);
    captureMappingHostKey(0xFF);
    EXPECT_TRUE(confirmMapping());
    EXPECT_EQ(hostKeyMap[0xFF], keyQ);
    EXPECT_EQ(hostKeyMap[0x51], noMo5Key);
}

// Cancelling returns the fields of the stored binding, 0x51, in place of the pending 0x70. It does
// not clear the pending key, so only the display goes back.
TEST_F(MappingWindow, CancelShowsTheBindingAgainAndKeepsThePendingKey) {
    selectMappingIndex(keyQ);
    capture(hostF1);
    EXPECT_EQ(mappingPendingFields().hostCode, "70");
    EXPECT_EQ(cancelMapping().hostCode, "51");
    EXPECT_EQ(mappingWindow.pendingHostKey, hostF1);
    EXPECT_EQ(hostKeyMap, defaultHostKeyMap);
}

// A directory stands under the file's name, and the file inside keeps it from being removed as an
// empty one, so every save must fail. The new binding still holds in memory for the session.
TEST_F(MappingWindow, AFailedWriteLeavesWhatWasThereAndTheNewMapInForce) {
    std::filesystem::create_directory(keyboardMappingFile); // the file cannot be replaced
    writeFile(std::string(keyboardMappingFile) + "/kept", {1, 2, 3});
    assign(keyW, 0x71);
    EXPECT_EQ(readFile(std::string(keyboardMappingFile) + "/kept"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(hostKeyMap[0x71], keyW);
    EXPECT_FALSE(saveKeyboardMapping());
    // Only the directory may remain in the folder: a save that fails has to clean up its temporary
    // file as well.
    EXPECT_EQ(entries(folder), (std::vector<std::string>{keyboardMappingFile})); // no temporary file left
}
