#pragma once
// Every text of the user interface, in French, English and Italian (UTF-8 here; code page 1252 is
// only the byte form exchanged with the emulated machine).

// Rows 0..239 are the machine's original table. Rows from `firstOwnRow` on are this program's own texts,
// about what is true of it on this host, in blocks kept by subject so that each area adds its rows in its
// own block: 240 files and media safety, 250 keyboard, simulation and joysticks, 270 the options, media and
// help windows, 290 floppy disks, 300 snapshots and rewind, 310 the debugger, 320 speed and warp,
// 330 the buttons of the message boxes, 340 media refused or reused (archives, folders, snapshots),
// 360 the desktop's keyboard, dialogs, notices and scaling, 400 SD and CF cards, 420 installation,
// start-up and recent files, 440 breakpoints, watchpoints and symbols, 460 files the user owns (locks,
// sizes, paths), 490 what a file looks like when it is not what its name says, 510 the web page.
// A row of the blocks not used yet holds "?" in the three languages.
constexpr int firstOwnRow = 240;
constexpr int messageRows = 560;
constexpr int languageCount = 3; // 0 French, 1 English, 2 Italian

// The text of `row` in the current language (Options::language).
const char* msg(int row);
// The text of `row` in a given language.
const char* messageText(int row, int language);
