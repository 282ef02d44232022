// The conditions of breakpoints: what the parser takes and how it reads it back, what it refuses and
// the message it gives, and what holds on the processor and memory as they are.

#include <gtest/gtest.h>

#include <string>

#include "cpu/cpu6809.h"
#include "cpu/memory_map.h"
#include "machine/memory.h"
#include "tests/support/fake_host.h"
#include "tests/support/machine_state.h"
#include "ui/break_condition.h"
#include "ui/symbols.h"

namespace {

// Language index handed to conditionMessage; the refusal test also asks for 0 and 2 to check the
// other wordings.
constexpr int english = 1;

// Every test starts from a reset machine with the address decoder installed and three known
// symbols.
class BreakCondition : public ::testing::Test {
  protected:
    void SetUp() override {
        installFakeHost();
        resetMachineState();
        installAddressDecoder();
        // Loaded after the reset, which empties the symbol table. Each name has its use: COUNTER
        // is an address in memory, LIMIT is 300 ($012C) and so fits a word but not a byte, and
        // BEEF could also be read as a hexadecimal number.
        symbols.symbols = symbolsOfText("COUNTER = $2010\nLIMIT EQU 300\nBEEF = $4000\n");
    }
};

TEST_F(BreakCondition, GoodConditionsAreReadBackInOneForm) {
    // The expected text shows the normal form: one blank around the operator and values in
    // hexadecimal, two digits for a byte operand and four for a word. Bare digits are decimal as a
    // value but hexadecimal between brackets, so "> 10" becomes $0A while [2000] stays $2000.
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"A == $41", "A == $41"},
        {"a==$41", "A == $41"}, // any case, no blanks needed
        {"  B != 0x7f  ", "B != $7F"},
        {"X >= $3000", "X >= $3000"},
        {"[$2000] > 10", "[$2000] > $0A"},              // a decimal value
        {"[2000] < %101", "[$2000] < $05"},             // hexadecimal address, binary value
        {"[$2000].w <= 1000", "[$2000].w <= $03E8"},    // a word of memory
        {"[$2000].B = 'A'", "[$2000] == $41"},          // "=" is "==", a character
        {"[COUNTER] > 9", "[$2010] > $09"},             // a name between the brackets
        {"[counter].w == LIMIT", "[$2010].w == $012C"}, // names in any case, as values too
        {"D == $FFFF", "D == $FFFF"},
        {"PC == BEEF", "PC == $4000"}, // a name wins over the hexadecimal it spells
        {"S<$2F00", "S < $2F00"},
        {"DP == $20", "DP == $20"},
        {"CC > 0", "CC > $00"},
        {"U==$0000", "U == $0000"},
        {"Y != 65535", "Y != $FFFF"},
    };
    for (const auto& c : cases) {
        Condition condition;
        ConditionError error;
        ASSERT_TRUE(parseCondition(c.text, condition, error))
            << c.text << ": " << conditionMessage(error, english);
        EXPECT_EQ(conditionText(condition), c.read) << c.text;
        // What is written back reads as itself.
        Condition again;
        // Parsing the normal form again guards against output that the parser would refuse or read
        // differently.
        ASSERT_TRUE(parseCondition(conditionText(condition), again, error)) << c.read;
        EXPECT_EQ(conditionText(again), c.read);
    }
    Condition named;
    ConditionError error;
    ASSERT_TRUE(parseCondition("[COUNTER].w > 1", named, error));
    // With the second argument true the symbol's name is kept in place of $2010. The value still
    // takes the operand's width, so 1 is written $0001 for a word.
    EXPECT_EQ(conditionText(named, true), "[COUNTER].w > $0001");
}

