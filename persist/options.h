#pragma once
// All user settings, one 32-bit field each, initialised to their defaults. Ranges are in the field table
// of persist/option_fields.h; flags are 0 or 1.

#include <cstdint>

struct Options {
    int32_t language = 0;             // 0 French, 1 English, 2 Italian
    int32_t model = 3;                // always 3 (MO5) on this machine
    int32_t family = 0;               // always 0 (MO family)
    int32_t controller = 0;           // 0 none, 1 CQ90-028, 2 CD90-015, 3 CD90-640, 4 CD90-351, 5 KT62-470, 6 KT62-471
    int32_t memoryExpansion = 15;     // bit 1: the 64 KiB MO5 extension; the other bits serve other models
    int32_t processorKHz = 1000;      // 100..9999
    int32_t stopOnInvalidOpcode = 0;  // pause and warn on an invalid operation code
    int32_t numericKeypad = 1;        // bit 0 emulates the joysticks, bit 1 emulates the keypad
    int32_t joysticks = 1;            // game extension connected
    int32_t lightPen = 1;
    int32_t mouse = 1;
    int32_t synthesizer = 0;          // no effect
    int32_t sdvanInterface = 0;
    int32_t sdvantInterface = 0;
    int32_t cfvanInterface = 0;       // no effect
    int32_t cfvantInterface = 0;      // no effect
    int32_t tapeDevice = 1;
    int32_t diskDrives = 1;
    int32_t soundVolume = 2;          // 0..4
    int32_t gamma = 2;                // 0..4
    int32_t zoomWidth = 100;          // 1..999, % of 672 pixels
    int32_t zoomHeight = 100;         // 1..999, % of 432 pixels
    int32_t screenshotFormat = 1;     // bit 1: 640 x 400 (else 320 x 200); bit 0: with the border

    // This program's own options, kept by name after the paths of the settings file.
    int32_t keyboardMode = 0;         // keyboardByPosition or keyboardByCharacter
    int32_t noticesWithoutBoxes = 0;  // routine notices on the status bar and over the picture, not in boxes
    int32_t showPause = 0;            // while paused, the title, the status bar and a dimmed picture say so
    int32_t keepAspectWindowed = 0;   // the picture keeps its 4:3 shape in the window
    int32_t keepAspectFullScreen = 1; // ... and in full screen
    int32_t wholePixels = 0;          // every MO5 pixel is shown as a whole number of host pixels
    int32_t smoothScaling = 0;        // the picture is filtered when stretched, instead of sharp
    int32_t autostart = 1;            // the program of a file opened starts by itself
};

// The keyboard modes: host keys drive the MO5 keys at their places on the keyboard, or type on the MO5
// the characters they type on the host.
constexpr int32_t keyboardByPosition = 0, keyboardByCharacter = 1;

extern Options options;

// Bit 1 of memoryExpansion: the 64 KiB extension of the MO5.
constexpr int32_t mo5MemoryExpansionBit = 0x02;
