#pragma once
// The help of the program in French, English and Italian, and the lines its window shows.
//
// A help text is lines separated by line feeds, in twelve sections of a title line, a separator line
// and a body: what the help covers and what the program needs, the shortcut keys, the keyboard, the
// joysticks, the removable media and the File menu, the Options and Tools menus, the Help menu, floppy
// disk images, quick-disk images, the SD card, the CompactFlash card and the printer. A line that begins
// with a backslash is a separator.

#include <string>
#include <vector>

constexpr int helpSections = 12;

// The help text of a language (0 French, 1 English, 2 Italian); empty for another number.
const char* helpText(int language);

// The help window's items for a text: each line indented by four blanks (at most 1019 characters of
// it), a separator as four blanks and a rule of 126 dashes.
std::vector<std::string> helpListLines(const std::string& text);
