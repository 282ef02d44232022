#pragma once
// The user's own folders, as the desktop's base-directory convention names them: the data folder
// ($XDG_DATA_HOME, by default ~/.local/share) and the state folder ($XDG_STATE_HOME, by default
// ~/.local/state). A variable that is empty or not an absolute path is ignored, as the convention asks.

#include <string>

// "$XDG_DATA_HOME/vexmir/" (or "~/.local/share/vexmir/"); empty when neither HOME nor the variable
// tells it.
std::string userDataFolder();
// "$XDG_STATE_HOME/vexmir/" (or "~/.local/state/vexmir/"); empty when neither tells it.
std::string userStateFolder();

// Makes `folder` and the folders missing on its way (mode 0700, as the convention asks for these).
// True when it is a folder afterwards; false with errno set otherwise.
bool makeFolders(const std::string& folder);

// A path named relative to `folder` (ending with '/') made absolute; an absolute one as it stands.
std::string absolutePath(const std::string& path, const std::string& folder);
