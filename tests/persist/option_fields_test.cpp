/*
 * Checks that the option table and the Options record agree, so that a setting is found by name or
 * by member and held to its range. One test walks the table against a freshly built record, and
 * another tries values just inside and just outside ranges, looked up by name. The last one works
 * on the global options, which the calls under test change in place.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "persist/option_fields.h"
#include "persist/options.h"

namespace {

TEST(OptionFields, EveryFieldHasOneRowWhoseDefaultIsTheRecordsAndLiesInItsRange) {
    // Comparing sizes works while Options holds nothing but int32_t members: one added without a
    // row makes the record four bytes larger than the table accounts for.
    EXPECT_EQ(size_t(optionFieldCount) * sizeof(int32_t), sizeof(Options)) << "a field of Options has no row";
    const Options defaults{};
    std::set<std::string> names;
    for (int i = 0; i < optionFieldCount; ++i) {
        const OptionField& row = optionFields[i];
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(findOptionField(row.name), &row);
        // The member must lead back to this very row; if two rows named the same member, one of
        // them would fail here.
        EXPECT_EQ(optionFieldOf(row.field), &row);
        EXPECT_EQ(defaults.*row.field, row.defaultValue) << row.name;
        EXPECT_TRUE(optionInRange(row, row.defaultValue)) << row.name;
    }
    EXPECT_EQ(findOptionField("joystick"), nullptr);
    EXPECT_EQ(findOptionField(""), nullptr);
}

TEST(OptionFields, RangesAtTheirBounds) {
    struct Case {
        const char* name;
        int64_t below, lowest, highest, above;
    } cases[] = {
        {"language", -1, 0, 2, 3},
        {"model", -1, 0, 26, 27},
        {"family", -1, 0, 0, 1},
        {"controller", -1, 0, 6, 7},
        {"memoryExpansion", -1, 0, 15, 16},
        {"processorKHz", 99, 100, 9999, 10000},
        {"numericKeypad", -1, 0, 3, 4},
        {"soundVolume", -1, 0, 4, 5},
        {"gamma", -1, 0, 4, 5},
        {"zoomWidth", 0, 1, 999, 1000},
        {"zoomHeight", 0, 1, 999, 1000},
        {"screenshotFormat", -1, 0, 3, 4},
        {"joysticks", -1, 0, 1, 2},
        {"cfvantInterface", -1, 0, 1, 2},
        {"keyboardMode", -1, 0, 1, 2},
        {"keepAspectFullScreen", -1, 0, 1, 2},
    };
    for (const Case& c : cases) {
        const OptionField* row = findOptionField(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        EXPECT_FALSE(optionInRange(*row, c.below)) << c.name;
        EXPECT_TRUE(optionInRange(*row, c.lowest)) << c.name;
        EXPECT_TRUE(optionInRange(*row, c.highest)) << c.name;
        EXPECT_FALSE(optionInRange(*row, c.above)) << c.name;
    }
}

TEST(OptionFields, DefaultsAreRestoredAndTheModelForced) {
    options.language = 2;
    options.zoomWidth = 5;
    options.model = 9;
    options.family = 1;
    setOptionDefaults();
    EXPECT_EQ(options.language, 0);
    EXPECT_EQ(options.zoomWidth, 100);
    // Set again after the defaults, to values other than the expected 3 and 0, so that a pass
    // shows forceMachineModel wrote both.
    options.model = 9;
    options.family = 1;
    forceMachineModel();
    EXPECT_EQ(options.model, 3);
    EXPECT_EQ(options.family, 0);
}

} // namespace
