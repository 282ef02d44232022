/*
 * Saves and restores snapshots on the user's command and tells how it went. The two quick commands
 * pause the machine while they work and share lastSnapshotPath: the start-up search sets it, a
 * successful quick save replaces it and a quick load reads it. The two menu commands take their
 * path from a file chooser and leave lastSnapshotPath alone. A save or load that fails is told
 * through tellFailure, whatever the screen mode.
 */
#include "persist/snapshot_commands.h"

#include "host/host.h"
#include "persist/media_slots.h"
#include "persist/numbered_names.h"
#include "persist/options.h"
#include "persist/regular_file.h"
#include "ui/file_chooser.h"
#include "ui/main_services.h"
#include "ui/message_table.h"
#include "ui/notices.h"
#include "ui/status_bar.h"
#include "video/present.h"

std::string lastSnapshotPath;

namespace {

constexpr int rowSnapshotSaved = 135;
constexpr int rowNoFreeNumber = 136;
constexpr int rowSnapshotError = 137;
constexpr int rowSnapshotLoaded = 138;

void tell(const std::string& text, int captionRow) {
    host.messageBox(text, msg(captionRow), BoxButtons::ok, BoxIcon::none);
}

// A box, which full screen goes without.
void confirm(const std::string& text, int captionRow) {
    if (!fullScreen) tell(text, captionRow);
}

// A routine notice, which full screen goes without unless it comes without a box.
void confirmSaved(const std::string& path) {
    if (!fullScreen || options.noticesWithoutBoxes) tellNotice(path, rowSnapshotSaved);
}

void tellFailure(const std::string& path, const SnapshotOutcome& outcome) {
    host.messageBox(snapshotFailureText(path, outcome), msg(rowSnapshotError), BoxButtons::ok,
                    BoxIcon::warning);
}

} // namespace

// The path stands on the first line and the reason below it, in the language the options hold at
// the time of the call.
std::string snapshotFailureText(const std::string& path, const SnapshotOutcome& outcome) {
    return path + "\n" + snapshotReasonText(outcome, options.language);
}

void findLastSnapshot() {
    lastSnapshotPath.clear();
    // Counting down makes the first regular file met the highest-numbered one, and gaps do no
    // harm: with only 3 and 7 present, 7 is taken.
    for (int n = maxNumberedFiles; n >= 1; --n) {
        const std::string name = numberedName(n, ".mrx");
        if (checkRegularFile(name) == FileCheck::regular) {
            lastSnapshotPath = name;
            return;
        }
    }
}

void quickSaveSnapshot() {
    // The earlier pause state is put back at the end, so a machine the user had already paused
    // stays paused.
    const int wasPaused = paused;
    setPause(1);
    if (findFreeNumberedName(".mrx") != 0) {
        confirm(msg(rowNoFreeNumber), rowSnapshotError);
    } else {
        // Copied out of the shared buffer, so that the save, lastSnapshotPath and the message all
        // use the same name.
        const std::string path = pathBuffer;
        const SnapshotOutcome outcome = saveSnapshot(path, true);
        if (outcome.ok) {
            // Set only on success: after a failed save, the quick load still restores the snapshot
            // before it.
            lastSnapshotPath = path;
            confirmSaved(path);
        } else {
            tellFailure(path, outcome);
        }
    }
    setPause(wasPaused);
}

void quickLoadSnapshot() {
    if (lastSnapshotPath.empty()) return;
    const int wasPaused = paused;
    setPause(1);
    const SnapshotOutcome outcome = loadSnapshot(lastSnapshotPath);
    // Success is silent. A failure leaves lastSnapshotPath as it was, so the key can be tried
    // again.
    if (!outcome.ok) tellFailure(lastSnapshotPath, outcome);
    setPause(wasPaused);
}

void saveSnapshotAs() {
    // A nonzero result ends the command with nothing saved and nothing told.
    if (chooseFileToSave(chooserSnapshot) != 0) return;
    const std::string path = pathBuffer;
    const SnapshotOutcome outcome = saveSnapshot(path);
    if (outcome.ok) {
        tellNotice(path, rowSnapshotSaved);
    } else {
        tellFailure(path, outcome);
    }
}

void loadSnapshotFrom() {
    if (chooseFile(chooserSnapshot) != 0) return;
    const std::string path = pathBuffer;
    const SnapshotOutcome outcome = loadSnapshot(path);
    updateStatusBar();
    if (outcome.ok) {
        tellNotice(path, rowSnapshotLoaded);
    } else {
        tellFailure(path, outcome);
    }
}
