#pragma once
// The seven parts of the main window's status bar: machine, tape counter, tape, disk, cartridge, SD card,
// notices.

#include <string>

constexpr int statusBarParts = 7;
constexpr int statusBarRightEdges[statusBarParts] = {66, 146, 246, 360, 490, 590, -1};

// Rebuilds parts 0 to 5 from the machine state and hands them to the host; nothing in full screen.
void updateStatusBar();
// Moves the disk activity mark in the disk part as last built, and shows that part again; called on
// every sector access.
void blinkDiskActivity();

// The last part carries notices: what a box said once this session and what is still true at a later
// hard reset. A notice is added to those shown; clearing empties the part (each hard reset starts so).
void addStatusNotice(const std::string& text);
void clearStatusNotices();
// While the machine runs as fast as it can (warp), the last part begins with the speed reached; an empty
// text takes it away.
void showSpeed(const std::string& text);
// While paused (and the option showPause asks), the last part begins with the word for the pause.
void showPaused(bool on);
// A routine notice shown in the last part for a while, before the others; an empty text takes it away.
void showPassingNotice(const std::string& text);
