#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "../support/fake_host.h"
#include "../support/machine_state.h"
#include "input/character_typing.h"
#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "input/keyboard_simulation.h"

namespace {

constexpr int majuscule = 0x38;

class CharacterTyping : public ::testing::Test {
  protected:
    void SetUp() override {
        installFakeHost();
        resetMachineState();
    }

    // The MO5 keys down at each change, as "MAJ+A" or "", from `start` for as long as changes come.
    static std::vector<std::string> keysSeen(int64_t start) {
        std::vector<std::string> seen;
        std::string last = "?";
        for (int64_t t = start; t < start + 200 * keyHoldCycles; t += keyHoldCycles / 2) {
            applyDueHostKeys(t);
            std::string down;
            for (int index = 0; index < mo5KeyCount; ++index) {
                if (keyMatrix[size_t(mo5Keys[index].matrixCode)] != keyPressed) continue;
                if (!down.empty()) down += '+';
                down += mo5Keys[index].matrixCode == majuscule ? "MAJ" : std::string(mo5Keys[index].label, 1);
            }
            if (down != last) seen.push_back(down);
            last = down;
            if (queuedHostKeys() == 0 && down.empty()) break;
        }
        return seen;
    }
};

} // namespace

// The label of every key names what it types: its first sign alone, its second with MAJUSCULE, a
// letter's capital alone and its small letter shifted.
TEST_F(CharacterTyping, EveryKeyTypesTheSignsOfItsLabel) {
    int letters = 0, pairs = 0;
    for (int index = 0; index < mo5KeyCount; ++index) {
        const char* label = mo5Keys[index].label;
        const size_t word = std::strcspn(label, " ");
        if (word != 1) continue; // STOP, ENTREE, the arrows, ...
        const auto plain = strokeOf(uint8_t(label[0]));
        ASSERT_TRUE(plain.has_value()) << label;
        EXPECT_EQ(plain->keyIndex, index) << label;
        EXPECT_FALSE(plain->shifted) << label;
        const bool letter = std::isupper(uint8_t(label[0]));
        const char second = letter             ? char(std::tolower(uint8_t(label[0])))
                            : label[2] == '\\' ? label[3]
                                               : label[2];
        if (!letter && second == '(') continue; // no second sign
        const auto shifted = strokeOf(uint8_t(second));
        ASSERT_TRUE(shifted.has_value()) << label;
        EXPECT_EQ(shifted->keyIndex, index) << label;
        EXPECT_TRUE(shifted->shifted) << label;
        (letter ? letters : pairs) += 1;
    }
    EXPECT_EQ(letters, 26);
    EXPECT_EQ(pairs, 16);
    // The space, and the signs no MO5 key types.
    EXPECT_EQ(strokeOf(' ')->keyIndex, 57);
    for (const char c : std::string("[\\]_{|}~"))
        EXPECT_FALSE(strokeOf(uint8_t(c)).has_value()) << c;
}

TEST_F(CharacterTyping, ACharacterIsATapOfItsKeyWithMajusculeAroundTheShiftedOnes) {
    EXPECT_TRUE(typeHostCharacters(U"Aa!", 1000000));
    // Each key is held down for two frames and up for two before it goes down again; MAJUSCULE goes
    // down with the key let up before it, and up with the key it shifted.
    const std::vector<std::string> expected = {"A", "MAJ", "A+MAJ", "", "1+MAJ", ""};
    EXPECT_EQ(keysSeen(1000000), expected);
}

TEST_F(CharacterTyping, CharactersTheMo5CannotTypeAreSkipped) {
    EXPECT_FALSE(typeHostCharacters(U"{\u00A7\u20AC\t", 0)); // brace, section sign, euro, tab
    EXPECT_EQ(queuedHostKeys(), 0);
    EXPECT_TRUE(typeHostCharacters(U"~Z", 0));
    const std::vector<std::string> expected = {"Z", ""};
    EXPECT_EQ(keysSeen(0), expected);
}

TEST_F(CharacterTyping, BackspaceIsGaucheThenEff) {
    eraseCharacterBeforeCursor(0);
    const std::vector<std::string> expected = {"G", "E", ""}; // GAUCHE, then EFF
    EXPECT_EQ(keysSeen(0), expected);
}

// An accented letter goes to the keyboard read once the taps before it are taken; those after it wait.
TEST_F(CharacterTyping, AnAccentedLetterIsTypedByTheSimulationInItsTurn) {
    const int64_t start = 1000000;
    EXPECT_TRUE(typeHostCharacters(U"x\u00E9y", start));
    advanceTyping(start);
    EXPECT_EQ(simulationState, 0); // the x is still being tapped
    int64_t now = start;
    while (simulationState == 0 && now < start + 20 * keyHoldCycles) {
        now += keyHoldCycles / 4;
        applyDueHostKeys(now);
        advanceTyping(now);
    }
    EXPECT_EQ(simulationState, 1);
    EXPECT_EQ(simulationText, std::string("\x16\x42"
                                          "e") +
                                  '\0');
    EXPECT_EQ(queuedHostKeys(), 0);
    EXPECT_EQ(keyMatrix[0x28 /* X */], keyReleased);
    // The y waits for the simulation to have typed the accent.
    advanceTyping(now + keyHoldCycles);
    EXPECT_EQ(keyMatrix[0x05 /* Y */], keyReleased);
    stopSimulation();
    advanceTyping(now + keyHoldCycles);
    EXPECT_EQ(keyMatrix[0x05], keyPressed);
    EXPECT_EQ(keyMatrix[majuscule], keyPressed);
    // A reset drops what still waits.
    typeHostCharacters(U"\u00E8z", now + 2 * keyHoldCycles);
    releaseAllKeys();
    advanceTyping(now + 10 * keyHoldCycles);
    EXPECT_EQ(simulationState, 0);
    EXPECT_EQ(queuedHostKeys(), 0);
}
