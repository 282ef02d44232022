#pragma once
// Qt's own texts (the file dialog's labels and buttons, the context menus of text fields, the names of
// keys) in the language of every other text: Qt's translation files for French and Italian, from Qt's
// translations folder. Where a file is missing, Qt's texts stay in English and nothing is said: the
// program works as well without them.

#include <QString>

// The folder Qt's translation files are looked for in; empty (the default) for Qt's own translations
// folder.
extern QString qtTranslationsFolder;

// Puts Qt's texts in `language` (0 French, 1 English, 2 Italian), in every window, open ones included;
// in English when the language's file cannot be loaded.
void showQtTextsIn(int language);

// What follows a change of the language option (the options dialog, a snapshot, the settings): Qt's
// texts, then the menu, in the current language.
void followLanguage();
