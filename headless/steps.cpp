#include "headless/steps.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "cpu/memory_map.h"
#include "headless/breaks.h"
#include "headless/lines.h"
#include "headless/run_stop.h"
#include "headless/setup.h"
#include "headless/trace.h"
#include "host/host.h"
#include "input/joysticks.h"
#include "input/key_matrix.h"
#include "input/keyboard_simulation.h"
#include "machine/clock.h"
#include "machine/reset.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/replace_file.h"
#include "persist/rewind.h"
#include "persist/screenshot.h"
#include "persist/snapshot.h"
#include "persist/snapshot_paths.h"
#include "sound/sound.h"
#include "ui/main_services.h"
#include "ui/status_bar.h"

namespace {

constexpr int64_t nanosecondsPerSecond = 1000000000;

// Waits until the host would have played every sample produced so far.
void paceBuffer(RunState& state) {
    const int64_t due = state.pacingStart + state.samplesProduced * nanosecondsPerSecond / sampleRate;
    const int64_t wait = due - host.nowNanoseconds();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(wait));
}

// The run whose steps are watched, for the plain run function that produceSampleWith takes.
RunState* watchedRun = nullptr;
int runWatched(int budget) {
    return runWatchedSteps(*watchedRun, budget);
}

// Samples as the sound device's buffers would take them: recorded when asked for, their time counted,
// and with --realtime no faster than the host would play them, a buffer at a time.
void tookSamples(RunState& state, const uint8_t* samples, int count, int64_t timeBefore) {
    state.recording.add(samples, size_t(count));
    state.samplesProduced += count;
    state.passed += samplesTime - timeBefore;
    if (state.realtime && state.samplesProduced % samplesPerBuffer == 0) paceBuffer(state);
}

// Whether a frames step wants another sample.
bool framesStepGoesOn(const RunState& state) {
    return state.passed < state.target && !state.untilReached && !state.breakFired && !runMustStop();
}

// The samples of a frames step: one at a time while its steps are watched (a trace, --until-pc), else
// as many at once as the step surely still wants (at least one), up to the end of the current buffer
// (so that the pacing and a signal come in time).
void produceFramesStepSamples(RunState& state) {
    if (state.samplesProduced == 0) state.pacingStart = host.nowNanoseconds();
    uint8_t samples[samplesPerBuffer];
    const int64_t timeBefore = samplesTime;
    if (watchingSteps(state)) {
        watchedRun = &state;
        samples[0] = uint8_t(produceSampleWith(runWatched));
        tookSamples(state, samples, 1, timeBefore);
        return;
    }
    const int64_t wanted = samplesWithin(state.target - state.passed);
    const int bufferLeft = samplesPerBuffer - int(state.samplesProduced % samplesPerBuffer);
    const int count = wanted < 1 ? 1 : wanted > bufferLeft ? bufferLeft : int(wanted);
    produceSamples(samples, count);
    tookSamples(state, samples, count, timeBefore);
}

// "\n" is a carriage return and "\\" a backslash; everything else stands as it is.
std::string unescaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[++i] == 'n' ? '\r' : '\\';
        } else {
            out += text[i];
        }
    }
    return out;
}

// A snapshot saved or loaded (`doing`): false, with the reason, when it was not.
bool snapshotDone(const SnapshotOutcome& outcome, const char* doing, const std::string& path,
                  std::string& error) {
    if (outcome.ok) return true;
    error = std::string("cannot ") + doing + " the snapshot \"" + path +
            "\": " + snapshotReasonText(outcome, runnerLanguage);
    return false;
}

// The typing of a text of the user's ends once the machine has taken the text's last character: the
// blank the simulation adds after a text is not typed here, or a program that the text starts would
// take it as a key its user never pressed, or wait for it in vain.
void dropAddedBlank() {
    if (simulationText.size() >= 2) simulationText.erase(simulationText.size() - 2, 1);
}

} // namespace

// The batches the desktop's timer would run one per tick, back to back: no emulated time passes
// between them, as none passes there. A run asked to stop (a signal, the program's store to the exit
// port) stops the typing between two batches (a line at most) without a failure of the step; the run
// then ends as it was asked.
bool typeLoadedText(std::string& error) {
    while (simulationState != 0) {
        if (runMustStop()) {
            stopSimulation();
            return true;
        }
        if (paused) {
            stopSimulation();
            error = "typing stopped: the machine paused";
            return false;
        }
        if (!runSimulationBatch()) {
            error.clear(); // the box has said why
            return false;
        }
    }
    return true;
}

namespace {

// The line for a medium that could not be written back at exit; a path only a snapshot named is refused,
// and said to be.
std::string cannotWriteBack(const char* medium, const std::string& path, const char* option) {
    std::string line = std::string("cannot write the ") + medium + " back to \"" + path + "\"";
    if (namedOnlyBySnapshot(path))
        line += std::string(": that file was named by a loaded snapshot, not given with ") + option;
    return line;
}

} // namespace

std::string notWrittenReason(const std::string& path, ReplaceResult why) {
    switch (why) {
    case ReplaceResult::notRegular: return notRegularReason(path);
    case ReplaceResult::notWritable: return "it may not be written (marked read-only)";
    default: return std::strerror(errno);
    }
}

std::string cannotWrite(const char* kind, const std::string& path, ReplaceResult why) {
    return std::string("cannot write the ") + kind + " file \"" + path + "\": " + notWrittenReason(path, why);
}

