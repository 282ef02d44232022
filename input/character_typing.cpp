#include "input/character_typing.h"

#include <deque>
#include <string>

#include "input/host_key_queue.h"
#include "input/key_matrix.h"
#include "input/keyboard_mapping.h"
#include "input/keyboard_simulation.h"
#include "ui/code_page.h"

namespace {

constexpr int majusculeKey = 44, gaucheKey = 28, effKey = 56;
constexpr uint8_t none = 0, accentPrefix = 0x16;

// What each MO5 key types, by key index: alone and with MAJUSCULE, as the key's label shows it (the
// letters type capitals alone and small letters shifted). 0: nothing a host character stands for.
struct KeyCharacters {
    uint8_t plain, shifted;
};
// clang-format off
constexpr KeyCharacters keyCharacters[mo5KeyCount] = {
    {none, none}, {'1', '!'}, {'2', '"'}, {'3', '#'}, {'4', '$'}, {'5', '%'}, {'6', '&'},   // 0..6
    {'7', '\''}, {'8', '('}, {'9', ')'}, {'0', '`'}, {'-', '='}, {'+', ';'},               // 7..12
    {none, none}, {none, none}, {none, none},                                              // 13..15
    {'Q', 'q'}, {'W', 'w'}, {'E', 'e'}, {'R', 'r'}, {'T', 't'}, {'Y', 'y'}, {'U', 'u'},    // 16..22
    {'I', 'i'}, {'O', 'o'}, {'P', 'p'}, {'/', '?'}, {'*', ':'},                            // 23..27
    {none, none}, {none, none}, {none, none}, {none, none},                                // 28..31
    {'A', 'a'}, {'S', 's'}, {'D', 'd'}, {'F', 'f'}, {'G', 'g'}, {'H', 'h'}, {'J', 'j'},    // 32..38
    {'K', 'k'}, {'L', 'l'}, {'@', '^'},                                                    // 39..41
    {none, none}, {none, none}, {none, none},                                              // 42..44
    {'Z', 'z'}, {'X', 'x'}, {'C', 'c'}, {'V', 'v'}, {'B', 'b'}, {'N', 'n'}, {'M', 'm'},    // 45..51
    {',', '<'}, {'.', '>'},                                                                // 52, 53
    {none, none}, {none, none}, {none, none},                                              // 54..56
    {' ', none},                                                                           // 57 ESPACE
};
// clang-format on

// What is still to type, in order: taps of MO5 keys, an accent sequence for the keyboard read, or an
// erasure.
enum class Typing { taps, atKeyboardRead, erasure };
struct Pending {
    Typing how;
    std::string characters; // MO5 characters
};
std::deque<Pending> pending;
// Since when the queue of host keys has stood empty: the ROM's scan has taken the last tap a frame
// after that, and its character has been read.
int64_t keysQuietSince = INT64_MIN / 2;
bool keysWereQuiet = true;

void tap(int keyIndex, int64_t now) {
    const int matrixCode = mo5Keys[keyIndex].matrixCode;
    queueMo5Key(matrixCode, keyPressed, now);
    queueMo5Key(matrixCode, keyReleased, now);
}

void tapCharacters(const std::string& characters, int64_t now) {
    const int majuscule = mo5Keys[majusculeKey].matrixCode;
    for (const char c : characters) {
        const Mo5Stroke stroke = *strokeOf(uint8_t(c));
        if (stroke.shifted) queueMo5Key(majuscule, keyPressed, now);
        tap(stroke.keyIndex, now);
        if (stroke.shifted) queueMo5Key(majuscule, keyReleased, now);
    }
}

bool typeable(const std::string& characters) {
    for (const char c : characters)
        if (!strokeOf(uint8_t(c))) return false;
    return true;
}

void erase(int64_t now) {
    tap(gaucheKey, now);
    tap(effKey, now);
}

// Taps go to the queue of host keys at once unless something waits before them.
void add(Pending item, int64_t now) {
    if (!pending.empty() || item.how == Typing::atKeyboardRead) {
        pending.push_back(std::move(item));
    } else if (item.how == Typing::erasure) {
        erase(now);
    } else {
        tapCharacters(item.characters, now);
    }
}

} // namespace

std::optional<Mo5Stroke> strokeOf(uint8_t mo5Character) {
    if (mo5Character == none) return std::nullopt;
    for (int index = 0; index < mo5KeyCount; ++index) {
        if (keyCharacters[index].plain == mo5Character) return Mo5Stroke{index, false};
        if (keyCharacters[index].shifted == mo5Character) return Mo5Stroke{index, true};
    }
    return std::nullopt;
}

bool typeHostCharacters(std::u32string_view characters, int64_t now) {
    bool typed = false;
    for (const char32_t character : characters) {
        const int byte = unicodeToCp1252(character);
        if (byte < 0x20 || byte == 0x7F) continue;
        std::string mo5Characters;
        appendMo5Characters(mo5Characters, uint8_t(byte));
        if (mo5Characters[0] == char(accentPrefix)) {
            add({Typing::atKeyboardRead, mo5Characters}, now);
        } else if (typeable(mo5Characters)) {
            add({Typing::taps, mo5Characters}, now);
        } else {
            continue;
        }
        typed = true;
    }
    return typed;
}

void eraseCharacterBeforeCursor(int64_t now) {
    add({Typing::erasure, {}}, now);
}

void advanceTyping(int64_t now) {
    const bool quiet = queuedHostKeys() == 0;
    if (quiet && !keysWereQuiet) keysQuietSince = now;
    keysWereQuiet = quiet;
    while (!pending.empty()) {
        const Pending& next = pending.front();
        // Nothing goes past an accented letter that the keyboard simulation has not typed yet.
        if (simulationState != 0) return;
        switch (next.how) {
        case Typing::atKeyboardRead:
            if (!quiet || now - keysQuietSince < keyHoldCycles) return;
            typeAtKeyboardRead(next.characters);
            break;
        case Typing::erasure: erase(now); break;
        case Typing::taps: tapCharacters(next.characters, now); break;
        }
        pending.pop_front();
    }
}

void forgetTyping() {
    pending.clear();
}
