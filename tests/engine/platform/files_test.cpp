/*
 * Exercises atomic whole-file writes, capped reads, commits of several files, recovery after a
 * kill, removal of stale temporaries and the folder lock. New content goes to a hidden temporary
 * beside its target and is then renamed over it, so tests check both the target's bytes and the
 * folder's listing. Failures come from real obstacles, from a hook that fails a chosen step once,
 * or from a child process killed at a chosen file operation. After a kill, recovery runs first and
 * the removal of leftovers second.
 */
#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include "engine/platform/folder_lock.h"
#include "engine/runtime/log.h"
#include "platform_fixture.h"

namespace engine {
namespace {

using FilesTest = testing::PlatformTest;

TEST_F(FilesTest, WritesAndReplacesWholeFilesWithAnyBytes) {
    const auto path = data_ / "record.FI";
    // The length is given because the text starts with a NUL byte and would otherwise be taken as
    // empty. It counts three raw bytes, a space, four letters and a line break: 9.
    const std::string binary("\0\x01\xff text\n", 9);
    Write(path, binary);
    EXPECT_EQ(Read(path), binary);

    Write(path, "short");
    EXPECT_EQ(Read(path), "short");
    Write(path, "");
    EXPECT_EQ(Read(path), "");
    // No temporary is left beside the target.
    EXPECT_EQ(Entries(data_), std::vector<std::string>{"record.FI"});
}

TEST_F(FilesTest, FailureBeforeTheRenameKeepsTheOldFileWhole) {
    // Pairs a step with the word its error message must contain.
    struct Case {
        AtomicWriteStep step;
        const char* named;
    };
    const Case cases[] = {
        {AtomicWriteStep::Create, "creating"}, {AtomicWriteStep::Write, "writing"},
        {AtomicWriteStep::Flush, "flushing"},  {AtomicWriteStep::Close, "closing"},
        {AtomicWriteStep::Rename, "renaming"},
    };
    const auto path = data_ / "BasicData.FI";
    // Old and new content differ in both letter and size, so a partly replaced file could not pass
    // for the old one.
    const std::string old(4096, 'o');
    Write(path, old);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        FailNextAtomicWrite(c.step);
        const auto written = WriteFileAtomic(path, std::string(8192, 'n'));
        EXPECT_FALSE(written);
        const std::string& error = written.Error();
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_EQ(Read(path), old);
        // A failed write also takes its temporary away, whichever step it failed at.
        EXPECT_EQ(Entries(data_), std::vector<std::string>{"BasicData.FI"});
    }
    // The hook fails one write only.
    Write(path, "new");
    EXPECT_EQ(Read(path), "new");
}

TEST_F(FilesTest, RealFailuresAreReportedWithTheirReason) {
    // Holds a write's result together with the pieces of text its error must contain. The writes
    // run while the table is being built, not in the loop below.
    struct Case {
        const char* what;
        Result<> written;
        std::vector<const char*> fragments;
    };
    // A folder in the way of the target: the rename is refused and nothing is left behind.
    std::filesystem::create_directory(data_ / "taken");
    // Opened before the table, whose initialisers do the writes, so that anything they logged
    // would be caught.
    LogCapture log;
    const Case cases[] = {
        {"missing folder",
         WriteFileAtomic(data_ / "missing" / "file", "x"),
         {"creating the temporary file", "No such file or directory"}},
        {"folder in the way", WriteFileAtomic(data_ / "taken", "x"), {"renaming"}},
        {"no file name", WriteFileAtomic("", "x"), {"not a file path"}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.written) << c.what;
        for (const char* fragment : c.fragments)
            EXPECT_NE(c.written.Error().find(fragment), std::string::npos) << c.written.Error();
    }
    // Only the folder that was in the way remains; the refused rename left no temporary beside it.
    EXPECT_EQ(Entries(data_), std::vector<std::string>{"taken"});

    const auto absent = ReadFileBytes(data_ / "absent");
    EXPECT_FALSE(absent);
    EXPECT_NE(absent.Error().find("absent"), std::string::npos) << absent.Error();
    const auto folder = ReadFileBytes(data_ / "taken");
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.Error().find("not a regular file"), std::string::npos) << folder.Error();
    EXPECT_TRUE(log.Lines().empty()) << "the callers log what they make of a failure";
}