bool joystickStep(const Step& step, RunState&, std::string&) {
    joystickAction(int(step.number), step.first);
    return true;
}

bool typeTextStep(const Step& step, RunState&, std::string& error) {
    if (!loadSimulationText(unescaped(step.text))) {
        error.clear();
        return false;
    }
    dropAddedBlank();
    return typeLoadedText(error);
}

bool typeFileStep(const Step& step, RunState&, std::string& error) {
    simulationFile = step.text;
    switch (simulateFromFile()) {
    case TextLoad::loaded: break;
    case TextLoad::unreadable: error = "cannot read the text file \"" + step.text + "\""; return false;
    case TextLoad::tooLong: error.clear(); return false; // the box has said its length and the limit
    }
    dropAddedBlank();
    return typeLoadedText(error);
}

void runFrames(RunState& state, int64_t frames) {
    state.target += frames * cyclesPerFrame * 1000;
    while (framesStepGoesOn(state))
        produceFramesStepSamples(state);
}

bool runFramesStep(const Step& step, RunState& state, std::string&) {
    armBreaks(state);
    runFrames(state, step.number);
    endUntilPc(state);
    endBreaks(state);
    return true;
}

bool pressKeyStep(const Step& step, RunState&, std::string&) {
    setMo5Key(int(step.number), keyPressed);
    return true;
}

bool releaseKeyStep(const Step& step, RunState&, std::string&) {
    setMo5Key(int(step.number), keyReleased);
    return true;
}

bool tapePositionStep(const Step& step, RunState&, std::string&) {
    setTapePosition(step.number == tapeEnd ? tapeImage.length : int(step.number));
    return true;
}

bool screenshotStep(const Step& step, RunState&, std::string& error) {
    if (saveScreenshot(step.text)) return true;
    error.clear(); // the failure box has said it
    return false;
}

// The file is checked and opened here, so that a name that cannot be written stops the run before the
// time is spent; the samples then go to it as they are made.
bool startRecordingStep(const Step& step, RunState& state, std::string& error) {
    state.audioFile = step.text;
    const ReplaceResult started = state.recording.start(step.text);
    if (started == ReplaceResult::written) return true;
    error = cannotWrite("audio", step.text, started);
    return false;
}

bool dumpStep(const Step& step, RunState&, std::string& error) {
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(step.last - step.first + 1));
    for (int address = step.first; address <= step.last; ++address)
        bytes.push_back(uint8_t(peekByte(address))); // looking acknowledges and switches nothing
    const ReplaceResult written = replaceFile(step.text, bytes.data(), bytes.size());
    if (written == ReplaceResult::written) return true;
    error = cannotWrite("dump", step.text, written);
    return false;
}

bool saveSnapshotStep(const Step& step, RunState&, std::string& error) {
    return snapshotDone(saveSnapshot(step.text), "save", step.text, error);
}

bool loadSnapshotStep(const Step& step, RunState&, std::string& error) {
    return snapshotDone(loadSnapshot(step.text), "load", step.text, error);
}

bool rewindStep(const Step& step, RunState&, std::string& error) {
    const SnapshotOutcome outcome = rewindBy(step.number);
    if (outcome.ok) return true;
    error = outcome.reasonRow == nothingKeptReason
                ? "--rewind: no earlier state is kept yet (one is kept every half second of emulated time)"
                : "--rewind: " + snapshotReasonText(outcome, runnerLanguage);
    return false;
}

bool hardResetStep(const Step&, RunState& state, std::string&) {
    hardReset();
    // Every mount write-protects the tape; a script that asked for a writable one keeps it so.
    if (state.tapeWritable && tapeImage.mounted) setTapeWriteProtected(0);
    return true;
}

bool programResetStep(const Step&, RunState&, std::string&) {
    programReset();
    return true;
}

int finishRun(RunState& state, std::vector<std::string>& errors) {
    // As at the desktop program's shut-down: the modified media images go back to their files, disk
    // first, then tape and card, each tried even when another failed; the recording is written whatever
    // became of them.
    int status = exitSuccess;
    if (!writeBackDisk()) {
        errors.push_back(cannotWriteBack("disk", mediaSlots.disk.path(), "--disk-writable"));
        status = exitMediaNotSaved;
    }
    if (!writeBackTape()) {
        errors.push_back(cannotWriteBack("tape", mediaSlots.tape.path(), "--tape-writable"));
        status = exitMediaNotSaved;
    }
    if (!writeBackSdCard()) {
        errors.push_back(cannotWriteBack("SD card", mediaSlots.sd.path(), "--sd"));
        status = exitMediaNotSaved;
    }
    if (state.recording.recording()) {
        const bool cut = state.recording.cut();
        const uint64_t kept = state.recording.samplesKept();
        const ReplaceResult written = state.recording.finish();
        if (written != ReplaceResult::written) {
            errors.push_back(cannotWrite("audio", state.audioFile, written));
            status = exitBadRun;
        } else if (cut) {
            errors.push_back("the audio file \"" + state.audioFile + "\" holds the first " +
                             std::to_string(kept) + " samples only: a WAV file holds no more");
            status = exitBadRun;
        }
    }
    std::string traceError;
    if (!finishTrace(state, traceError)) {
        errors.push_back(traceError);
        status = exitBadRun;
    }
    return status;
}
