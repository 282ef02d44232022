#pragma once
// What the user does with snapshots: the quick keys F11 (save under the next free number) and F8
// (restore the last one), and the menu commands that save to and restore from a chosen file. Each tells
// the user of its outcome through the host's boxes: success boxes are left out in full screen, failures
// are always shown, with the path and the reason.

#include <string>

#include "persist/snapshot.h"

// The snapshot F8 restores: the one the last F11 saved, or else the highest-numbered one found at
// start-up; empty when there is none. Not stored anywhere.
extern std::string lastSnapshotPath;

// At start-up: the highest-numbered "vexmirNN.mrx" of the start folder that can be read, or nothing.
void findLastSnapshot();
// Key F11.
void quickSaveSnapshot();
// Key F8: nothing at all when no snapshot is known.
void quickLoadSnapshot();
// Menu command 9016: a file chooser, then the save.
void saveSnapshotAs();
// Menu command 9017: a file chooser, then the load.
void loadSnapshotFrom();

// The text of the box that tells why a snapshot could not be saved or restored.
std::string snapshotFailureText(const std::string& path, const SnapshotOutcome& outcome);
