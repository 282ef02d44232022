#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "../support/child_process.h"
#include "../support/folder_test.h"
#include "persist/free_name.h"
#include "persist/replace_file.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Names = std::vector<std::string>;

class ReplaceFile : public FolderTest {
  protected:
    void TearDown() override { chmod(folder.c_str(), 0700); } // so that the folder can go
    ReplaceResult replace(const std::string& name, const Bytes& bytes) {
        return replaceFile(pathOf(name), bytes.data(), bytes.size());
    }
    static struct stat statOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
        return info;
    }
};

TEST_F(ReplaceFile, NewContentTakesThePlaceOfTheOldAndKeepsItsPermissions) {
    writeFile(pathOf("tape.k7"), {1, 2, 3, 4, 5});
    chmod(pathOf("tape.k7").c_str(), 0640);
    ASSERT_EQ(replace("tape.k7", {9, 8}), ReplaceResult::written);
    EXPECT_EQ(readFile(pathOf("tape.k7")), (Bytes{9, 8}));
    EXPECT_EQ(statOf(pathOf("tape.k7")).st_mode & 07777, 0640u);
    EXPECT_EQ(entries(folder), (Names{"tape.k7"}));
}

TEST_F(ReplaceFile, AMissingFileIsCreated) {
    ASSERT_TRUE(replaceFileContents(pathOf("new.k7"), Bytes{7}.data(), 1));
    EXPECT_EQ(readFile(pathOf("new.k7")), (Bytes{7}));
    EXPECT_EQ(entries(folder), (Names{"new.k7"}));
}

TEST_F(ReplaceFile, ALinkIsFollowedAndStaysALink) {
    std::filesystem::create_directory(pathOf("real"));
    writeFile(pathOf("real/tape.k7"), {1});
    std::filesystem::create_symlink(pathOf("real/tape.k7"), pathOf("link.k7"));
    ASSERT_EQ(replace("link.k7", {2, 2}), ReplaceResult::written);
    EXPECT_TRUE(std::filesystem::is_symlink(pathOf("link.k7")));
    EXPECT_EQ(readFile(pathOf("real/tape.k7")), (Bytes{2, 2}));
}

TEST_F(ReplaceFile, AFailureLeavesWhatWasThereAndNoTemporaryFile) {
    // A folder where the file should be is no file to replace.
    std::filesystem::create_directory(pathOf("disk.fd"));
    writeFile(pathOf("disk.fd/kept"), {4});
    EXPECT_EQ(replace("disk.fd", {1, 2}), ReplaceResult::notRegular);
    EXPECT_EQ(readFile(pathOf("disk.fd/kept")), (Bytes{4}));
    // A FIFO neither: nothing waits for a reader, and the FIFO stays.
    ASSERT_EQ(mkfifo(pathOf("pipe.k7").c_str(), 0666), 0);
    alarm(10); // a blocked open would end the test here
    EXPECT_EQ(replace("pipe.k7", {1}), ReplaceResult::notRegular);
    alarm(0);
    EXPECT_TRUE(S_ISFIFO(statOf(pathOf("pipe.k7")).st_mode));
    // A folder that does not exist: nothing can be made there.
    EXPECT_EQ(replace("gone/tape.k7", {1}), ReplaceResult::failed);
    EXPECT_EQ(entries(folder), (Names{"disk.fd", "pipe.k7"}));
}

TEST_F(ReplaceFile, AFileWithoutWriteBitsIsRefusedUntouchedEvenForRoot) {
    writeFile(pathOf("tape.k7"), {1, 2, 3});
    chmod(pathOf("tape.k7").c_str(), 0444);
    EXPECT_EQ(replace("tape.k7", {9}), ReplaceResult::notWritable);
    EXPECT_EQ(readFile(pathOf("tape.k7")), (Bytes{1, 2, 3}));
    EXPECT_EQ(statOf(pathOf("tape.k7")).st_mode & 07777, 0444u);
    EXPECT_EQ(entries(folder), (Names{"tape.k7"}));
}