TEST_F(FilesTest, ResetClearsAPendingFailure) {
    // This arms a failure that no write uses up before the reset, so the write after it must
    // succeed.
    FailNextAtomicWrite(AtomicWriteStep::Write);
    ResetPlatform();
    const auto written = WriteFileAtomic(data_ / "file", "x");
    EXPECT_TRUE(written) << written.Error();
}

TEST_F(FilesTest, ReadsOnlyRegularFilesUnderTheirCap) {
    // A FIFO would block an ordinary open for ever.
    ASSERT_EQ(::mkfifo((data_ / "fifo").c_str(), 0600), 0);
    const auto fifo = ReadFileBytes(data_ / "fifo");
    EXPECT_FALSE(fifo);
    EXPECT_NE(fifo.Error().find("not a regular file"), std::string::npos) << fifo.Error();

    Write(data_ / "big", std::string(1000, 'b'));
    // The cap is inclusive: 1000 bytes are refused under a cap of 999 and read under a cap of
    // 1000. The error gives the file's real size.
    const auto big = ReadFileBytes(data_ / "big", 999);
    EXPECT_FALSE(big);
    EXPECT_NE(big.Error().find("1000 bytes"), std::string::npos) << big.Error();
    EXPECT_EQ(ReadFileBytes(data_ / "big", 1000).ValueOr(""), std::string(1000, 'b'));
}

TEST_F(FilesTest, CommitReplacesEveryFileOrNone) {
    Write(data_ / "A.FI", "old a");
    Write(data_ / "B.FI", "old b");
    // A commit takes a list of targets with their new content and treats them as one change.
    const FileWrite writes[] = {{data_ / "A.FI", "new a"}, {data_ / "B.FI", "new b"}};
    const auto committed = CommitFiles(writes);
    ASSERT_TRUE(committed) << committed.Error();
    EXPECT_EQ(Read(data_ / "A.FI"), "new a");
    EXPECT_EQ(Read(data_ / "B.FI"), "new b");
    EXPECT_EQ(Entries(data_), (std::vector<std::string>{"A.FI", "B.FI"}));

    // A failure at the first or the last file changes neither and leaves nothing behind.
    for (AtomicWriteStep step : {AtomicWriteStep::Create, AtomicWriteStep::Write,
                                 AtomicWriteStep::Flush, AtomicWriteStep::Close}) {
        const int failedBefore = FailedWriteCount();
        FailNextAtomicWrite(step);
        const FileWrite next[] = {{data_ / "A.FI", "x"}, {data_ / "B.FI", "y"}};
        EXPECT_FALSE(CommitFiles(next));
        // A failed commit counts as one failed write, however many files it holds.
        EXPECT_EQ(FailedWriteCount(), failedBefore + 1);
        EXPECT_EQ(Read(data_ / "A.FI"), "new a");
        EXPECT_EQ(Read(data_ / "B.FI"), "new b");
        EXPECT_EQ(Entries(data_), (std::vector<std::string>{"A.FI", "B.FI"}));
    }
    // The first file could be written, but the second one's folder does not exist, which refuses
    // the commit as a whole.
    const FileWrite missing[] = {{data_ / "A.FI", "x"}, {data_ / "gone" / "B.FI", "y"}};
    const auto refused = CommitFiles(missing);
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.Error().find("every file of a commit"), std::string::npos) << refused.Error();
}

// The iterator's own descriptor on /proc/self/fd is counted as well. It adds the same to every
// count, so only the difference between two counts has a meaning.
int OpenDescriptorCount() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                          std::filesystem::directory_iterator()));
}

