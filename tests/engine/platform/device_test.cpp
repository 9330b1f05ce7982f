/*
 * Checks how a device identifier is made, kept in the data folder and read back. The first request
 * in a fresh folder makes 32 lowercase hexadecimal digits and stores them in a file; later
 * requests and later runs give the same text. The other tests change the folder, damage the file,
 * set an override or fail the write, to show when the identifier may change and when it must not.
 */
#include "engine/platform/device.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/runtime/log.h"
#include "platform_fixture.h"

namespace engine {
namespace {

using DeviceTest = testing::PlatformTest;

// regex_match must cover the whole text, so 33 digits or a trailing line break fail.
bool LooksLikeAnIdentifier(const std::string& id) {
    return std::regex_match(id, std::regex("[0-9a-f]{32}"));
}

TEST_F(DeviceTest, MadeOnceAndKeptAcrossRestarts) {
    const std::string id = DeviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnIdentifier(id)) << id;
    EXPECT_EQ(DeviceUniqueIdentifier(), id);

    Restart();
    LogCapture log;
    EXPECT_EQ(DeviceUniqueIdentifier(), id);
    // Reading a kept identifier back is silent; only damage or a failed write is logged in these
    // tests.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DeviceTest, EachDataFolderIsItsOwnDevice) {
    const std::string first = DeviceUniqueIdentifier();
    Restart(root_ / "second");
    const std::string second = DeviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnIdentifier(second)) << second;
    EXPECT_NE(first, second);

    // Moving back within one run gives the first folder's identifier again.
    Application::SetPersistentDataPath(data_.string());
    EXPECT_EQ(DeviceUniqueIdentifier(), first);
}

TEST_F(DeviceTest, ADamagedFileGetsANewIdentifier) {
    const std::string good = DeviceUniqueIdentifier();
    // The file's name is taken from the folder, which holds a single entry at this point, so the
    // test does not depend on what it is called.
    std::string file;
    for (const auto& name : Entries(data_))
        file = name;
    ASSERT_FALSE(file.empty());

    // Wrong length comes first, then a wrong letter and wrong case. The last one has the right
    // length, 16 + 1 + 15 = 32, but holds a NUL byte, so a check that stopped at the NUL or looked
    // only at the size would go wrong.
    const std::string cases[] = {
        "",
        good.substr(1),
        good + "0",
        std::string(31, 'a') + "g",
        std::string(32, 'A'),
        good.substr(0, 16) + std::string(1, '\0') + good.substr(17),
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        Write(data_ / file, content);
        // The identifier is held in memory during a run, so the changed file is only noticed after
        // a restart.
        Restart();
        LogCapture log;
        const std::string id = DeviceUniqueIdentifier();
        EXPECT_TRUE(LooksLikeAnIdentifier(id)) << id;
        EXPECT_EQ(log.Count(LogLevel::Error, "The device identifier in " + (data_ / file).string() +
                                                 " is damaged; a new one is made"),
                  1u);
        // The new identifier is kept in place of the damaged one.
        Restart();
        EXPECT_EQ(DeviceUniqueIdentifier(), id);
    }

    // A trailing line break from an editor does not count as damage.
    Write(data_ / file, good + "\n");
    Restart();
    EXPECT_EQ(DeviceUniqueIdentifier(), good);
}

TEST_F(DeviceTest, AnOverrideWinsAndLeavesTheFolderAlone) {
    SetDeviceUniqueIdentifierOverride("phone-A");
    EXPECT_EQ(DeviceUniqueIdentifier(), "phone-A");
    // No file is made while an override is in force.
    EXPECT_TRUE(Entries(data_).empty());

    SetDeviceUniqueIdentifierOverride(std::nullopt);
    const std::string own = DeviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnIdentifier(own));

    SetDeviceUniqueIdentifierOverride("phone-B");
    // The reset drops the override as well as the data folder, so after the folder is set again
    // the identifier stored there comes back.
    ResetPlatform();
    Application::SetPersistentDataPath(data_.string());
    EXPECT_EQ(DeviceUniqueIdentifier(), own);
}

TEST_F(DeviceTest, AnIdentifierThatCannotBeKeptStaysTheSameForTheRun) {
    // With the write failed, the identifier lives in memory only; the second request must return
    // that one and not make another.
    FailNextAtomicWrite(AtomicWriteStep::Flush);
    LogCapture log;
    const std::string id = DeviceUniqueIdentifier();
    EXPECT_TRUE(LooksLikeAnIdentifier(id));
    EXPECT_TRUE(log.Contains("The device identifier could not be kept"));
    EXPECT_EQ(DeviceUniqueIdentifier(), id);
}

}  // namespace
}  // namespace engine
