/*
 * Checks the table of interface texts, which is looked up by row and by language: 0 is French, 1
 * English and 2 Italian. Two literal lists pin the exact wording of the English rows and of some
 * French and Italian ones. Loops over the whole table then check what must hold whatever the
 * wording: which rows are unused, that translations keep the layout of the English text, and that
 * code page 1252 can hold every character. The last tests look rows up through msg, which takes
 * its language from the global options, and try lookups outside the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "persist/options.h"
#include "ui/code_page.h"
#include "ui/message_table.h"

namespace {

// The row number is stored with the text because the list has gaps: it goes from 1 to 5 and from 8
// to 10, so a position in the array is not a row number.
struct EnglishRow {
    int row;
    const char* text;
};

// Every used row's English text, character for character.
// clang-format off
const EnglishRow englishRows[] = {
    {0, " VEXMIR %s - Emulator of all Thomson 8 bit computers"},
    {1, "VEXMIR - Version %s"},
    {5, "License"},
    {7, " VEXMIR Help"},
    {8, " About VEXMIR"},
    {10, "&File"},
    {11, "Removable media..."},
    {12, "Save screenshot...     F12"},
    {13, "Save snapshot...        F11"},
    {14, "Restore snapshot...   F8"},
    {15, "Simulate keyboard..."},
    {16, "Processor pause        Pause"},
    {17, "Reset program           Esc"},
    {18, "Hard reset                  Scroll Lock"},
    {19, "Exit"},
    {20, "Options"},
    {21, "Removable media"},
    {22, "Other options..."},
    {23, "Tools"},
    {24, "Keyboard..."},
    {25, "Joysticks..."},
    {26, "Debugger...     F9"},
    {27, "&Help"},
    {28, "VEXMIR help..."},
    {29, "About VEXMIR..."},
    {39, "ROM does not match"},
    {40, " VEXMIR debugger"},
    {41, "6809 registers (boxes are editable)"},
    {42, "Modify"},
    {43, "Restore"},
    {45, "Hardware registers"},
    {46, "Disassembly at PC address"},
    {47, "Execution"},
    {48, "Stop"},
    {49, "Exec"},
    {50, "Break type :"},
    {51, "At"},
    {52, "Go"},
    {53, "Next step"},
    {54, "Step over"},
    {55, "Disassembly - Hexadecimal dump - Ram modification"},
    {56, "Address"},
    {57, "Value"},
    {58, "Refresh"},
    {59, "Modify"},
    {60, "In every listboxes : double-clic to copy selected data to clipboard"},
    {62, "Video"},
    {63, "Current line"},
    {64, "Current column"},
    {65, " Page"},
    {66, "Memory page switches"},
    {67, "System rom"},
    {68, "Internal rom"},
    {69, "Ram bank"},
    {70, "Video ram"},
    {71, "Cartridge rom"},
    {72, "Controller rom"},
    {73, "Binary file"},
    {74, "Addresses"},
    {75, "Color and sound tuning"},
    {76, "Gamma adjustment"},
    {77, "Sound volume"},
    {80, " - PC keyboard mapping"},
    {81, "To change the PC keyboard map :"},
    {82, "Click a box, then press the corresponding PC key"},
    {84, " VEXMIR - joysticks emulation"},
    {85, "Joystick #1"},
    {86, "Up"},
    {87, "Left"},
    {88, "Right"},
    {89, "Down"},
    {90, "Joystick #0"},
    {91, "Restore default mapping"},
    {92, "Cancel"},
    {93, "Fire"},
    {94, "Keyboard"},
    {95, "not emulated"},
    {96, "unknown key text"},
    {97, "This %03x PC key is already in use. If you click OK, the key\nwith scancode &H%02x will not be emulated any longer."},
    {98, "Thomson key"},
    {99, "PC key"},
    {100, " VEXMIR - Warning"},
    {101, " VEXMIR - Fatal error"},
    {102, " VEXMIR - Acknowlegment"},
    {103, "Copy to clipboard"},
    {104, "Including right column ?"},
    {105, "Illegal 6809 operation code\nProcessor paused"},
    {106, "Reboot needed - Do you want to continue ?"},
    {107, "In case of repetitive warning,\nreset emulated computer or modify\noptions settings before clicking OK"},
    {108, "Clipboard access error"},
    {110, "Window registration failed"},
    {111, "Window creation failed"},
    {112, "CreateDIBSection failed"},
    {114, "Cartridge file open error"},
    {115, "Cartridge not compatible with the emulated computer"},
    {116, "Disk controller not selected"},
    {117, ".fd file open error\n(not accessible or read-only)"},
    {118, ".fd file read error"},
    {119, "Sector access error"},
    {120, "End of tape. Please rewind."},
    {121, "K7 file open error\n(not found or read-only flag set)"},
    {122, "K7 file read error"},
    {123, "Tape device not selected"},
    {124, "K7 file not opened"},
    {125, "K7 is write protected"},
    {126, "K7 file write error"},
    {127, "Tape unit is empty"},
    {128, ".sd file open error\n(not accessible or read-only)"},
    {129, ".cf file open error\n(not accessible or read-only)"},
    {130, "OK to format disk unit ?"},
    {132, "New screenshot saved"},
    {133, "Maximum screenshot number is 99"},
    {134, "Screenshot error"},
    {135, "New snapshot saved"},
    {136, "Maximum snapshot number is 99"},
    {137, "Snapshot error"},
    {138, "Snapshot loaded"},
    {140, " VEXMIR tape unit"},
    {141, "Read only"},
    {142, "Load .k7"},
    {143, "Unload .k7"},
    {150, " VEXMIR settings"},
    {151, "Language"},
    {152, "French"},
    {153, "English"},
    {154, "Italian"},
    {155, "German"},
    {156, "Spanish"},
    {157, "Memory expansion"},
    {158, "Write protection"},
    {159, "disk"},
    {160, "tape"},
    {161, "Controller"},
    {162, "None"},
    {163, "CQ90-028"},
    {164, "CD90-015"},
    {165, "CD90-640"},
    {166, "CD90-351"},
    {167, "KT62-470"},
    {168, "KT62-471"},
    {169, "Devices"},
    {170, "Speaker"},
    {171, "Joystick"},
    {172, "Lightpen"},
    {173, "Mouse"},
    {174, "Tape unit"},
    {175, "Synthesizer"},
    {176, "Screenshot"},
    {177, "add the"},
    {178, "border"},
    {179, ""},
    {180, "Memory card"},
    {181, "Zoom factor"},
    {182, " Width"},
    {183, "% of 672 pixels"},
    {184, " Height"},
    {185, "% of 432 pixels"},
    {186, "6809 processor"},
    {187, "Stop on invalid operation code"},
    {188, "PC numeric keyboard"},
    {189, "Emulates Thomson joysticks"},
    {190, "Emulates numeric keypad"},
    {191, "Computer"},
    {192, "German MO5E"},
    {193, "Italian PC128"},
    {194, "German TO7"},
    {195, "German/Arab TO7/70"},
    {196, "German TO9"},
    {197, "Restore default"},
    {198, "Cancel"},
    {199, "Apply"},
    {200, " VEXMIR removable media"},
    {201, "Load"},
    {202, "Unload"},
    {203, "Image files"},
    {204, "Cartridge (.rom)"},
    {205, "Tape (.k7) - Check the box to enable writing."},
    {206, "Disks (.fd, .qd, .sap) - Check the box to enable writing."},
    {207, "SD card file (.sd)"},
    {208, "CF card file (.cf)"},
    {209, "Devices"},
    {210, "Tape device"},
    {211, "Disk drives"},
    {212, "SDVANT interface"},
    {213, "SDVAN interface"},
    {214, "CFVANT interface"},
    {215, "CFVAN interface"},
    {217, "Disk drive not connected"},
    {218, "No tape"},
    {219, "Empty or incompatible tape"},
    {220, " VEXMIR keyboard simulation"},
    {221, "Text file to send"},
    {222, "Browse..."},
    {223, "Two keyboard simulation ways are available :\n- Copy some text to the clipboard and click 'Simulate with the clipboard'.\n- Select a text file in the box above and click 'Simulate with the text file'."},
    {224, "Refresh display after every keystroke"},
    {225, "After every new line (faster)"},
    {226, "Select a text file."},
    {227, "Quit"},
    {228, "Simulate with the clipboard"},
    {229, "Simulate with the text file"},
    {231, " VEXMIR - Joysticks"},
    {233, " VEXMIR - Thomson keyboard"},
    {234, "Release the mouse button outside the key to let it down.\n\nClick outside the keys to change the PC keyboard mapping."},
};
// clang-format on

struct TranslatedRow {
    // There is no English column, since the English text of each of these rows is already in
    // englishRows.
    int row;
    const char* french;
    const char* italian;
};

// The French and Italian texts that are given rather than translated by us.
// clang-format off
const TranslatedRow givenTranslations[] = {
    {0, " VEXMIR %s - Emulateur de tous les ordinateurs 8 bits Thomson", " VEXMIR %s - Emulatore di tutti i computer 8 bit Thomson"},
    {10, "&Fichier", "&File"},
    {12, "Copier l' écran...          F12", "Salva screenshot...             F12"},
    {13, "Sauver état actuel...    F11", "Salva snapshot attuale...   F11"},
    {14, "Restaurer état...           F8", "Ripristina snapshot...         F8"},
    {15, "Simuler le clavier...", "Simulare la tastiera..."},
    {16, "Pause processeur       Pause", "Pausa del processore         Pause"},
    {17, "Initialisation prog.      Echap", "Reset del programma        Esc"},
    {18, "Démarrage à froid      Arrêt Défil", "Reset hardware                   Bloc Scorr"},
    {19, "Quitter", "Esci"},
    {20, "Options", "Opzioni"},
    {21, "Supports amovibles", "Supporti rimovibili"},
    {23, "Outils", "Strumenti"},
    {24, "Clavier...", "Tastiera..."},
    {25, "Manettes...", "Joysticks..."},
    {26, "Mise au point...     F9", "Debugger...            F9"},
    {27, "&Aide", "&Aiuto"},
    {28, "Aide de VEXMIR...", "Aiuto su VEXMIR..."},
    {29, "A propos de VEXMIR...", "A proposito di VEXMIR..."},
    {100, " VEXMIR - Anomalie", " VEXMIR - Attenzione"},
    {101, " VEXMIR - Erreur fatale", " VEXMIR - Errore fatale"},
    {102, " VEXMIR - Confirmation", " VEXMIR - Conferma"},
    {105, "Code operation 6809 invalide\nLe processeur est mis en pause", "Codice operazione 6809 illegale\nProcessore in pausa"},
    {106, "Redémarrage nécessaire - Voulez-vous continuer ?", "Riavvio richiesto - Continuare ?"},
    {107, "Si l'anomalie persiste, réinititialisez\nl'ordinateur émulé ou modifiez les\noptions avant de cliquer sur OK", "Nel caso l'errore persistesse,\nriavviare l'emulatore o modificare\nle opzioni prima di premere OK"},
    {1, "VEXMIR - Version %s", "VEXMIR - Versione %s"},
};
// clang-format on

bool unusedRow(int row) {
    // The rows listed here must hold "?", so giving one of them a text means taking it off this
    // list. Rows from firstOwnRow on are judged by their English text instead: if that is "?", the
    // French and Italian must be "?" too, and otherwise both must have a text.
    static const std::vector<int> unused = {9,   30,  31,  32,  33,  34,  35,  36,  37,  38,  44,
                                            61,  78,  79,  109, 113, 131, 139, 144, 145, 146, 147,
                                            148, 149, 216, 230, 232, 235, 236, 237, 238, 239};
    for (int r : unused)
        if (r == row) return true;
    // Our own rows not taken yet.
    return row >= firstOwnRow && std::string(messageText(row, 1)) == "?";
}

// The printf conversions the table uses, in order of appearance.
std::vector<std::string> placeholders(const std::string& text) {
    // Matches a percent sign, optional digits and one of s, i, d or x, so row 97 gives "%03x" and
    // "%02x". The percent sign in "% of 672 pixels" is followed by a blank and does not count. The
    // pattern is static because building a regex is slow and this runs for every row.
    static const std::regex conversion("%[0-9]*[sidx]");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), conversion); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    return found;
}

// Counts spaces at the start only: " VEXMIR Help" gives 1. A text that is empty or all spaces has
// no other character to find, so its whole length is returned, which is 0 for row 179.
size_t leadingBlanks(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos ? text.size() : text.find_first_not_of(' ');
}

// Counts the separators and not the lines, so the two lines of row 105 give 1.
long lineFeeds(const std::string& text) {
    return std::count(text.begin(), text.end(), '\n');
}

class MessageTable : public ::testing::Test {
  protected:
    // Two of the tests change options.language, which is global, so each test starts again from
    // default options.
    void SetUp() override { options = Options{}; }
};

} // namespace

TEST_F(MessageTable, EveryEnglishRowReadsExactlyAsGiven) {
    // Catches a row dropped from the list, which the loop below would not notice. Adding a row to
    // the list means raising this number.
    ASSERT_EQ(std::size(englishRows), 203u); // every used row but 2, 3, 4, 6 and 83, which are ours
    for (const EnglishRow& row : englishRows)
        EXPECT_STREQ(messageText(row.row, 1), row.text) << "row " << row.row;
}

TEST_F(MessageTable, GivenFrenchAndItalianTextsAreKept) {
    // A translation that is not listed is not compared word for word here, but the tests below
    // still hold it to the placeholders, leading blanks and line feeds of its English row.
    for (const TranslatedRow& row : givenTranslations) {
        EXPECT_STREQ(messageText(row.row, 0), row.french) << "row " << row.row;
        EXPECT_STREQ(messageText(row.row, 2), row.italian) << "row " << row.row;
    }
}

TEST_F(MessageTable, UnusedRowsHoldAQuestionMarkAndTheOthersText) {
    for (int row = 0; row < messageRows; ++row) {
        for (int language = 0; language < languageCount; ++language) {
            const std::string text = messageText(row, language);
            // This row comes first because its text is empty in each language, which the last
            // branch would reject. Elsewhere an empty text is an error, and it is also what a
            // lookup out of range returns.
            if (row == 179)
                EXPECT_EQ(text, "") << "row 179";
            else if (unusedRow(row))
                EXPECT_EQ(text, "?") << "row " << row;
            else
                EXPECT_TRUE(text != "" && text != "?") << "row " << row << " language " << language;
        }
    }
}

TEST_F(MessageTable, TranslationsKeepPlaceholdersLeadingBlanksAndLineFeeds) {
    for (int row = 0; row < messageRows; ++row) {
        const std::string english = messageText(row, 1);
        // English is the reference, so only the two others are compared with it. The list is
        // written out, so a further language has to be added here by hand.
        for (int language : {0, 2}) {
            const std::string text = messageText(row, language);
            // The order counts as well as the number, because printf takes its arguments by
            // position. A translation of row 97 with "%02x" before "%03x" would show the two
            // values in each other's place.
            EXPECT_EQ(placeholders(text), placeholders(english)) << "row " << row << " language " << language;
            // Only the start of the text is compared. Blanks further on may differ, as those
            // before "F12" in row 12 do from one language to another.
            EXPECT_EQ(leadingBlanks(text), leadingBlanks(english))
                << "row " << row << " language " << language;
            // Line breaks may fall between other words but not differ in number: row 107 has two
            // in each language.
            EXPECT_EQ(lineFeeds(text), lineFeeds(english)) << "row " << row << " language " << language;
        }
    }
}

TEST_F(MessageTable, EveryTextIsUtf8ThatCodePage1252CanHold) {
    for (int row = 0; row < messageRows; ++row) {
        for (int language = 0; language < languageCount; ++language) {
            const std::string text = messageText(row, language);
            // Stops the test at malformed text, since the conversion below means something only
            // for valid UTF-8.
            ASSERT_TRUE(isValidUtf8(text)) << "row " << row;
            // A character that code page 1252 lacks has no byte to stand for it, so it cannot come
            // back the same. An "é" becomes one byte and returns as its two UTF-8 bytes.
            EXPECT_EQ(cp1252ToUtf8(utf8ToCp1252(text)), text) << "row " << row << " language " << language;
        }
    }
}

TEST_F(MessageTable, OurOwnRowsHaveTheirShape) {
    for (int language = 0; language < languageCount; ++language) {
        // These long texts are checked for a few facts and their layout, so their wording can
        // change without touching the test.
        const std::string page = messageText(3, language);
        EXPECT_NE(page.find("README.md"), std::string::npos) << language;
        EXPECT_EQ(lineFeeds(messageText(4, language)), 1) << "credits in two lines, language " << language;
        EXPECT_NE(std::string(messageText(4, language)).find("VEXMIR"), std::string::npos);
        const std::string licence = messageText(6, language);
        // Four paragraphs have three gaps of two line feeds each, 3 x 2 = 6. The next check
        // forbids three in a row, so that the six cannot come from two gaps of three.
        EXPECT_EQ(lineFeeds(licence), 6) << "four paragraphs, language " << language;
        EXPECT_EQ(licence.find("\n\n\n"), std::string::npos);
        // The sizes are in bytes, so an accented letter counts as two. Both bounds are exclusive.
        EXPECT_GT(licence.size(), 950u);
        EXPECT_LT(licence.size(), 1400u);
    }
}

// The rows that spoke of another platform say what is true of this program here.
TEST_F(MessageTable, NoTextSpeaksOfAnotherPlatform) {
    for (int row = 0; row < messageRows; ++row)
        for (int language = 0; language < languageCount; ++language)
            EXPECT_EQ(std::string(messageText(row, language)).find("Windows"), std::string::npos)
                << "row " << row << " language " << language;
    // Indexed by language, so it needs an entry for each one up to languageCount, or the loop
    // below reads past its end.
    const char* purpose[] = {"Emulateur du Thomson MO5 pour Linux.", "Emulator of the Thomson MO5 for Linux.",
                             "Emulatore del Thomson MO5 per Linux."};
    for (int language = 0; language < languageCount; ++language) {
        EXPECT_STREQ(messageText(2, language), purpose[language]);
        EXPECT_NE(std::string(messageText(83, language)).find("vexmir"), std::string::npos);
    }
}

// The LICENSE file installed with the program is the About box's licence, in the three languages,
// its paragraphs wrapped into lines.
TEST_F(MessageTable, TheLicenceFileSaysWhatTheAboutBoxSays) {
    // VEXMIR_SOURCE_DIR has to be a string literal, because it is joined to "/LICENSE" at compile
    // time.
    std::FILE* file = std::fopen(VEXMIR_SOURCE_DIR "/LICENSE", "rb");
    // The reads below need an open file, so the test ends here without one.
    ASSERT_NE(file, nullptr);
    std::string text;
    char buffer[4096];
    // Only the n bytes just read are appended, as the last block may not fill the buffer. A count
    // of 0 ends the loop.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    // Lines joined into paragraphs again.
    std::string joined;
    // Turns a line feed into a blank only when it stands alone between two lines. "a\nb\n\nc\n"
    // becomes "a b\n\nc\n": the blank line between paragraphs and the final line feed stay. The
    // checks on i come before the neighbouring characters are read, which keeps both indexes in
    // range.
    for (size_t i = 0; i < text.size(); ++i) {
        const bool wrapped =
            text[i] == '\n' && i + 1 < text.size() && text[i + 1] != '\n' && (i == 0 || text[i - 1] != '\n');
        // The decision looks at text and not at joined, so replacements already made do not affect
        // it.
        joined += wrapped ? ' ' : text[i];
    }
    for (int language = 0; language < languageCount; ++language) {
        const std::string licence = messageText(6, language);
        size_t start = 0;
        while (start < licence.size()) {
            size_t end = licence.find("\n\n", start);
            // The last paragraph has no blank line after it and runs to the end of the text.
            if (end == std::string::npos) end = licence.size();
            const std::string paragraph = licence.substr(start, end - start);
            // The line feeds on both sides require a whole paragraph, so one that is only the
            // beginning of a longer one does not match. They also mean that the file must have
            // something before its first licence paragraph and a line feed after its last.
            EXPECT_NE(joined.find("\n" + paragraph + "\n"), std::string::npos)
                << language << ": " << paragraph;
            // Skips the two line feeds of the gap. After the last paragraph this is past the end
            // of the text, which stops the loop.
            start = end + 2;
        }
    }
}

TEST_F(MessageTable, MsgFollowsTheCurrentLanguage) {
    // Row 100 suits this test because its three texts all differ; in row 1 the French and the
    // English are the same, so a mix-up of those two would not show.
    const char* expected[] = {" VEXMIR - Anomalie", " VEXMIR - Warning", " VEXMIR - Attenzione"};
    for (int language = 0; language < languageCount; ++language) {
        // msg has no language parameter, so the new value must already apply to the very next
        // call.
        options.language = language;
        EXPECT_STREQ(msg(100), expected[language]);
    }
}

TEST_F(MessageTable, RowOneFormatsTheVersion) {
    const char* expected[] = {"VEXMIR - Version 2015.05.08", "VEXMIR - Version 2015.05.08",
                              "VEXMIR - Versione 2015.05.08"};
    for (int language = 0; language < languageCount; ++language) {
        options.language = language;
        // The longest result expected is the Italian one, with 28 characters and the terminating
        // zero, well within 80.
        char text[80];
        // The text from the table is itself the format, so it must hold a single %s to match the
        // one argument.
        std::snprintf(text, sizeof text, msg(1), "2015.05.08");
        EXPECT_STREQ(text, expected[language]);
    }
}

TEST_F(MessageTable, OutOfRangeLookupsGiveTheEmptyText) {
    // Valid rows run from 0 to messageRows - 1, so these try the first value outside at either
    // end. The result must be an empty string and not a null pointer, which EXPECT_STREQ would
    // tell apart.
    EXPECT_STREQ(messageText(-1, 1), "");
    EXPECT_STREQ(messageText(messageRows, 1), "");
    // Language 3 is the first one past Italian. It is written as a number, so a fourth language
    // would make this a valid lookup and the line would have to change.
    EXPECT_STREQ(messageText(0, 3), "");
}