TEST_F(ReplaceFile, AFileWithSeveralNamesIsWrittenInPlaceSoThatEveryNameSeesIt) {
    writeFile(pathOf("tape.k7"), {1, 2, 3, 4});
    ASSERT_EQ(link(pathOf("tape.k7").c_str(), pathOf("copy.k7").c_str()), 0);
    const ino_t inode = statOf(pathOf("tape.k7")).st_ino;
    ASSERT_EQ(replace("tape.k7", {5, 6}), ReplaceResult::written);
    EXPECT_EQ(readFile(pathOf("copy.k7")), (Bytes{5, 6}));
    EXPECT_EQ(statOf(pathOf("tape.k7")).st_ino, inode);
    EXPECT_EQ(statOf(pathOf("tape.k7")).st_nlink, 2u);
    EXPECT_EQ(entries(folder), (Names{"copy.k7", "tape.k7"}));
}

// A folder the user may not write, holding a tape the user may write: the tape is written in place.
// A name that does not exist there yet cannot be made, and nothing else appears.
TEST_F(ReplaceFile, AFolderThatRefusesNewFilesStillLetsAWritableFileBeWritten) {
    writeFile(pathOf("tape.k7"), {1, 2, 3});
    chmod(pathOf("tape.k7").c_str(), 0644);
    const int status = runUnprivileged({folder, pathOf("tape.k7")}, [&] {
        if (chmod(folder.c_str(), 0555) != 0) return 10;
        if (replace("tape.k7", {7, 7, 7, 7, 7}) != ReplaceResult::written) return 11;
        if (replace("other.k7", {1}) != ReplaceResult::failed) return 12;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(pathOf("tape.k7")), (Bytes{7, 7, 7, 7, 7}));
    EXPECT_EQ(entries(folder), (Names{"tape.k7"}));
}

// Root writing back a user's tape, and a user writing back a tape of another group it may write: the
// file keeps its owner and group whichever way it is written.
TEST_F(ReplaceFile, OwnerAndGroupAreKept) {
    if (!runningAsRoot()) GTEST_SKIP() << "giving files to other users needs root";
    writeFile(pathOf("users.k7"), {1});
    ASSERT_EQ(chown(pathOf("users.k7").c_str(), unprivilegedUser, unprivilegedGroup), 0);
    ASSERT_EQ(replace("users.k7", {2, 2}), ReplaceResult::written);
    EXPECT_EQ(statOf(pathOf("users.k7")).st_uid, unprivilegedUser);
    EXPECT_EQ(statOf(pathOf("users.k7")).st_gid, unprivilegedGroup);
    EXPECT_EQ(readFile(pathOf("users.k7")), (Bytes{2, 2}));

    writeFile(pathOf("shared.k7"), {1});
    ASSERT_EQ(chown(pathOf("shared.k7").c_str(), unprivilegedUser, 0), 0);
    chmod(pathOf("shared.k7").c_str(), 0664);
    const int status = runUnprivileged({folder}, [&] {
        return replace("shared.k7", {3, 3, 3}) == ReplaceResult::written ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(statOf(pathOf("shared.k7")).st_gid, 0u);
    EXPECT_EQ(readFile(pathOf("shared.k7")), (Bytes{3, 3, 3}));
    EXPECT_EQ(entries(folder), (Names{"shared.k7", "users.k7"}));
}

// The process dies while the new content is being written (here by passing its file-size limit):
// the old file is whole and nothing else is left in the folder.
TEST_F(ReplaceFile, AKillDuringTheWriteLeavesTheOldFileAndNothingElse) {
    writeFile(pathOf("tape.k7"), {1, 2, 3});
    const int status = runInChild([&] {
        const rlimit noCore{0, 0}, small{4096, 4096};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &small);
        signal(SIGXFSZ, SIG_DFL);
        const Bytes large(1 << 20, 0x55);
        replace("tape.k7", large);
        return 0;
    });
    EXPECT_EQ(status, 128 + SIGXFSZ);
    EXPECT_EQ(readFile(pathOf("tape.k7")), (Bytes{1, 2, 3}));
    EXPECT_EQ(entries(folder), (Names{"tape.k7"}));
}

// The longest names the file system takes are written back like any other: the temporary name is
// short whatever the target's.
TEST_F(ReplaceFile, NamesAsLongAsTheSystemAllowsAreWrittenBack) {
    for (const size_t length : {size_t(200), size_t(249), size_t(252), size_t(255)}) {
        const std::string name = std::string(length - 3, 'n') + ".k7";
        writeFile(pathOf(name), {1, 2});
        EXPECT_EQ(replace(name, {3, 4, 5}), ReplaceResult::written) << length;
        EXPECT_EQ(readFile(pathOf(name)), (Bytes{3, 4, 5})) << length;
        EXPECT_EQ(entries(folder), (Names{name})) << length;
        std::filesystem::remove(pathOf(name));
        EXPECT_EQ(replace(name, {6}), ReplaceResult::written) << length; // a new file too
        EXPECT_EQ(entries(folder), (Names{name})) << length;
        std::filesystem::remove(pathOf(name));
    }
}

// A writer killed between naming its temporary file and renaming it leaves that name behind. The next
// write of the same file removes it when its writer has gone, and leaves everything else alone.
TEST_F(ReplaceFile, TemporaryFilesLeftByAKilledWriterGoAtTheNextWrite) {
    writeFile(pathOf("disk.fd"), {1});
    const pid_t gone = fork(); // a process that has ended
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    waitpid(gone, nullptr, 0);
    // Stand-ins for what a kill leaves: the names of a writer that has gone and of one that still runs,
    // beside names that are not ours for this file.
    const std::string stem = temporaryNamePrefix(pathOf("disk.fd")).substr(folder.size());
    ASSERT_EQ(stem.rfind(".vexmir-", 0), 0u) << stem;
    EXPECT_EQ(temporaryNamePrefix(pathOf(std::string(250, 'd'))).size(), folder.size() + stem.size());
    const std::string deadWriter = stem + std::to_string(gone) + "-0";
    const std::string liveWriter = stem + std::to_string(getppid()) + "-0";
    for (const std::string& name : {deadWriter, liveWriter, std::string(".vexmir-00000000-1-0"),
                                    std::string("disk.fd.XXXXXX"), stem + "x-0"})
        writeFile(pathOf(name), {7});
    ASSERT_EQ(replace("disk.fd", {3}), ReplaceResult::written);
    EXPECT_EQ(readFile(pathOf("disk.fd")), (Bytes{3}));
    EXPECT_FALSE(exists(pathOf(deadWriter)));
    EXPECT_TRUE(exists(pathOf(liveWriter)));
    EXPECT_EQ(entries(folder).size(), 5u);
    // The mounts remove them too, without writing.
    writeFile(pathOf(deadWriter), {7});
    removeLeftoverTemporaries(pathOf("disk.fd"));
    EXPECT_FALSE(exists(pathOf(deadWriter)));
    EXPECT_EQ(entries(folder).size(), 5u);
}

// Content made a piece at a time (a trace, a recording) replaces the old file only once committed.
TEST_F(ReplaceFile, AReplacementMadeInPiecesTakesThePlaceOfTheOldOnlyWhenCommitted) {
    writeFile(pathOf("trace.txt"), {1, 2, 3});
    chmod(pathOf("trace.txt").c_str(), 0640);
    Bytes expected = {0, 0, 0, 0};
    FileReplacement replacement;
    ASSERT_EQ(replacement.open(pathOf("trace.txt")), ReplaceResult::written);
    replacement.write(expected.data(), expected.size());
    for (int piece = 1; piece <= 300; ++piece) { // some small, some larger than what is gathered
        const Bytes bytes(size_t(piece * (piece % 7 == 0 ? 1000 : 3)), uint8_t(piece));
        replacement.write(bytes.data(), bytes.size());
        expected.insert(expected.end(), bytes.begin(), bytes.end());
    }
    const Bytes header = {9, 8, 7, 6};
    replacement.writeAt(0, header.data(), header.size());
    std::copy(header.begin(), header.end(), expected.begin());
    EXPECT_EQ(replacement.size(), expected.size());
    EXPECT_EQ(readFile(pathOf("trace.txt")), (Bytes{1, 2, 3})); // nothing shows before the commit
    EXPECT_EQ(entries(folder), (Names{"trace.txt"}));
    ASSERT_EQ(replacement.commit(), ReplaceResult::written);
    EXPECT_EQ(readFile(pathOf("trace.txt")), expected);
    EXPECT_EQ(statOf(pathOf("trace.txt")).st_mode & 07777, 0640u);
    EXPECT_EQ(entries(folder), (Names{"trace.txt"}));

    // A few bytes, committed as they are.
    FileReplacement small;
    ASSERT_EQ(small.open(pathOf("trace.txt")), ReplaceResult::written);
    small.write(header.data(), 2);
    ASSERT_EQ(small.commit(), ReplaceResult::written);
    EXPECT_EQ(readFile(pathOf("trace.txt")), (Bytes{9, 8}));
    EXPECT_EQ(statOf(pathOf("trace.txt")).st_mode & 07777, 0640u);
    expected = {9, 8};

    // Abandoned, or dropped unfinished: the old file stays.
    for (const bool abandoned : {true, false}) {
        FileReplacement dropped;
        ASSERT_EQ(dropped.open(pathOf("trace.txt")), ReplaceResult::written);
        dropped.write(header.data(), header.size());
        if (abandoned) dropped.abandon();
    }
    EXPECT_EQ(readFile(pathOf("trace.txt")), expected);
    EXPECT_EQ(entries(folder), (Names{"trace.txt"}));
}

TEST_F(ReplaceFile, AReplacementIsRefusedAtOnceWhereReplaceFileRefuses) {
    ASSERT_EQ(mkfifo(pathOf("pipe.txt").c_str(), 0666), 0);
    writeFile(pathOf("marked.txt"), {1});
    chmod(pathOf("marked.txt").c_str(), 0444);
    const struct {
        const char* name;
        ReplaceResult result;
    } cases[] = {
        {"pipe.txt", ReplaceResult::notRegular},
        {"marked.txt", ReplaceResult::notWritable},
        {"gone/t.txt", ReplaceResult::failed},
    };
    alarm(10); // a blocked open would end the test here
    for (const auto& c : cases) {
        FileReplacement replacement;
        EXPECT_EQ(replacement.open(pathOf(c.name)), c.result) << c.name;
        EXPECT_FALSE(replacement.isOpen()) << c.name;
    }
    alarm(0);
    EXPECT_EQ(readFile(pathOf("marked.txt")), (Bytes{1}));
    EXPECT_EQ(entries(folder), (Names{"marked.txt", "pipe.txt"}));
}

// A full disk (here the file-size limit, its signal ignored) fails the commit and keeps the old file.
TEST_F(ReplaceFile, AReplacementThatCannotBeWrittenWholeKeepsTheOldFile) {
    writeFile(pathOf("a.wav"), {1, 2, 3});
    const int status = runInChild([&] {
        const rlimit small{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &small);
        signal(SIGXFSZ, SIG_IGN);
        FileReplacement replacement;
        if (replacement.open(pathOf("a.wav")) != ReplaceResult::written) return 10;
        const Bytes bytes(1000, 0x55);
        for (int i = 0; i < 100; ++i)
            replacement.write(bytes.data(), bytes.size());
        return replacement.commit() == ReplaceResult::failed ? 0 : 11;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(pathOf("a.wav")), (Bytes{1, 2, 3}));
    EXPECT_EQ(entries(folder), (Names{"a.wav"}));
}

// A file with another name is written in place at the commit, so that the other name sees it too.
TEST_F(ReplaceFile, AReplacementOfAFileWithSeveralNamesIsCopiedInPlace) {
    writeFile(pathOf("trace.txt"), {1, 2, 3, 4, 5, 6});
    ASSERT_EQ(link(pathOf("trace.txt").c_str(), pathOf("other.txt").c_str()), 0);
    FileReplacement replacement;
    ASSERT_EQ(replacement.open(pathOf("trace.txt")), ReplaceResult::written);
    const Bytes bytes(200000, 0x3C);
    replacement.write(bytes.data(), bytes.size());
    EXPECT_EQ(readFile(pathOf("other.txt")), (Bytes{1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(replacement.commit(), ReplaceResult::written);
    EXPECT_EQ(readFile(pathOf("other.txt")), bytes);
    EXPECT_EQ(statOf(pathOf("trace.txt")).st_nlink, 2u);
    EXPECT_EQ(entries(folder), (Names{"other.txt", "trace.txt"}));
}

TEST_F(ReplaceFile, ANewFileNeverTakesANameThatIsUsed) {
    writeFile(pathOf("prog.k7"), {1});
    std::filesystem::create_symlink(pathOf("nowhere"), pathOf("dangling.k7"));
    EXPECT_EQ(createNewFile(pathOf("prog.k7"), Bytes{9}.data(), 1), ReplaceResult::taken);
    EXPECT_EQ(createNewFile(pathOf("dangling.k7"), Bytes{9}.data(), 1), ReplaceResult::taken);
    EXPECT_EQ(readFile(pathOf("prog.k7")), (Bytes{1}));
    EXPECT_FALSE(exists(pathOf("nowhere")));
    EXPECT_EQ(createNewFile(pathOf("fresh.k7"), Bytes{9}.data(), 1), ReplaceResult::written);
    EXPECT_EQ(readFile(pathOf("fresh.k7")), (Bytes{9}));
}

TEST_F(ReplaceFile, TheFirstFreeNameIsTheFirstThatNamesNothing) {
    EXPECT_EQ(firstFreeName(folder, "prog", ".k7"), "prog.k7");
    writeFile(pathOf("prog.k7"), {1});
    // Taken names are passed over, whether they hold a file, a dangling link or an unreadable file.
    std::filesystem::create_symlink(pathOf("nowhere"), pathOf("prog-1.k7"));
    writeFile(pathOf("prog-2.k7"), {5});
    chmod(pathOf("prog-2.k7").c_str(), 0);
    EXPECT_EQ(firstFreeName(folder, "prog", ".k7"), "prog-3.k7");
    EXPECT_EQ(firstFreeName(folder + "gone/", "prog", ".k7"), "prog.k7");
    EXPECT_EQ(entries(folder), (Names{"prog-1.k7", "prog-2.k7", "prog.k7"}));
}

TEST_F(ReplaceFile, ANewFileUnderAFreeNameLeavesTheTakenOnesAlone) {
    writeFile(pathOf("prog.k7"), {1});
    std::string name;
    EXPECT_EQ(createUnderFreeName(folder, "prog", ".k7", Bytes{7, 8}.data(), 2, name),
              ReplaceResult::written);
    EXPECT_EQ(name, "prog-1.k7");
    EXPECT_EQ(readFile(pathOf("prog-1.k7")), (Bytes{7, 8}));
    EXPECT_EQ(readFile(pathOf("prog.k7")), (Bytes{1}));
    // A folder that cannot be searched has no free name.
    EXPECT_EQ(createUnderFreeName(folder + "prog.k7/", "prog", ".k7", Bytes{7}.data(), 1, name),
              ReplaceResult::taken);
    EXPECT_EQ(name, "");
    EXPECT_EQ(entries(folder), (Names{"prog-1.k7", "prog.k7"}));
}

TEST_F(ReplaceFile, ACopyHoldingExactlyTheBytesIsTakenAgainAndNoOtherIsTouched) {
    const Bytes bytes = {7, 8};
    writeFile(pathOf("prog.k7"), {7, 9});      // the same size, changed since
    writeFile(pathOf("prog-1.k7"), {7, 8, 9}); // longer
    writeFile(pathOf("prog-2.k7"), bytes);     // the same bytes, but the user's read-only mark
    chmod(pathOf("prog-2.k7").c_str(), 0444);
    writeFile(pathOf("elsewhere"), bytes);
    std::filesystem::create_symlink(pathOf("elsewhere"), pathOf("prog-3.k7")); // a link to the same bytes
    std::string name;
    EXPECT_EQ(createUnderFreeName(folder, "prog", ".k7", bytes.data(), bytes.size(), name),
              ReplaceResult::written);
    EXPECT_EQ(name, "prog-4.k7") << "none of those is a copy to take again";
    EXPECT_EQ(readFile(pathOf("prog-4.k7")), bytes);
    const auto modified = std::filesystem::last_write_time(pathOf("prog-4.k7"));

    // Converted again: the copy made is found, as it is; nothing is written.
    EXPECT_EQ(createUnderFreeName(folder, "prog", ".k7", bytes.data(), bytes.size(), name),
              ReplaceResult::written);
    EXPECT_EQ(name, "prog-4.k7");
    EXPECT_EQ(std::filesystem::last_write_time(pathOf("prog-4.k7")), modified);
    EXPECT_EQ(entries(folder),
              (Names{"elsewhere", "prog-1.k7", "prog-2.k7", "prog-3.k7", "prog-4.k7", "prog.k7"}));
    EXPECT_EQ(readFile(pathOf("prog.k7")), (Bytes{7, 9}));
}

} // namespace
