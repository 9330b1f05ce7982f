/*
 * Checks the stored settings: whole numbers and texts held in memory by key and written to
 * settings.json in the data folder by Save. The file is loaded on first use after a restart or a
 * change of folder, so tests write a file, restart, and let the first query trigger the load.
 * Single bad values are dropped with a warning, while a file that cannot be read as a whole is
 * moved aside under a name built from the clock. Tests of that name therefore inject a fixed time
 * after each reset.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include <climits>

#include "engine/platform/clock.h"
#include "engine/runtime/log.h"
#include "platform_fixture.h"

namespace engine {
namespace {

using SettingsTest = testing::PlatformTest;

TEST_F(SettingsTest, SavedValuesSurviveARestart) {
    Settings::SetInt("Guest", 1);
    // Both ends of the int range must come back without being clipped or turned into fractions.
    Settings::SetInt("Language", INT_MIN);
    Settings::SetInt("Sound", INT_MAX);
    // The quotes need escaping in JSON, and the last two bytes form one UTF-8 character.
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
    // This value is never saved, so the restart brings back the 1 from the file.
    Settings::SetInt("Guest", 5);
    Restart();
    EXPECT_EQ(Settings::GetInt("Guest"), 1);

    Settings::DeleteKey("Guest");
    // Deleting a key that does not exist is harmless, and the save after it still succeeds.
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
    // The first pass reads the values from memory, then saves and restarts, so the second pass
    // reads the same values as loaded from the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "in memory" : "after a restart");
        EXPECT_EQ(Settings::GetString("Language", "none"), "none");
        // The text "42" is not turned into a number: asking for the other kind gives the caller's
        // default, though the key exists.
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
    // The byte 0xff never occurs in UTF-8, and 0xc3 needs a continuation byte, which the space
    // after it is not. Each call logs one line and stores nothing.
    Settings::SetString("LoginID", "bad \xff byte");
    Settings::SetInt("bad \xc3 key", 1);
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(Settings::HasKey("LoginID"));
    // Refused text leaves nothing behind that would spoil the next save.
    EXPECT_TRUE(Settings::Save());
}

TEST_F(SettingsTest, EveryReadableSettingIsKeptAndOnlyBadValuesDropped) {
    // One stored file and what must be left of it. An empty optional means that the key is absent,
    // which differs from a stored 0.
    struct Case {
        const char* what;
        std::string content;
        std::optional<int> guest;  // what "Guest" reads afterwards
        std::optional<int> login;
        bool setAside;  // whether the file is kept aside as damaged
    };
    // Values outside int are dropped, not clipped: 3000000000 is above 2147483647, and -2147483649
    // is one below the lowest int. A syntax error sets the file aside but keeps the settings read
    // before it, so the cut-short file still gives Guest and Login. Bytes that are not UTF-8 cost
    // the whole file, even its well-formed Guest.
    const Case cases[] = {
        {"a value too large", R"({"Guest": 1, "Language": 3000000000, "Login": 0})", 1, 0, false},
        {"a boolean", R"({"Guest": true, "Login": 1})", std::nullopt, 1, false},
        {"an unknown key holding an object", R"({"Extra": {"a": 1}, "Guest": 1})", 1, std::nullopt,
         false},
        {"a fraction", R"({"Sound": 1.5, "Login": 1})", std::nullopt, 1, false},
        {"too small", R"({"Guest": -2147483649, "Login": 1})", std::nullopt, 1, false},
        {"a trailing comma", "{\n  \"Guest\": 1,\n  \"Login\": 0,\n}\n", 1, 0, true},
        {"cut short", "{\n  \"Guest\": 1,\n  \"Login\": 1,\n  \"Langu", 1, 1, true},
        {"empty", "", std::nullopt, std::nullopt, true},
        {"not an object", "[1, 2]", std::nullopt, std::nullopt, true},
        {"not UTF-8", std::string("{\"a\": \"\xff\", \"Guest\": 1}"), std::nullopt, std::nullopt,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The restart comes before the clock is set, because it drops an injected source.
        Restart();
        Clock::SetSource([] { return DateTime{2024, 3, 9, 7, 5, 2, 0}; });
        // The clock gives every case the same time, so a damaged file left by the case before
        // would push this one to a numbered name.
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
        Write(data_ / "settings.json", c.content);

        LogCapture log;
        // HasKey is asked first, since GetInt alone cannot tell a missing key from its default.
        // This first query loads the file, which is why the log capture is opened above it.
        EXPECT_EQ(
            Settings::HasKey("Guest") ? std::optional(Settings::GetInt("Guest")) : std::nullopt,
            c.guest);
        EXPECT_EQ(
            Settings::HasKey("Login") ? std::optional(Settings::GetInt("Login")) : std::nullopt,
            c.login);
        const std::string aside = "settings.json.damaged-20240309-070502";
        EXPECT_EQ(log.Contains(aside), c.setAside);
        // The damage stays told after the load, for whoever must explain a lost setting.
        EXPECT_EQ(Settings::damage().find((data_ / "settings.json").string() + " ("),
                  c.setAside ? 0u : std::string::npos);
        // For a file set aside, the message starts with the old path and ends with the new one; a
        // file that only lost single values gives neither.
        EXPECT_EQ(Settings::damage().ends_with("kept as " + (data_ / aside).string()), c.setAside);
        if (c.setAside) {
            // The damaged content is kept.
            EXPECT_EQ(Read(data_ / aside), c.content);
        } else {
            // A warning names what was dropped.
            EXPECT_TRUE(log.Contains("is dropped"));
            EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        }
        // New settings can be saved in its place, with what was kept.
        Settings::SetInt("Sound", 1);
        // Saving writes a fresh file with what was kept, so the next load finds no damage to tell
        // of.
        EXPECT_TRUE(Settings::Save());
        Restart();
        EXPECT_EQ(Settings::GetInt("Sound"), 1);
        EXPECT_EQ(Settings::damage(), "");
        EXPECT_EQ(
            Settings::HasKey("Guest") ? std::optional(Settings::GetInt("Guest")) : std::nullopt,
            c.guest);
    }
}

TEST_F(SettingsTest, SettingAsideNeverOverwritesAnEarlierDamagedFile) {
    // None of these texts is JSON, so each load sets the file aside. The time is fixed and the
    // names collide, so the second and third get the endings -2 and -3.
    for (const char* content : {"first", "second", "third"}) {
        Restart();
        Clock::SetSource([] { return DateTime{2024, 1, 2, 3, 4, 5, 0}; });
        Write(data_ / "settings.json", content);
        // The query is what loads the file; without it nothing would be moved before the next
        // round writes over it.
        EXPECT_FALSE(Settings::HasKey("x"));
    }
    const std::string base = "settings.json.damaged-20240102-030405";
    EXPECT_EQ(Read(data_ / base), "first");
    EXPECT_EQ(Read(data_ / (base + "-2")), "second");
    EXPECT_EQ(Read(data_ / (base + "-3")), "third");
}

TEST_F(SettingsTest, AFolderOrFifoInThePlaceOfTheFileIsMovedAsideUnread) {
    Clock::SetSource([] { return DateTime{2024, 3, 9, 7, 5, 2, 0}; });
    // The folder is not empty, so a file could not simply be renamed over it; it has to be moved
    // away first. Its content must survive the move.
    std::filesystem::create_directories(data_ / "settings.json" / "inside");
    LogCapture log;
    EXPECT_FALSE(Settings::HasKey("Guest"));
    EXPECT_EQ(log.Lines().size(), 1u);
    Settings::SetInt("Guest", 1);
    EXPECT_TRUE(Settings::Save());
    EXPECT_TRUE(
        std::filesystem::exists(data_ / "settings.json.damaged-20240309-070502" / "inside"));

    // A FIFO would hold an ordinary read for ever.
    Restart();
    // The file saved above has to go first, because mkfifo fails on a name that is taken.
    std::filesystem::remove(data_ / "settings.json");
    ASSERT_EQ(::mkfifo((data_ / "settings.json").c_str(), 0600), 0);
    EXPECT_FALSE(Settings::HasKey("Guest"));
    Settings::SetInt("Guest", 1);
    EXPECT_TRUE(Settings::Save());
    Restart();
    EXPECT_EQ(Settings::GetInt("Guest"), 1);

    // Far more than settings ever hold is not read into memory.
    Restart();
    // 2 << 20 is 2097152, so the filler alone takes 2 MiB. Guest stands before it and is
    // well-formed, yet is not read, as the size is refused before any parsing.
    Write(data_ / "settings.json", "{\"Guest\": 1, \"x\": \"" + std::string(2 << 20, 'x') + "\"}");
    LogCapture big;
    EXPECT_FALSE(Settings::HasKey("Guest"));
    EXPECT_TRUE(big.Contains("is more than the"));
    EXPECT_TRUE(Settings::Save());
}

TEST_F(SettingsTest, AFailedSaveKeepsTheStoredSettings) {
    Settings::SetInt("Login", 1);
    ASSERT_TRUE(Settings::Save());
    const std::string before = Read(data_ / "settings.json");

    Settings::SetInt("Login", 0);
    // The hook fails one write, so the first save below fails and the second goes through.
    FailNextAtomicWrite(AtomicWriteStep::Write);
    LogCapture log;
    EXPECT_FALSE(Settings::Save());
    EXPECT_EQ(log.Lines().size(), 1u);
    // Compared byte for byte with the copy taken earlier: a failed save leaves the stored file as
    // it was.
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
    // Changing the folder drops the values in memory, and the next query loads from the new
    // folder, which has no file yet.
    EXPECT_FALSE(Settings::HasKey("Guest"));
    Settings::SetInt("Guest", 2);
    ASSERT_TRUE(Settings::Save());
    EXPECT_TRUE(std::filesystem::exists(other / "settings.json"));

    Application::SetPersistentDataPath(data_.string());
    // The 2 was saved in the other folder only; coming back loads the first folder's own file.
    EXPECT_EQ(Settings::GetInt("Guest"), 1);
}

TEST_F(SettingsTest, TheFileIsPlainJson) {
    Settings::SetInt("Sound", 1);
    Settings::SetString("LoginID", "abc");
    ASSERT_TRUE(Settings::Save());
    // Keys are written in sorted order, not in the order they were set, with two spaces of indent
    // and a final line break.
    EXPECT_EQ(Read(data_ / "settings.json"), "{\n  \"LoginID\": \"abc\",\n  \"Sound\": 1\n}\n");

    // A file written by hand in that form is read.
    Write(data_ / "settings.json", "{\"Language\": 4, \"LoginID\": \"u\"}");
    // The file was changed behind the settings' back, so a restart is needed for it to be loaded.
    Restart();
    EXPECT_EQ(Settings::GetInt("Language"), 4);
    EXPECT_EQ(Settings::GetString("LoginID"), "u");
}

}  // namespace
}  // namespace engine