// The files a save replaces are let go of after it returns; none stays open for good.
TEST_F(FilesTest, ReplacedFilesAreAllLetGo) {
    Write(data_ / "A.FI", "old a");
    Write(data_ / "B.FI", "old b");
    // Replaced files may stay open for a while after a save returns. The platform is reset before
    // both counts so that files still waiting to be closed do not blur the comparison.
    ResetPlatform();
    const int before = OpenDescriptorCount();
    for (int i = 0; i < 20; ++i) {
        const FileWrite writes[] = {{data_ / "A.FI", std::to_string(i)},
                                    {data_ / "B.FI", std::to_string(i)}};
        const auto committed = CommitFiles(writes);
        ASSERT_TRUE(committed) << committed.Error();
        // A single write in every round replaces the file that the commit has just put there, so
        // both ways of replacing a file are covered by the count.
        Write(data_ / "A.FI", "a");
    }
    ResetPlatform();
    EXPECT_EQ(OpenDescriptorCount(), before);
    // B.FI is written by commits only, so it holds the last round's number, 19.
    EXPECT_EQ(Read(data_ / "B.FI"), "19");
    EXPECT_EQ(Entries(data_), (std::vector<std::string>{"A.FI", "B.FI"}));
}

// Runs a commit in a child process that is killed at its `n`th file operation; true when the
// child finished the commit before the kill came.
bool CommitKilledAt(const std::filesystem::path& folder, long long n) {
    const pid_t child = ::fork();
    // The child must leave through _exit. Returning would run the rest of the tests in a second
    // process, and a plain exit would run handlers and flush buffers copied from the parent.
    if (child == 0) {
        Log::SetConsoleEnabled(false);
        KillAtFileOperation(n);
        const FileWrite writes[] = {
            {folder / "A.FI", "new a"}, {folder / "B.FI", "new b"}, {folder / "C.FI", "new c"}};
        ::_exit(CommitFiles(writes) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has not exited, and one whose commit failed exits with 1; both
    // give false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FilesTest, AKilledCommitIsFinishedOrDiscardedByTheNextStart) {
    int finished = 0;
    int killed = 0;
    // Every file operation of the commit is the point of death once: n grows until the child
    // finishes before its kill is due, which ends the loop.
    for (long long n = 1;; ++n) {
        SCOPED_TRACE(n);
        // The old content is written again each round, since an earlier round may have finished
        // its commit. Adding 32 turns a capital ASCII letter into a small one, so A.FI (65 + 32 =
        // 97) holds "old a".
        for (const char* name : {"A.FI", "B.FI", "C.FI"})
            Write(data_ / name, std::string("old ") + static_cast<char>(name[0] + 32));
        const bool done = CommitKilledAt(data_, n);
        // Recovery comes first because it finishes a recorded commit by renaming that commit's
        // temporaries. What is left afterwards belongs to a dead process and can go.
        RecoverFileCommits(data_);
        RemoveStaleTemporaries(data_, false);
        const std::string a = Read(data_ / "A.FI");
        // The first file decides what the other two must hold, so a mixture of old and new fails
        // at any kill point.
        const bool isNew = a == "new a";
        EXPECT_EQ(Read(data_ / "B.FI"), isNew ? "new b" : "old b");
        EXPECT_EQ(Read(data_ / "C.FI"), isNew ? "new c" : "old c");
        EXPECT_EQ(Entries(data_), (std::vector<std::string>{"A.FI", "B.FI", "C.FI"}));
        if (done) {
            EXPECT_TRUE(isNew);
            break;
        }
        ++killed;
        if (isNew) ++finished;
    }
    // Killed before the intent record: discarded; after it: finished.
    EXPECT_GT(killed, 10);
    EXPECT_GT(finished, 0);
    // At least one kill must fall on each side of the record: some commits finished by recovery,
    // and some discarded.
    EXPECT_LT(finished, killed);
}

// A commit writes every file before it waits for the first flush, so that the flushes overlap:
// killed at its first flush, every temporary is there in full and no target has changed.
TEST_F(FilesTest, ACommitWritesEveryFileBeforeItsFirstFlush) {
    for (const char* name : {"A.FI", "B.FI", "C.FI"})
        Write(data_ / name, "old");
    // Creating and writing each of the three files, then the first flush.
    EXPECT_FALSE(CommitKilledAt(data_, 3 * 2 + 1));
    std::vector<std::string> temporaries;
    // No recovery runs here, so the killed child's leftovers can still be read. Temporaries are
    // told from targets by their leading dot.
    for (const std::string& name : Entries(data_)) {
        if (name.starts_with(".")) temporaries.push_back(Read(data_ / name));
    }
    std::sort(temporaries.begin(), temporaries.end());
    EXPECT_EQ(temporaries, (std::vector<std::string>{"new a", "new b", "new c"}));
    for (const char* name : {"A.FI", "B.FI", "C.FI"})
        EXPECT_EQ(Read(data_ / name), "old");
}

TEST_F(FilesTest, OnlyTemporariesOfGoneProcessesAreRemoved) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The child has exited and been waited for, so its id no longer belongs to a process. Without
    // the wait it would linger as a zombie and still look present.
    const std::string gone = ".BasicData.FI.tmp-" + std::to_string(child) + "-7-0";
    const std::string mine = ".MapData.FI.tmp-" + std::to_string(::getpid()) + "-7-0";
    std::filesystem::create_directories(data_ / "user" / "saved");
    // The last two names only resemble temporaries: one has no target name or numbers, the other
    // no leading dot. Both must stay.
    for (const auto& path : {data_ / gone, data_ / mine, data_ / "user" / "saved" / gone,
                             data_ / ".tmp-x", data_ / "notes.tmp-1-2"})
        Write(path, "x");
    // The flag chooses whether subfolders are searched. The first call removes the one in the
    // folder itself, the second the one under user/saved.
    EXPECT_EQ(RemoveStaleTemporaries(data_, false), 1);
    EXPECT_EQ(RemoveStaleTemporaries(data_, true), 1);
    // The temporary bearing this process's id is kept, because its writer is still running.
    EXPECT_EQ(Entries(data_),
              (std::vector<std::string>{".MapData.FI.tmp-" + std::to_string(::getpid()) + "-7-0",
                                        ".tmp-x", "notes.tmp-1-2", "user"}));
    EXPECT_TRUE(Entries(data_ / "user" / "saved").empty());
}

// The numbers in the record's name, 1-2-3, match the ending of A.FI's temporary, so that one is
// renamed over its target. B.FI's temporary ends in 4-5-6, for which there is no record, and stays
// untouched.
TEST_F(FilesTest, ACommitRecordRenamesOnlyItsOwnTemporaries) {
    Write(data_ / "A.FI", "old a");
    Write(data_ / ".A.FI.tmp-1-2-3.c1-2-3", "new a");
    Write(data_ / ".B.FI.tmp-4-5-6.c4-5-6", "other commit");
    Write(data_ / ".commit-intent-1-2-3", "");
    LogCapture log;
    // The result counts finished commits, while the log line gives the number of files in the
    // commit.
    EXPECT_EQ(RecoverFileCommits(data_), 1);
    EXPECT_TRUE(log.Contains("was finished (1 files)"));
    EXPECT_EQ(Read(data_ / "A.FI"), "new a");
    // The record itself is gone too, so the same commit is not finished twice.
    EXPECT_EQ(Entries(data_), (std::vector<std::string>{".B.FI.tmp-4-5-6.c4-5-6", "A.FI"}));
}

TEST_F(FilesTest, AFolderIsLockedByOneHolderAtATime) {
    auto first = FolderLock::Acquire(data_);
    ASSERT_TRUE(first) << first.Error();
    EXPECT_TRUE(FolderLock::IsLocked(data_));
    // The lock also holds against a second request from the same process, and the refusal names
    // the folder.
    const auto second = FolderLock::Acquire(data_);
    EXPECT_FALSE(second);
    EXPECT_NE(second.Error().find(data_.string()), std::string::npos) << second.Error();
    // Dropping the held object releases the lock at once; the file system needs no other cleanup
    // before the next request.
    first.Value().reset();
    EXPECT_FALSE(FolderLock::IsLocked(data_));
    const auto again = FolderLock::Acquire(data_);
    EXPECT_TRUE(again) << again.Error();
}

}  // namespace
}  // namespace engine
