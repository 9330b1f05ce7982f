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
    EXPECT_NE(error.find("reading"), std::string::npos) << error;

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

}  // namespace
}  // namespace engine
