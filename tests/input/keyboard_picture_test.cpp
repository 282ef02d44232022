/*
 * Feeds mouse presses and releases at picture points to clickKeyboard and checks what comes back:
 * the action it returns, the shared key matrix and the boxes the fake host records. A point is
 * first turned into a key index, or -1 between keys, and the press then reaches the matrix through
 * that key's matrix code. A release is not immediate: it waits until applyDueHostKeys is called
 * with a late enough cycle time, so a test must make that call before it expects the key up. Times
 * are passed in by hand, which keeps the results independent of a real clock.
 */
#include <gtest/gtest.h>

#include "../support/fake_host.h"
#include "../support/machine_state.h"
#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "input/keyboard_picture.h"
#include "persist/options.h"

namespace {

// Matrix codes index keyMatrix, while majuscule below is a key index as keyAt returns it. The two
// numberings differ: MAJUSCULE is key 44 but matrix entry 0x38 (56).
constexpr int stopMatrix = 0x37, majusculeMatrix = 0x38;
constexpr int majuscule = 44;

class KeyboardPicture : public ::testing::Test {
  protected:
    // The matrix, the options and the fake host are globals shared by the tests, so each test
    // starts by resetting them. Language 1 selects the English texts compared below.
    void SetUp() override {
        installFakeHost();
        resetMachineState();
        options.language = 1;
    }
    // Counts over the whole matrix, so a test also notices a key pressed beside the one it meant.
    // Any value other than keyReleased counts as down.
    static int pressedCount() {
        int count = 0;
        for (uint8_t state : keyMatrix)
            count += state != keyReleased;
        return count;
    }
};

} // namespace

// Both edges of a rectangle belong to it, so neighbours overlap by one line of pixels and the
// lower index wins there. For example x = 36 lies on keys 0 and 1 and gives 0, while 37 gives 1; y
// = 66 still gives key 1 at x = 52, and 67 gives key 16 in the next row.
TEST_F(KeyboardPicture, PointsFindTheirKeyEdgesIncludedTheFirstOneWinning) {
    const struct {
        int x, y, key;
    } points[] = {
        // Key 0 and its neighbours: the edge it shares with key 1, and with the row below, is key 0's.
        {4, 34, 0},     {36, 34, 0},    {37, 34, 1},    {36, 66, 0},    {52, 66, 1},
        {36, 67, 15},   {52, 67, 16},   {40, 70, -1}, // between CNT and Q
        {356, 99, 40},  {357, 99, 41},  {388, 99, 41},  {389, 99, 42},  {436, 130, 42},
        {452, 130, 43}, {4, 130, 30},   {4, 131, 44},   {68, 162, 44},  {84, 131, 45},
        {372, 140, 53}, {373, 140, 54}, {500, 162, 56}, {164, 162, 47}, {164, 163, 57},
        {292, 194, 57}, {293, 194, -1}, {3, 50, -1},    {200, 10, -1},  {501, 150, -1},
    };
    for (const auto& p : points)
        EXPECT_EQ(keyAt(p.x, p.y), p.key) << p.x << ", " << p.y;
    // Every rectangle stands inside the picture.
    for (int index = 0; index < mo5KeyCount; ++index) {
        const KeyRectangle r = mo5KeyRectangle(index);
        EXPECT_GT(r.width, 0) << index;
        EXPECT_LE(r.left + r.width, keyboardPictureWidth) << index;
        EXPECT_LE(r.top + r.height, keyboardPictureHeight) << index;
    }
}

// The hold is counted from the press, not from the release: the button comes up at start + 10000,
// yet the key stays down until start + keyHoldCycles. The release point differs from the press
// point but lies on the same key, which is enough.
TEST_F(KeyboardPicture, AClickPressesAndReleasesItsKeyHeldAsLongAsATappedHostKey) {
    const int64_t start = 5000000;
    EXPECT_EQ(clickKeyboard(4, 34, keyPressed, false, start).what, PictureClick::keyChanged);
    EXPECT_EQ(keyMatrix[stopMatrix], keyPressed);
    EXPECT_EQ(pressedCount(), 1);
    // A click of a few milliseconds: the MO5 still sees the key down for two frames.
    const PictureClickResult up = clickKeyboard(10, 40, keyReleased, false, start + 10000);
    EXPECT_EQ(up.what, PictureClick::keyChanged);
    EXPECT_EQ(up.key, 0);
    applyDueHostKeys(start + keyHoldCycles - 1);
    EXPECT_EQ(keyMatrix[stopMatrix], keyPressed);
    applyDueHostKeys(start + keyHoldCycles);
    EXPECT_EQ(pressedCount(), 0);
    // A second quick click before the first one's release was applied is a second press of its own.
    const int64_t later = start + 10 * keyHoldCycles;
    clickKeyboard(4, 34, keyPressed, false, later);
    clickKeyboard(4, 34, keyReleased, false, later + 1);
    // The first release is still waiting here, so this press must queue behind it. Writing it
    // straight to the matrix would merge both clicks into one long press.
    EXPECT_EQ(clickKeyboard(4, 34, keyPressed, false, later + 2).what, PictureClick::keyChanged);
    clickKeyboard(4, 34, keyReleased, false, later + 3);
    int downs = 0;
    // The first press already holds the key down, so starting from true keeps it out of the count;
    // only a rise after a release is counted.
    bool wasDown = true;
    // Steps of a quarter hold are fine enough to see the key up between the two presses, and six
    // holds leave time for the queue to run empty.
    for (int64_t t = later; t <= later + 6 * keyHoldCycles; t += keyHoldCycles / 4) {
        applyDueHostKeys(t);
        const bool down = keyMatrix[stopMatrix] == keyPressed;
        downs += down && !wasDown;
        wasDown = down;
    }
    EXPECT_EQ(downs, 1); // the second press, after the first one's release
    EXPECT_EQ(pressedCount(), 0);
}

