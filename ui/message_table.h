#pragma once
// Every text of the user interface, in French, English and Italian (UTF-8 here; code page 1252 is
// only the byte form exchanged with the emulated machine).

constexpr int messageRows = 240;
constexpr int languageCount = 3; // 0 French, 1 English, 2 Italian

// What the About box's project-page button (row 3) opens: the project's README until it has a home page.
extern const char* const projectPageAddress;

// The text of `row` in the current language (Options::language).
const char* msg(int row);
// The text of `row` in a given language.
const char* messageText(int row, int language);
