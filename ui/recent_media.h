#pragma once
// File > Recent files: the last media opened, most recent first, by their paths. The list is kept in
// a file of the user's state folder ($XDG_STATE_HOME/vexmir/recent-media, one path a line), read again
// before each change so that two programs running at once do not undo each other's.
//
// Only the desktop program keeps the list: until useRecentMediaFile names the file, nothing is
// remembered and the list stays empty (the runner and the tests never touch the user's list).

#include <string>
#include <vector>

constexpr int maxRecentMedia = 10;
constexpr const char* recentMediaFileName = "recent-media";

// Keeps the list in `path` from now on (empty: in no file, and nothing is remembered); reads it.
void useRecentMediaFile(const std::string& path);
// The list as last read or changed.
const std::vector<std::string>& recentMedia();

// `path` (absolute) goes to the top of the list; the eleventh is dropped. A path the file could not hold
// on one line is not kept. The file is written at once, made with its folder when missing.
void rememberRecentMedium(const std::string& path);
// The list emptied.
void clearRecentMedia();

// Opens the recent file `path` as a file given on the command line is opened, its program started when
// `startProgram` says so. A file that is no longer there is said to be gone and taken off the list; a
// file that is there but cannot be opened is told as any other is, and stays. False when nothing was
// opened.
bool openRecentMedium(const std::string& path, bool startProgram);
