#pragma once
// The advisory locks of the media files as another program meets them: its own descriptor of the file.

#include <string>

// Locks the file as another program that writes it would; the descriptor holds the lock until closed.
// -1 when the file cannot be opened or is locked already.
int lockAsAnotherProgram(const std::string& path);
// Whether another program would find the file locked now.
bool lockedForOtherPrograms(const std::string& path);