// A release acts on the key under the pointer, not on the key last pressed, which is what lets a
// user lock MAJUSCULE down with the mouse.
TEST_F(KeyboardPicture, AKeyLetGoOutsideStaysDownUntilItIsClickedAgain) {
    clickKeyboard(30, 140, keyPressed, false, 0);
    EXPECT_EQ(clickKeyboard(250, 190, keyReleased, false, 0).what, PictureClick::nothing); // no key there
    EXPECT_EQ(clickKeyboard(-20, 900, keyReleased, false, 0).what, PictureClick::nothing); // off the window
    EXPECT_EQ(keyMatrix[majusculeMatrix], keyPressed);
    // The next click: its press changes nothing, its release lets the key up.
    EXPECT_EQ(clickKeyboard(30, 140, keyPressed, false, 0).what, PictureClick::nothing);
    EXPECT_EQ(clickKeyboard(30, 140, keyReleased, false, 0).what, PictureClick::keyChanged);
    // The clicks above all carry time 0, so the release is due by keyHoldCycles and the matrix
    // changes only in this call.
    applyDueHostKeys(keyHoldCycles);
    EXPECT_EQ(keyMatrix[majusculeMatrix], keyReleased);
}

// The fourth argument says whether the mapping window is open. When it is, a press on a key only
// reports the index to select, and the emulated machine must see no key at all.
TEST_F(KeyboardPicture, WithTheMappingWindowOpenAClickOnlySelectsTheKey) {
    const PictureClickResult down = clickKeyboard(30, 140, keyPressed, true, 0);
    EXPECT_EQ(down.what, PictureClick::selectKey);
    EXPECT_EQ(down.key, majuscule);
    EXPECT_EQ(clickKeyboard(30, 140, keyReleased, true, 0).what, PictureClick::nothing);
    EXPECT_EQ(pressedCount(), 0);
    // Outside the keys a press asks for the mapping window, a release for nothing.
    EXPECT_EQ(clickKeyboard(200, 10, keyPressed, false, 0).what, PictureClick::openMapping);
    EXPECT_EQ(clickKeyboard(200, 10, keyReleased, false, 0).what, PictureClick::nothing);
    EXPECT_EQ(clickKeyboard(200, 10, keyPressed, true, 0).what, PictureClick::openMapping);
}

// The badge covers x 472 to 499 and y 4 to 19, edges included; one pixel further out the press
// counts as outside the keys and asks for the mapping window.
TEST_F(KeyboardPicture, TheHelpBadgeIsWhereItIsDrawn) {
    const struct {
        int x, y;
        bool help;
    } points[] = {{472, 4, true},   {499, 19, true}, {485, 12, true}, {471, 10, false},
                  {500, 10, false}, {485, 3, false}, {485, 20, false}};
    for (const auto& p : points) {
        // Emptied for each point, since a press on the badge returns nothing, just as a press
        // without effect does; only the recorded box tells them apart.
        fakeHost.boxes.clear();
        EXPECT_EQ(clickKeyboard(p.x, p.y, keyPressed, false, 0).what,
                  p.help ? PictureClick::nothing : PictureClick::openMapping)
            << p.x << ", " << p.y;
        EXPECT_EQ(fakeHost.boxes.size(), p.help ? 1u : 0u) << p.x << ", " << p.y;
        clickKeyboard(p.x, p.y, keyReleased, false, 0);
    }
    clickKeyboard(480, 10, keyPressed, false, 0);
    ASSERT_FALSE(fakeHost.boxes.empty());
    EXPECT_EQ(fakeHost.boxes.back().caption, " VEXMIR - Thomson keyboard");
    EXPECT_EQ(fakeHost.boxes.back().text, "Release the mouse button outside the key to let it down.\n\n"
                                          "Click outside the keys to change the PC keyboard mapping.");
    EXPECT_EQ(fakeHost.boxes.back().icon, BoxIcon::information);
    const size_t shown = fakeHost.boxes.size();
    clickKeyboard(480, 10, keyReleased, false, 0);
    EXPECT_EQ(fakeHost.boxes.size(), shown); // a release shows nothing
}
