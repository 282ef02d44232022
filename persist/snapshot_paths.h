#pragma once
// The media paths a snapshot file brings back. A snapshot holds the paths of the media it was made
// with, and a medium's write-back writes to its path: a snapshot received from someone else, or made
// to harm, could so name any file the user may write, and have it replaced. The paths the user gave in
// this session (chosen, dropped, named on the command line, or read from the settings) are theirs; a
// path that only a restored snapshot file named is written to only once the user agrees: the desktop
// asks, the runner refuses (unless the path was given writable on its command line). The rewind
// history, which holds this session's own states, is not a snapshot file and names nothing new.

#include <string>

// The user gave this file in this session: what is written back to it needs no question.
void noteUserPath(const std::string& path);
// After a snapshot file is restored: its path is named by the snapshot only, unless the user gave it.
void noteSnapshotPath(const std::string& path);
// True when the file at `path` was named by a restored snapshot and not by the user.
bool namedOnlyBySnapshot(const std::string& path);

// What a write-back to such a path does: asks the user (the desktop), or is refused (the runner).
enum class SnapshotPathWrites { ask, refuse };
extern SnapshotPathWrites snapshotPathWrites;

// Whether the medium may be written back to `path`: always for the user's paths; for one a snapshot
// named, as snapshotPathWrites says, the question being message row `questionRow` (its %s the path).
// The user's OK makes the path theirs.
bool mayWriteBackTo(const std::string& path, int questionRow);

// The paths of this session back to none (the tests' fresh start).
void forgetSessionPaths();
