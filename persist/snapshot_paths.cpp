/*
 * Keeps two lists for the session, the files the user gave and the files only a snapshot named,
 * and decides from them whether a write-back may go ahead. Paths are made canonical before they
 * are stored or looked up, so plain string comparison is enough. A file stands in one list at
 * most: noting it as the user's takes it out of the snapshot list, and a snapshot cannot add a
 * file the user already gave.
 */
#include "persist/snapshot_paths.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "host/host.h"
#include "persist/media_slots.h"
#include "ui/main_services.h"
#include "ui/message_table.h"

SnapshotPathWrites snapshotPathWrites = SnapshotPathWrites::ask;

namespace {

std::vector<std::string> userPaths;
std::vector<std::string> snapshotOnlyPaths;

// One name for one file: from the start folder, its links and dots resolved when it exists, so that a
// snapshot cannot slip past under another spelling of a path.
std::string canonical(const std::string& path) {
    const std::string full = pathFromStartFolder(path);
    char resolved[PATH_MAX];
    return realpath(full.c_str(), resolved) != nullptr ? std::string(resolved) : full;
}

bool holds(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

} // namespace

void noteUserPath(const std::string& path) {
    if (path.empty()) return;
    const std::string file = canonical(path);
    snapshotOnlyPaths.erase(std::remove(snapshotOnlyPaths.begin(), snapshotOnlyPaths.end(), file),
                            snapshotOnlyPaths.end());
    if (!holds(userPaths, file)) userPaths.push_back(file);
}

void noteSnapshotPath(const std::string& path) {
    if (path.empty()) return;
    const std::string file = canonical(path);
    if (!holds(userPaths, file) && !holds(snapshotOnlyPaths, file)) snapshotOnlyPaths.push_back(file);
}

bool namedOnlyBySnapshot(const std::string& path) {
    return !path.empty() && holds(snapshotOnlyPaths, canonical(path));
}

bool mayWriteBackTo(const std::string& path, int questionRow) {
    // A path in neither list passes as well: only a snapshot's naming holds a write-back up.
    if (!namedOnlyBySnapshot(path)) return true;
    if (snapshotPathWrites == SnapshotPathWrites::refuse) return false;
    char text[1024];
    // A path too long for the buffer is cut in the question only; the check before and the note
    // after use it whole.
    std::snprintf(text, sizeof text, msg(questionRow), path.c_str());
    const bool agreed = confirmText(text) == boxOk;
    if (agreed) noteUserPath(path);
    return agreed;
}

void forgetSessionPaths() {
    userPaths.clear();
    snapshotOnlyPaths.clear();
    snapshotPathWrites = SnapshotPathWrites::ask;
}
