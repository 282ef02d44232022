#pragma once
// The program's version, made from its build date, and the main window's title.

#include <string>

// "May  8 2015" (the compiler's build-date form) to "2015.05.08"; empty when the text has another form.
std::string versionString(const char* buildDate);
// The version of this build.
std::string versionString();
// " VEXMIR 2015.05.08 - Emulation du MO5 qwerty" with this build's version.
std::string windowTitle();
