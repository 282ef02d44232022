// A thousand kills of a process writing back each kind of file the user owns: after every kill the file
// holds one whole version, the old or the new, and nothing of ours stays beside it once the program next
// uses the file (mounts the medium, or writes the file again).

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "input/keyboard_mapping.h"
#include "machine/memory.h"
#include "media/disk.h"
#include "media/sd_card.h"
#include "media/tape.h"
#include "persist/media_slots.h"
#include "persist/options.h"
#include "persist/replace_file.h"
#include "persist/screenshot.h"
#include "persist/settings.h"
#include "persist/snapshot.h"
#include "persist/wav_recording.h"
#include "tests/support/fake_host.h"
#include "tests/support/folder_test.h"
#include "tests/support/kill_harness.h"
#include "tests/support/machine_state.h"
#include "video/frame_picture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A thousand kills a kind. Built with the address sanitizer, each fork copies its shadow memory and
// costs a hundred times more: the sanitized run, there for the memory errors of the writes, kills fewer.
#if defined(__SANITIZE_ADDRESS__)
constexpr int killsPerKind = 50;
#else
constexpr int killsPerKind = 1000;
#endif

// One kind of file: how it is made ready, written (its content changing with the round) and next used.
struct WriteBackKind {
    const char* name;
    const char* file;                                // in the test's folder, alone there
    std::function<void(const std::string&)> prepare; // given the file's path
    std::function<void(int round)> write;
    std::function<void()> nextUse;
};

void mountTapeAt(const std::string& path) {
    writeFileBytes(path, Bytes(65536, 0x11));
    mediaSlots.tape.directory = startFolder;
    mediaSlots.tape.fileName = "t.k7";
    mountTape(0);
    setTapeWriteProtected(0);
}

void mountDiskAt(const std::string& path) {
    writeFileBytes(path, Bytes(doubleDensityLength, 0xE5));
    mountDiskFile(path);
    setDiskWriteProtected(0);
}

void mountCardAt(const std::string& path) {
    writeFileBytes(path, Bytes(65536, 0x22));
    mountSdCardFile(path);
}

// A recording (and so a trace, made the same way): samples in pieces, then the header at the end.
void record(const std::string& path, int round) {
    WavRecording recording;
    if (recording.start(path) != ReplaceResult::written) return;
    const Bytes piece(512, uint8_t(round & 1));
    for (int i = 0; i < 512; ++i)
        recording.add(piece.data(), piece.size());
    recording.finish();
}

const WriteBackKind kinds[] = {
    {"Tape", "t.k7", mountTapeAt,
     [](int round) {
         tapeImage.data[0] = uint8_t(round & 1);
         tapeImage.modified = 1;
         writeBackTape();
     },
     [] { mountTape(0); }},
    {"Disk", "d.fd", mountDiskAt,
     [](int round) {
         diskImage.data[0] = uint8_t(round & 1);
         diskImage.modified = 1;
         writeBackDisk();
     },
     [] { mountDisk(0); }},
    {"SdCard", "c.sd", mountCardAt,
     [](int round) {
         sdCard.data[sdHeaderSize] = uint8_t(round & 1);
         sdCard.modified = 1;
         writeBackSdCard();
     },
     [] { mountSdCard(0); }},
    {"Snapshot", "s.mrx", [](const std::string&) {},
     [](int round) {
         ram[0x2100] = uint8_t(round & 1);
         saveSnapshot(startFolder + "s.mrx");
     },
     [] { saveSnapshot(startFolder + "s.mrx"); }},
    {"Screenshot", "p.bmp", [](const std::string&) {},
     [](int round) {
         framePicture[0] = uint32_t(round & 1);
         saveScreenshot(startFolder + "p.bmp");
     },
     [] { saveScreenshot(startFolder + "p.bmp"); }},
    {"Settings", "vexmir.ini", [](const std::string&) {},
     [](int round) {
         options.language = round & 1;
         writeSettings();
     },
     [] { writeSettings(); }},
    {"KeyMap", "mo5qwerty.key", [](const std::string&) {},
     [](int round) {
         hostKeyMap[0] = uint8_t(round & 1 ? 0x20 : 0x21);
         saveKeyboardMapping();
     },
     [] { saveKeyboardMapping(); }},
    {"Recording", "a.wav", [](const std::string&) {}, [](int round) { record(startFolder + "a.wav", round); },
     [] { record(startFolder + "a.wav", 0); }},
};

// In memory where the system has a memory file system: the thousands of flushes then cost nothing, and
// names, renames and what a kill leaves are the same there as on a disk.
void PrintTo(const WriteBackKind& kind, std::ostream* out) {
    *out << kind.name;
}

class KillWhileWriting : public FolderTest, public ::testing::WithParamInterface<WriteBackKind> {
  protected:
    KillWhileWriting() : FolderTest(asCurrentDirectory, "/dev/shm") {}
    void SetUp() override {
        FolderTest::SetUp();
        installFakeHost();
        resetMachineState();
        startFolder = folder;
    }
};

TEST_P(KillWhileWriting, EveryKillLeavesOneWholeVersionAndNothingThatStays) {
    const WriteBackKind& kind = GetParam();
    const std::string target = pathOf(kind.file);
    kind.prepare(target);
    // The two versions the writes alternate between, as the program itself writes them.
    std::vector<Bytes> versions;
    for (int round = 0; round < 2; ++round) {
        kind.write(round);
        versions.push_back(readFile(target));
    }
    ASSERT_NE(versions[0], versions[1]);
    ASSERT_FALSE(versions[0].empty());
    const std::string ours = temporaryNamePrefix(target).substr(folder.size());
    int leftovers = 0;
    KillPlan plan;
    plan.kills = killsPerKind;
    plan.write = kind.write;
    plan.check = [&]() -> std::string {
        const Bytes content = readFile(target);
        if (content != versions[0] && content != versions[1])
            return "the file holds " + std::to_string(content.size()) + " bytes of neither version";
        const std::vector<std::string> names = entries(folder);
        for (const std::string& name : names) {
            if (name == kind.file) continue;
            if (name.rfind(ours, 0) != 0) return "\"" + name + "\" was left, a name not ours";
            ++leftovers;
        }
        kind.nextUse();
        if (entries(folder) != std::vector<std::string>{kind.file})
            return "a leftover stayed after the next use";
        return {};
    };
    const KillReport report = killWhileWriting(plan);
    EXPECT_EQ(report.fault, "");
    EXPECT_EQ(report.kills, plan.kills);
    RecordProperty("leftoversRemoved", leftovers);
}

INSTANTIATE_TEST_SUITE_P(EachKind, KillWhileWriting, ::testing::ValuesIn(kinds),
                         [](const ::testing::TestParamInfo<WriteBackKind>& info) { return info.param.name; });

} // namespace
