#pragma once
// The two joysticks of the MO5 game extension. The game PIA reads four direction contacts per joystick
// on its port A and the fire buttons on its port B, all closed to 0 while pushed: the two bytes below
// are what the contacts show, and the PIA presents them (machine/io). They change from host joysticks
// and gamepads, from host keys bound to joystick actions (the numeric keypad by default), from the
// joysticks window and from the runner, and only while the game extension is connected (the
// `joysticks` option).
//
// A real stick cannot touch up and down (or left and right) at once; neither can these: a direction
// is refused while its opposite is held.

#include <array>
#include <cstdint>

// joystickPortA (bits 0-3 up, down, left, right of joystick 0, bits 4-7 of joystick 1) and
// joystickPortB (bit 6/7 fire of joystick 0/1, bit 2/3 their second buttons) live in machine/io.h.

// What a key or a button does, numbered as "joysticks.key" stores them: 0..3 up, down, left, right of
// joystick 0, 4..7 of joystick 1, 8 and 9 the fire of joystick 0 and 1, 10 and 11 their second
// buttons (which only host joysticks have).
enum JoystickAction : int {
    joystick0Up = 0,
    joystick0Down = 1,
    joystick0Left = 2,
    joystick0Right = 3,
    joystick1Up = 4,
    joystick0Fire = 8,
    joystick1Fire = 9,
    joystick0SecondButton = 10,
    joystick1SecondButton = 11,
};
constexpr int joystickActionCount = 12;
constexpr int keyBindableActions = 10; // 0..9

// Host key code to joystick action (0..9), anything else for none.
extern std::array<uint8_t, 256> joystickKeyMap;
extern std::array<uint8_t, 256> defaultJoystickKeyMap;

// The joystick key map, opened by its bare name in the current directory: 256 bytes, byte k the
// action (0..9) of the key whose code in the files is k (input/key_map_file.h), or 0xFF for none; a
// shorter file leaves the rest unbound. Nothing in the program writes it.
extern const char* const joystickKeyMapFile;

// Presses (state 0) or releases (state nonzero) one action. Nothing while the game extension is
// disconnected, for an action out of 0..11, or for a direction whose opposite is held.
void joystickAction(int action, int state);
// A host joystick (0 or 1) at (x, y), each 0..65535 with the centre near 32768: the band
// 27768..37767 is the centre; beyond it a direction is pushed. The opposite direction is let go first,
// so a stick thrown from one side to the other takes the new side at once.
void joystickMove(int joystick, int x, int y);
// A button of a host joystick went down or up: button 1 is the fire, button 2 the second button.
// Pressing one wakes a paused machine.
void joystickButton(int joystick, int button, bool down);
// The host key path: the action a host key is bound to, pressed or released; false when the key is
// bound to none, or when "Emulates Thomson joysticks" is off.
bool joystickKey(int code, int state);

// Rebuilds the built-in map (the keypad: 5 2 1 3 joystick 0 up, down, left, right; / 8 7 9 joystick
// 1; Enter and + the two fires), puts it in force, then reads "joysticks.key" over it when the file
// opens. Called by every hard reset, after the keyboard mapping.
void loadJoystickKeyMap();
// Asks the host to report its joysticks, once at start-up; none present is no error.
void initJoysticks();
// Takes the host's joystick events since the last call (moves, buttons, joysticks unplugged).
void pollJoysticks();
