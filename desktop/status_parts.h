#pragma once
// The main window's status bar: seven labels whose right edges are those of the machine's status parts.

#include <string>

class QLabel;
class QMainWindow;

// Builds the status bar of the window with its seven parts.
void createStatusBar(QMainWindow* window);
// The text of one part (0..6), UTF-8; other part numbers do nothing.
void setStatusPart(int part, const std::string& text);
// The label of a part, or null.
QLabel* statusPart(int part);
