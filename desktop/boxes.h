#pragma once
// The host's boxes and file dialog as Qt dialogs.

#include <QStringList>
#include <string>

#include "host/host.h"

// A QMessageBox with the given buttons, icon and caption, owned by no window and kept on top.
BoxAnswer runMessageBox(const std::string& text, const std::string& caption, BoxButtons buttons,
                        BoxIcon icon);
// Queues a warning: showWarning(row) runs later from the event loop.
void queueWarning(int row);
// A QFileDialog for the request; true and the chosen path when the user confirmed one.
bool runFileDialog(const FileDialogRequest& request, std::string& path);
// "description|pattern;pattern|..." pairs as Qt name filters, "description (pattern pattern)".
QStringList nameFiltersOf(const std::string& filter);
// The clipboard's text, UTF-8.
std::string clipboardText();
