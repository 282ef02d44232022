// Keyboard simulation through the runner: text typed into the built-in firmware's line editor, from the
// command line and from a file, read back from the screen.

#include <algorithm>
#include <string>
#include <vector>

#include "firmware_fixture.h"

namespace {

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST_F(FirmwareRunTest, TypedTextIsEditedAndRunAsIfTypedOnTheKeyboard) {
    ASSERT_EQ(run(glyphAtlasSteps("atlas.bmp")), 0) << said;
    const GlyphAtlas atlas = glyphAtlas(readShot("atlas.bmp"));
    // Lines ended by a line feed alone, as files are on this host, and by a carriage return and a line feed.
    writeText(pathOf("lines.txt"), "CLS\nTyped from a file\r\n");
    ASSERT_EQ(run({"--option", "screenshotFormat=1", "--frames", "30", "--type",
                   "HELP\\nPrint this: (\xC3\xA9)\\n", "--frames", "5", "--screenshot", "typed.bmp",
                   "--type-file", "lines.txt", "--frames", "5", "--screenshot", "file.bmp"}),
              0)
        << said;
    const std::vector<std::string> typed = screenLines(readShot("typed.bmp"), atlas);
    EXPECT_TRUE(hasLine(typed, "> HELP")) << typed[15];
    EXPECT_TRUE(hasLine(typed, "Commands, in either case:"));
    // The accent sequence reaches the editor, which keeps the letter.
    EXPECT_TRUE(hasLine(typed, "> Print this: (e)"));
    const std::vector<std::string> file = screenLines(readShot("file.bmp"), atlas);
    EXPECT_EQ(file[0], "> Typed from a file");
}