TEST_F(BreakCondition, BadConditionsSayWhatIsWrongAndWhere) {
    // The quoted part is the piece at fault as the user typed it: an unclosed bracket quotes the
    // text from the bracket on, a missing value quotes the whole condition, and a value too large
    // is quoted by name or in its own notation. The last case exceeds 64 bits, so it catches a
    // number that wraps round while being read and then seems to fit.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "\"\": expected a register (A, B, D, X, Y, U, S, PC, DP, CC) or memory such as [$2000]"},
        {"Q == 1", "\"Q\": expected a register (A, B, D, X, Y, U, S, PC, DP, CC) or memory such as [$2000]"},
        {"AB == 1",
         "\"AB\": expected a register (A, B, D, X, Y, U, S, PC, DP, CC) or memory such as [$2000]"},
        {"[$2000 > 1",
         "\"[$2000 > 1\": expected a register (A, B, D, X, Y, U, S, PC, DP, CC) or memory such as [$2000]"},
        {"[$12345] > 1",
         "\"[$12345]\": expected a register (A, B, D, X, Y, U, S, PC, DP, CC) or memory such as [$2000]"},
        {"[NOWHERE] > 1",
         "\"NOWHERE\" is no known name: load the symbols first, or give the address in hexadecimal"},
        {"A", "\"A\": expected a comparison: ==, !=, <, <=, >, >="},
        {"A => 1", "\"> 1\": expected a value such as $41, 65, 'A' or a name"}, // "=" then "> 1"
        {"A ~ 1", "\"~ 1\": expected a comparison: ==, !=, <, <=, >, >="},
        {"A ==", "\"A ==\": expected a value such as $41, 65, 'A' or a name"},
        {"A == $4G", "\"$4G\": expected a value such as $41, 65, 'A' or a name"},
        {"A == $41 B", "\"$41 B\": expected a value such as $41, 65, 'A' or a name"},
        {"A == -1", "\"-1\": expected a value such as $41, 65, 'A' or a name"},
        {"A == %102", "\"%102\": expected a value such as $41, 65, 'A' or a name"},
        {"A == MISSING",
         "\"MISSING\" is no known name: load the symbols first, or give the address in hexadecimal"},
        {"A == $100", "\"$100\" does not fit in A"},
        {"[$2000] == 256", "\"256\" does not fit in [$2000]"},
        {"A == LIMIT", "\"LIMIT\" does not fit in A"},
        {"X == $10000", "\"$10000\" does not fit in X"},
        {"[$2000].w == 99999999999999999999", "\"99999999999999999999\" does not fit in [$2000].w"},
    };
    for (const auto& c : cases) {
        Condition condition;
        // A marker that no case would produce: if it changes, the parser wrote to the caller's
        // condition before it had accepted the whole text.
        condition.value = 77;
        ConditionError error;
        EXPECT_FALSE(parseCondition(c.text, condition, error)) << c.text;
        EXPECT_EQ(conditionMessage(error, english), c.message) << c.text;
        EXPECT_EQ(condition.value, 77) << c.text; // left as it was
    }
    // The same fault in the other languages, with the same part of the text.
    Condition condition;
    ConditionError error;
    ASSERT_FALSE(parseCondition("A == $100", condition, error));
    // Only the wording and the quotation marks follow the language; the quoted text and the
    // operand stay the same.
    EXPECT_EQ(conditionMessage(error, 0), "« $100 » ne tient pas dans A");
    EXPECT_EQ(conditionMessage(error, 2), "\"$100\" non entra in A");
}

TEST_F(BreakCondition, ConditionsCompareUnsignedOnTheMachineAsItIs) {
    // A and B together make D, high byte first: $41 and $80 give $4180.
    cpu.A = 0x41;
    cpu.B = 0x80;
    cpu.X = 0x3000;
    cpu.CC = 0x04;
    // Words are read high byte first, so $12 here and $34 at the next address make $1234.
    writeByte(0x2010, 0x12);
    writeByte(0x2011, 0x34);
    // Low byte of the word that starts at $FFFF: its second address wraps to $0000, giving $12
    // then $56, or $1256.
    writeByte(0x0000, 0x56);
    // Raised just for the write to $FFFF, which lies in ROM space, and lowered again before the
    // conditions are evaluated.
    romWriteEnable = 1;
    writeByte(0xFFFF, 0x12);
    romWriteEnable = 0;
    // X is tested at $3000 and on both sides of it, so that a strict comparison mistaken for an
    // inclusive one shows up.
    const struct {
        const char* text;
        bool holds;
    } cases[] = {
        {"A == $41", true},
        {"A != $41", false},
        {"B > $7F", true}, // unsigned: $80 is above $7F
        {"D == $4180", true},
        {"X >= $3000", true},
        {"X > $3000", false},
        {"X < $3001", true},
        {"X <= $2FFF", false},
        {"[COUNTER] == $12", true},
        {"[$2011] == $34", true},
        {"[COUNTER].w == $1234", true},
        {"[$FFFF].w == $1256", true}, // the word goes round
        {"CC == 4", true},
    };
    for (const auto& c : cases) {
        Condition condition;
        ConditionError error;
        // A parse failure ends the test here, so conditionHolds is not asked about a condition
        // that was never filled in.
        ASSERT_TRUE(parseCondition(c.text, condition, error)) << c.text;
        EXPECT_EQ(conditionHolds(condition), c.holds) << c.text;
    }
}

} // namespace
