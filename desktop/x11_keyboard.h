#pragma once
// What the X server says about the keyboard: what a key position types in the layout the user has
// chosen, so that the mapping window names a key as it is labelled ("A" for the place a US layout
// calls Q, under a French layout), and which keys are down this instant, so that the capture box reads
// the keyboard itself and not the events the program happened to see. Both answer nothing on another
// platform (or under the offscreen one of the tests), and the callers then use what they have.

#include <QtGlobal>
#include <array>

// The character the key with this X key code types without a modifier, in the layout and group in
// force now; a dead key gives its accent. 0 when there is no X server to ask or the key types none.
char32_t layoutCharacter(quint32 xKeyCode);

// The X key codes held down now, and whether Num Lock is on. False, leaving both alone, when there is
// no X server to ask.
bool keysDownNow(std::array<bool, 256>& down, bool& numLock);
