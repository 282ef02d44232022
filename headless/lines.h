#pragma once
// The runner's lines on standard error, its own and the machine's boxes alike: "vexmir-run: " then the
// line. Its own are in English, whatever the language the boxes follow.

#include <string>

constexpr int runnerLanguage = 1; // English, as the message table numbers its languages

// Says `line` (nothing when it is empty) as one line, whatever a value or a name quoted in it holds:
// its control characters are written as escapes ("\n", "\x1B"), so that scripts reading the lines never
// see one split.
void say(const std::string& line);
