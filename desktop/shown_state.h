#pragma once
// What the main window shows of the machine besides its picture: the title, the pause while the option
// showPause asks (in the title, on the status bar and as a dimmed, marked picture) and the routine
// notices shown without boxes (on the status bar and over the picture, for a few seconds).

#include <string>

class QPainter;
class QRect;

// The host's window title: the title, followed while the pause shows by the words for it.
void setMainWindowTitle(const std::string& title);
// The host's pause change: the menu's check mark, and the pause shown as the option asks.
void showPauseChange(int paused);
// The host's routine notice.
void showNotice(const std::string& text);
// Paints the pause and the notice over the picture, which stands at `picture` in the picture area.
void paintOverPicture(QPainter& painter, const QRect& picture);

// How long a notice stays, in milliseconds.
constexpr int noticeMilliseconds = 4000;
