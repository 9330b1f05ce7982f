#include "engine/platform/files.h"

#include <gtest/gtest.h>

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
        const auto written = WriteFileAtomic(path, std::string(8192, 'n'));
        EXPECT_FALSE(written);
        const std::string& error = written.Error();
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        EXPECT_EQ(Read(path), old);
        EXPECT_EQ(Entries(data_), std::vector<std::string>{"BasicData.FI"});
    }
    // The hook fails one write only.
    Write(path, "new");
    EXPECT_EQ(Read(path), "new");
}

TEST_F(FilesTest, RealFailuresAreReportedWithTheirReason) {
    struct Case {
        const char* what;
        Result<> written;
        std::vector<const char*> fragments;
    };
    // A folder in the way of the target: the rename is refused and nothing is left behind.
    std::filesystem::create_directory(data_ / "taken");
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
    EXPECT_EQ(Entries(data_), std::vector<std::string>{"taken"});

    const auto absent = ReadFileBytes(data_ / "absent");
    EXPECT_FALSE(absent);
    EXPECT_NE(absent.Error().find("absent"), std::string::npos) << absent.Error();
    const auto folder = ReadFileBytes(data_ / "taken");
    EXPECT_FALSE(folder);
    EXPECT_NE(folder.Error().find("reading"), std::string::npos) << folder.Error();
    EXPECT_TRUE(log.Lines().empty()) << "the callers log what they make of a failure";
}

TEST_F(FilesTest, ResetClearsAPendingFailure) {
    FailNextAtomicWrite(AtomicWriteStep::Write);
    ResetPlatform();
    const auto written = WriteFileAtomic(data_ / "file", "x");
    EXPECT_TRUE(written) << written.Error();
}

}  // namespace
}  // namespace engine
