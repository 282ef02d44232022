#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "persist/options.h"
#include "ui/code_page.h"
#include "ui/help_texts.h"
#include "ui/message_table.h"

namespace {

struct Section {
    std::string title;
    std::string body;
};

// Splits at line feeds and keeps empty lines: "a\n" gives "a" and "", and an empty text gives one
// empty line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The equality lets the empty piece after a final line feed through; the last step sets start
    // to size + 1, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Each separator closes a title line above it and opens a body that runs to the next title.
std::vector<Section> sectionsOf(const std::string& text) {
    const std::vector<std::string> lines = linesOf(text);
    std::vector<Section> sections;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] != '\\') continue;
        if (!sections.empty()) {
            // The title of this section ended the body of the previous one.
            std::string& body = sections.back().body;
            // The body was gathered up to this separator, so it ends with the title and its line
            // feed: for "Keys", 4 + 1 bytes go. Two separators need at least a title line between
            // them, or there is nothing to take off.
            body.resize(body.size() - lines[i - 1].size() - 1);
        }
        sections.push_back({i > 0 ? lines[i - 1] : std::string(), std::string()});
        for (size_t j = i + 1; j < lines.size() && (lines[j].empty() || lines[j][0] != '\\'); ++j)
            sections.back().body += lines[j] + '\n';
    }
    return sections;
}

// The text of a menu row without its dots and its shortcut: what the help names it.
std::string menuName(int row, int language) {
    // A missing mark gives npos, the largest value, so the smaller position is that of the first
    // mark present. "Debugger...     F9" is cut at 8 and gives "Debugger"; "Options" has neither
    // mark and stays whole.
    std::string text = messageText(row, language);
    const size_t end = std::min(text.find("..."), text.find("  "));
    if (end != std::string::npos) text.resize(end);
    return text;
}

// Counts the bytes that do not continue a character: "é" is C3 A9, and A9 & C0 is 80, so it counts
// once.
size_t characters(const std::string& utf8) {
    size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

} // namespace

TEST(HelpTexts, EachLanguageHasTheTwelveSectionsWithTheirFacts) {
    // What each section must tell, whatever the language.
    const std::vector<std::vector<std::string>> facts = {
        {"mo5.rom", "~/.local/share/vexmir/roms", "roms/", "cd90-351.rom", "vexmir.ini"},
        {"F7", "F8", "F9", "F11", "F12", "vexmir01.mrx", "vexmir01.bmp", "Ctrl+"},
        {"mo5qwerty.key", "MAJUSCULE", "BASIC", "CNT", "ACC", "STOP", "RAZ"},
        {"joysticks.key", "5 ", "/ ", "+ "},
        {".rom", ".k7", ".txt", ".fd", ".sap", ".mrx", "512", "--no-media", "vexmir-run"},
        {"100 ", "9999", "640x400", "999 %"},
        {"VEXMIR"},
        {"  80 K", "  160 K", "  320 K", "  640 K", "  960 K", "  1280 K", "5¼", "3½", ".sap"},
        {"CQ90-028", "400", "128"},
        {"SDVAN", "SDVANT"},
        {"CFVAN", "CFVANT"},
        {"vexmir-printer.txt"},
    };
    for (int language = 0; language < 3; ++language) {
        const std::vector<Section> sections = sectionsOf(helpText(language));
        ASSERT_EQ(sections.size(), size_t(helpSections)) << "language " << language;
        for (int s = 0; s < helpSections; ++s) {
            EXPECT_FALSE(sections[s].title.empty()) << "language " << language << " section " << s;
            for (const std::string& fact : facts[s])
                EXPECT_NE(sections[s].body.find(fact), std::string::npos)
                    << "language " << language << " section " << s << ": " << fact;
        }
        // The menus are named as the menu bar names them in that language.
        EXPECT_NE(sections[4].body.find(menuName(21, language)), std::string::npos) << language;
        for (int row : {20, 24, 25, 26, 300, 320}) // Options, and the Tools menu's items
            EXPECT_NE(sections[5].body.find(menuName(row, language)), std::string::npos)
                << language << ": " << menuName(row, language);
        EXPECT_NE(sections[6].body.find(menuName(28, language)), std::string::npos) << language;
        // The keyboard's two modes, by the names the options give them, and what they are for.
        for (int row : {362, 363}) {
            std::string mode = messageText(row, language);
            mode.resize(mode.find(" ("));
            EXPECT_NE(sections[2].body.find(mode + ","), std::string::npos) << language << ": " << mode;
        }
        EXPECT_NE(sections[6].body.find(menuName(29, language)), std::string::npos) << language;
    }
    EXPECT_STREQ(helpText(3), "");
}

TEST(HelpTexts, LinesAreShortAndInTheTextsOfTheProgram) {
    for (int language = 0; language < 3; ++language) {
        const std::string text = helpText(language);
        ASSERT_TRUE(isValidUtf8(text));
        // A character the code page lacks would come back as a question mark and make the texts
        // differ.
        EXPECT_EQ(cp1252ToUtf8(utf8ToCp1252(text)), text) << language;
        for (const std::string& line : linesOf(text))
            EXPECT_LE(characters(line), 85u) << "language " << language << ": " << line;
        EXPECT_EQ(text.find("Windows"), std::string::npos) << language;
    }
}

TEST(HelpTexts, ListLinesAreIndentedSeparatorsBecomeRulesAndLongLinesAreCut) {
    // 1018 letters then an e with an acute accent (two bytes), which does not fit in 1019.
    const std::string longLine = std::string(1018, 'a') + "\u00e9tc";
    // The accented letter would take bytes 1019 and 1020, so it is dropped whole and 1018 letters
    // stay. The plain line of 1500 is cut at exactly 1019, to which the indent adds 4.
    const std::vector<std::string> items = helpListLines("Title\n\\ignored\n" + longLine + "\n\nend");
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0], "    Title");
    EXPECT_EQ(items[1], "    " + std::string(126, '-'));
    EXPECT_EQ(items[2], "    " + std::string(1018, 'a'));
    EXPECT_EQ(items[3], "    ");
    EXPECT_EQ(items[4], "    end");
    EXPECT_EQ(helpListLines("x\n" + std::string(1500, 'b'))[1].size(), 4u + 1019u);
}
