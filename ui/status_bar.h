#pragma once
// The seven parts of the main window's status bar: machine, tape counter, tape, disk, cartridge, SD card.

constexpr int statusBarParts = 7;
constexpr int statusBarRightEdges[statusBarParts] = {66, 146, 246, 360, 490, 590, -1};

// Rebuilds parts 0 to 5 from the machine state and hands them to the host; nothing in full screen.
void updateStatusBar();
// Moves the disk activity mark in the disk part as last built, and shows that part again; called on
// every sector access.
void blinkDiskActivity();
