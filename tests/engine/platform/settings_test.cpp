#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/clock.h"
#include "engine/runtime/log.h"
#include "platform_fixture.h"

namespace engine {
namespace {

using SettingsTest = testing::PlatformTest;

TEST_F(SettingsTest, SavedValuesSurviveARestart) {
    Settings::SetInt("Guest", 1);
    Settings::SetInt("Language", INT_MIN);
    Settings::SetInt("Sound", INT_MAX);
    Settings::SetString("LoginID", "g0123 \"quoted\" \xc3\xa9");
    Settings::SetString("", "empty key");
    ASSERT_TRUE(Settings::Save());

    Restart();
    EXPECT_EQ(Settings::GetInt("Guest"), 1);
    EXPECT_EQ(Settings::GetInt("Language"), INT_MIN);
    EXPECT_EQ(Settings::GetInt("Sound"), INT_MAX);
    EXPECT_EQ(Settings::GetString("LoginID"), "g0123 \"quoted\" \xc3\xa9");
    EXPECT_EQ(Settings::GetString(""), "empty key");
    EXPECT_FALSE(Settings::HasKey("Login"));
    EXPECT_EQ(Settings::GetInt("Login", 7), 7);
}

TEST_F(SettingsTest, UnsavedChangesAreLostAndDeletionsPersist) {
    Settings::SetInt("Guest", 1);
    Settings::SetInt("Login", 1);
    ASSERT_TRUE(Settings::Save());
    Settings::SetInt("Guest", 5);
    Restart();
    EXPECT_EQ(Settings::GetInt("Guest"), 1);

    Settings::DeleteKey("Guest");
    Settings::DeleteKey("never there");
    ASSERT_TRUE(Settings::Save());
    Restart();
    EXPECT_FALSE(Settings::HasKey("Guest"));
    EXPECT_TRUE(Settings::HasKey("Login"));

    Settings::DeleteAll();
    ASSERT_TRUE(Settings::Save());
    Restart();
    EXPECT_FALSE(Settings::HasKey("Login"));
}

TEST_F(SettingsTest, KindsAreKeptApart) {
    Settings::SetInt("Language", 3);
    Settings::SetString("LoginID", "42");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a restart");
        EXPECT_EQ(Settings::GetString("Language", "none"), "none");
        EXPECT_EQ(Settings::GetInt("LoginID", -1), -1);
        EXPECT_EQ(Settings::GetInt("Language", -1), 3);
        EXPECT_TRUE(Settings::HasKey("LoginID"));
        ASSERT_TRUE(Settings::Save());
        Restart();
    }
    // Setting the other kind replaces the value.
    Settings::SetString("Language", "Deutsch");
    EXPECT_EQ(Settings::GetInt("Language", -1), -1);
    EXPECT_EQ(Settings::GetString("Language"), "Deutsch");
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsRefused) {
    LogCapture log;
    Settings::SetString("LoginID", "bad \xff byte");
    Settings::SetInt("bad \xc3 key", 1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(Settings::HasKey("LoginID"));
    EXPECT_TRUE(Settings::Save());
}

TEST_F(SettingsTest, ADamagedFileIsSetAsideAndTheSettingsStartEmpty) {
    const std::string cases[] = {
        "{\"Guest\": 1",                   // cut short
        "",                                // empty
        "[1, 2]",                          // not an object
        "{\"Sound\": 1.5}",                // not a whole number
        "{\"Sound\": 4294967296}",         // too large
        "{\"Sound\": -2147483649}",        // too small
        "{\"Sound\": true}",               // another kind
        "{\"Sound\": {\"nested\": 1}}",    // another kind
        std::string("{\"a\": \"\xff\"}"),  // not UTF-8
    };
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        Restart();
        Clock::SetSource([] { return DateTime{2024, 3, 9, 7, 5, 2, 0}; });
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        Write(data_ / "settings.json", content);

        LogCapture log;
        EXPECT_FALSE(Settings::HasKey("Guest"));
        EXPECT_EQ(Settings::GetInt("Sound", 9), 9);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains("settings.json.damaged-20240309-070502"));

        // The damaged content is kept, and new settings can be saved in its place.
        EXPECT_EQ(Read(data_ / "settings.json.damaged-20240309-070502"), content);
        Settings::SetInt("Guest", 1);
        EXPECT_TRUE(Settings::Save());
        Restart();
        EXPECT_EQ(Settings::GetInt("Guest"), 1);
    }
}

TEST_F(SettingsTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    for (const char* content : {"first", "second", "third"}) {
        Restart();
        Clock::SetSource([] { return DateTime{2024, 1, 2, 3, 4, 5, 0}; });
        Write(data_ / "settings.json", content);
        EXPECT_FALSE(Settings::HasKey("x"));
    }
    const std::string base = "settings.json.damaged-20240102-030405";
    EXPECT_EQ(Read(data_ / base), "first");
    EXPECT_EQ(Read(data_ / (base + "-2")), "second");
    EXPECT_EQ(Read(data_ / (base + "-3")), "third");
}

TEST_F(SettingsTest, AnUnreadableFileIsNeverSavedOver) {
    // A folder where the file should be cannot be read or set aside by a plain rename.
    std::filesystem::create_directories(data_ / "settings.json" / "inside");
    LogCapture log;
    EXPECT_FALSE(Settings::HasKey("Guest"));
    EXPECT_EQ(log.Lines().size(), 1u);
    Settings::SetInt("Guest", 1);
    EXPECT_EQ(Settings::GetInt("Guest"), 1);
    EXPECT_FALSE(Settings::Save());
    EXPECT_TRUE(std::filesystem::exists(data_ / "settings.json" / "inside"));
}

TEST_F(SettingsTest, AFailedSaveKeepsTheStoredSettings) {
    Settings::SetInt("Login", 1);
    ASSERT_TRUE(Settings::Save());
    const std::string before = Read(data_ / "settings.json");

    Settings::SetInt("Login", 0);
    FailNextAtomicWrite(AtomicWriteStep::Write);
    LogCapture log;
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Read(data_ / "settings.json"), before);
    // The change is still held and goes out with the next save.
    ASSERT_TRUE(Settings::Save());
    Restart();
    EXPECT_EQ(Settings::GetInt("Login", -1), 0);
}

TEST_F(SettingsTest, ChangingTheDataFolderLoadsItsOwnSettings) {
    Settings::SetInt("Guest", 1);
    ASSERT_TRUE(Settings::Save());

    const auto other = root_ / "other";
    Application::SetPersistentDataPath(other.string());
    EXPECT_FALSE(Settings::HasKey("Guest"));
    Settings::SetInt("Guest", 2);
    ASSERT_TRUE(Settings::Save());
    EXPECT_TRUE(std::filesystem::exists(other / "settings.json"));

    Application::SetPersistentDataPath(data_.string());
    EXPECT_EQ(Settings::GetInt("Guest"), 1);
}

TEST_F(SettingsTest, TheFileIsPlainJson) {
    Settings::SetInt("Sound", 1);
    Settings::SetString("LoginID", "abc");
    ASSERT_TRUE(Settings::Save());
    EXPECT_EQ(Read(data_ / "settings.json"), "{\n  \"LoginID\": \"abc\",\n  \"Sound\": 1\n}\n");

    // A file written by hand in that form is read.
    Write(data_ / "settings.json", "{\"Language\": 4, \"LoginID\": \"u\"}");
    Restart();
    EXPECT_EQ(Settings::GetInt("Language"), 4);
    EXPECT_EQ(Settings::GetString("LoginID"), "u");
}

}  // namespace
}  // namespace engine
