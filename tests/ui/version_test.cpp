/*
 * Checks that versionString turns a month-day-year date into YYYY.MM.DD, or an empty string when
 * the form is wrong, and that windowTitle embeds the version of the build.
 */
#include <gtest/gtest.h>

#include <regex>

#include "ui/version.h"

TEST(Version, BuildDateBecomesYearMonthDay) {
    const struct {
        const char* date;
        const char* version;
    } cases[] = {
        {"May  8 2015", "2015.05.08"}, {"Jan  1 2000", "2000.01.01"}, {"Dec 31 1999", "1999.12.31"},
        {"Oct 10 2024", "2024.10.10"}, {"Feb 29 2028", "2028.02.29"}, {"Sep  9 2009", "2009.09.09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(versionString(c.date), c.version) << c.date;
}

TEST(Version, TextOfAnotherFormGivesNoVersion) {
    // "May 8 2015" has 10 characters and "May 08 20155" has 12, while "May-08-2015" has the right
    // 11 but the wrong separators.
    for (const char* date : {"", "May 8 2015", "Mai  8 2015", "may  8 2015", "May  8 20x5", "May  x 2015",
                             "May 08 20155", "May-08-2015"})
        EXPECT_EQ(versionString(date), "") << date;
    EXPECT_EQ(versionString(nullptr), "");
}

TEST(Version, ThisBuildHasADatedVersionInTheTitle) {
    const std::string version = versionString();
    EXPECT_TRUE(
        std::regex_match(version, std::regex("20[0-9]{2}\\.(0[1-9]|1[0-2])\\.(0[1-9]|[12][0-9]|3[01])")))
        << version;
    EXPECT_EQ(windowTitle(), " VEXMIR " + version + " - Emulation du MO5 qwerty");
}
