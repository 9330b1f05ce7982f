#include "engine/platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/platform/folder_lock.h"
#include "engine/runtime/log.h"
#include "platform_fixture.h"

namespace engine {
namespace {

using FilesTest = testing::PlatformTest;

TEST_F(FilesTest, WritesAndReplacesWholeFilesWithAnyBytes) {
    const auto path = data_ / "record.FI";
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
    const std::string old(4096, 'o');
    Write(path, old);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        FailNextAtomicWrite(c.step);
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(path, std::string(8192, 'n'), &error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_EQ(Read(path), old);
        EXPECT_EQ(Entries(data_), std::vector<std::string>{"BasicData.FI"});
    }
    // The hook fails one write only.
    Write(path, "new");
    EXPECT_EQ(Read(path), "new");
}

TEST_F(FilesTest, RealFailuresAreReportedAndLoggedWithoutAnErrorOut) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(data_ / "missing" / "file", "x", &error));
    EXPECT_NE(error.find("creating the temporary file"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

    // A folder in the way of the target: the rename is refused and nothing is left behind.
    std::filesystem::create_directory(data_ / "taken");
    EXPECT_FALSE(WriteFileAtomic(data_ / "taken", "x", &error));
    EXPECT_NE(error.find("renaming"), std::string::npos) << error;
    EXPECT_EQ(Entries(data_), std::vector<std::string>{"taken"});

    EXPECT_FALSE(ReadFileBytes(data_ / "absent", &error).has_value());
    EXPECT_NE(error.find("absent"), std::string::npos) << error;
    EXPECT_FALSE(ReadFileBytes(data_ / "taken", &error).has_value());
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    LogCapture log;
    EXPECT_FALSE(WriteFileAtomic(data_ / "missing" / "file", "x"));
    EXPECT_FALSE(ReadFileBytes(data_ / "absent").has_value());
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);

    EXPECT_FALSE(WriteFileAtomic("", "x", &error));
}

TEST_F(FilesTest, ResetClearsAPendingFailure) {
    FailNextAtomicWrite(AtomicWriteStep::Write);
    ResetPlatform();
    std::string error;
    EXPECT_TRUE(WriteFileAtomic(data_ / "file", "x", &error)) << error;
}

TEST_F(FilesTest, ReadsOnlyRegularFilesUnderTheirCap) {
    // A FIFO would block an ordinary open for ever.
    ASSERT_EQ(::mkfifo((data_ / "fifo").c_str(), 0600), 0);
    std::string error;
    EXPECT_FALSE(ReadFileBytes(data_ / "fifo", &error).has_value());
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;

    Write(data_ / "big", std::string(1000, 'b'));
    EXPECT_FALSE(ReadFileBytes(data_ / "big", &error, 999).has_value());
    EXPECT_NE(error.find("1000 bytes"), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(data_ / "big", &error, 1000), std::string(1000, 'b'));
}

TEST_F(FilesTest, CommitReplacesEveryFileOrNone) {
    Write(data_ / "A.FI", "old a");
    Write(data_ / "B.FI", "old b");
    const FileWrite writes[] = {{data_ / "A.FI", "new a"}, {data_ / "B.FI", "new b"}};
    std::string error;
    ASSERT_TRUE(CommitFiles(writes, &error)) << error;
    EXPECT_EQ(Read(data_ / "A.FI"), "new a");
    EXPECT_EQ(Read(data_ / "B.FI"), "new b");
    EXPECT_EQ(Entries(data_), (std::vector<std::string>{"A.FI", "B.FI"}));

    // A failure at the first or the last file changes neither and leaves nothing behind.
    for (AtomicWriteStep step : {AtomicWriteStep::Create, AtomicWriteStep::Write,
                                 AtomicWriteStep::Flush, AtomicWriteStep::Close}) {
        const int failedBefore = FailedWriteCount();
        FailNextAtomicWrite(step);
        const FileWrite next[] = {{data_ / "A.FI", "x"}, {data_ / "B.FI", "y"}};
        EXPECT_FALSE(CommitFiles(next, &error));
        EXPECT_EQ(FailedWriteCount(), failedBefore + 1);
        EXPECT_EQ(Read(data_ / "A.FI"), "new a");
        EXPECT_EQ(Read(data_ / "B.FI"), "new b");
        EXPECT_EQ(Entries(data_), (std::vector<std::string>{"A.FI", "B.FI"}));
    }
    const FileWrite missing[] = {{data_ / "A.FI", "x"}, {data_ / "gone" / "B.FI", "y"}};
    EXPECT_FALSE(CommitFiles(missing, &error));
    EXPECT_NE(error.find("every file of a commit"), std::string::npos) << error;
}

// Runs a commit in a child process that is killed at its `n`th file operation; true when the
// child finished the commit before the kill came.
bool CommitKilledAt(const std::filesystem::path& folder, long long n) {
    const pid_t child = ::fork();
    if (child == 0) {
        Log::SetConsoleEnabled(false);
        KillAtFileOperation(n);
        const FileWrite writes[] = {
            {folder / "A.FI", "new a"}, {folder / "B.FI", "new b"}, {folder / "C.FI", "new c"}};
        std::string error;
        ::_exit(CommitFiles(writes, &error) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(FilesTest, AKilledCommitIsFinishedOrDiscardedByTheNextStart) {
    int finished = 0;
    int killed = 0;
    for (long long n = 1;; ++n) {
        SCOPED_TRACE(n);
        for (const char* name : {"A.FI", "B.FI", "C.FI"})
            Write(data_ / name, std::string("old ") + static_cast<char>(name[0] + 32));
        const bool done = CommitKilledAt(data_, n);
        RecoverFileCommits(data_);
        RemoveStaleTemporaries(data_, false);
        const std::string a = Read(data_ / "A.FI");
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
    EXPECT_LT(finished, killed);
}

TEST_F(FilesTest, OnlyTemporariesOfGoneProcessesAreRemoved) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = ".BasicData.FI.tmp-" + std::to_string(child) + "-7-0";
    const std::string mine = ".MapData.FI.tmp-" + std::to_string(::getpid()) + "-7-0";
    std::filesystem::create_directories(data_ / "user" / "saved");
    for (const auto& path : {data_ / gone, data_ / mine, data_ / "user" / "saved" / gone,
                             data_ / ".tmp-x", data_ / "notes.tmp-1-2"})
        Write(path, "x");
    EXPECT_EQ(RemoveStaleTemporaries(data_, false), 1);
    EXPECT_EQ(RemoveStaleTemporaries(data_, true), 1);
    EXPECT_EQ(Entries(data_),
              (std::vector<std::string>{".MapData.FI.tmp-" + std::to_string(::getpid()) + "-7-0",
                                        ".tmp-x", "notes.tmp-1-2", "user"}));
    EXPECT_TRUE(Entries(data_ / "user" / "saved").empty());
}

TEST_F(FilesTest, ACommitRecordRenamesOnlyItsOwnTemporaries) {
    Write(data_ / "A.FI", "old a");
    Write(data_ / ".A.FI.tmp-1-2-3.c1-2-3", "new a");
    Write(data_ / ".B.FI.tmp-4-5-6.c4-5-6", "other commit");
    Write(data_ / ".commit-intent-1-2-3", "");
    LogCapture log;
    EXPECT_EQ(RecoverFileCommits(data_), 1);
    EXPECT_TRUE(log.Contains("was finished (1 files)"));
    EXPECT_EQ(Read(data_ / "A.FI"), "new a");
    EXPECT_EQ(Entries(data_), (std::vector<std::string>{".B.FI.tmp-4-5-6.c4-5-6", "A.FI"}));
}

TEST_F(FilesTest, AFolderIsLockedByOneHolderAtATime) {
    std::string error;
    auto first = FolderLock::Acquire(data_, error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(FolderLock::IsLocked(data_));
    EXPECT_FALSE(FolderLock::Acquire(data_, error));
    EXPECT_NE(error.find(data_.string()), std::string::npos) << error;
    first.reset();
    EXPECT_FALSE(FolderLock::IsLocked(data_));
    EXPECT_TRUE(FolderLock::Acquire(data_, error)) << error;
}

}  // namespace
}  // namespace engine
