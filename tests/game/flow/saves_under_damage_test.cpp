// The start-up and the sign-in over damaged or partial data: no progress is lost.

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/ui/graphic.h"
#include "flow_fixture.h"
#include "game/ui/window_waiting.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::Settings;

// Runs the start-up and the sign-in over settings, local records and cloud saves that are cut
// short, damaged, missing or unwritable, then checks which player comes out and what the cloud
// still holds. WriteReturningPlayer leaves 3333 iron on the device, while the cloud is seeded with
// 1111, 4242 or 5555, so the iron alone tells which side was loaded. The files must be in place
// before StartUp or Launch, because the start-up is what reads them. Fixtures derived from this
// one add the damage to the settings file and the parameters of each case.
class SavesUnderDamageTest : public StartupTest {
protected:
    SavesUnderDamageTest() {
        // A fixed moment keeps the results from depending on the day the tests run.
        engine::Clock::SetSource([] { return engine::DateTime{2026, 5, 6, 7, 8, 9, 0}; });
    }

    // The local files of a player with 7 battle credits and 3333 iron, before any start-up.
    void WriteReturningPlayer() {
        PlayerInfo* player = PlayerInfo::Instance();
        player->InitPlayer();
        player->basicData.AdCount = 7;
        player->basicData.Iron = 3333;
        // The records belong to this device: it is the same identifier that DamageSettings
        // installs again after its reset.
        player->uidData.UID = kDevice;
        bool saved = false;
        // The callback writes into a local variable that is checked on the next line, so the save
        // has to report its result before SaveDataAll returns.
        player->SaveDataAll([&saved](SaveResult result) { saved = result; }, false);
        ASSERT_TRUE(saved);
        // With the player in memory gone, the values seen after a later start-up have to come from
        // stored data.
        engine::DestroyImmediate(player->gameObject());
    }

    // Puts the player's records into the cloud as `owner`'s save, then removes the saved
    // games not in `keep`.
    void SeedCloudSet(std::uint64_t iron, const std::string& owner,
                      const std::vector<std::string>& keep) {
        SeedCloud(iron, owner);
        // The whole set is seeded first and then thinned out: keeping only "VersionData" removes
        // the other four, and an empty `keep` removes all five.
        for (const char* name :
             {"VersionData", "BasicData", "MapData", "FighterUpgradeData", "UIDData"}) {
            if (std::find(keep.begin(), keep.end(), name) == keep.end())
                fs::remove(SavedGame(name));
        }
    }
    fs::path SavedGame(const std::string& name) const {
        return cloud.path() / "LocalPlayer" / "saved" / (name + ".bin");
    }
    // The cloud's BasicData as committed, or empty.
    std::string CloudFile(const std::string& name) const {
        // A file that cannot be read gives an empty string, so a test that searches it for a value
        // fails instead of passing by accident.
        return engine::ReadFileBytes(SavedGame(name)).ValueOr("");
    }
    // A set-aside copy of a record file, or none.
    std::optional<fs::path> SetAside(const std::string& file) const {
        for (const auto& entry : fs::directory_iterator(dataFolder())) {
            const std::string name = entry.path().filename().string();
            // The added dot keeps the record file itself out: "BasicData.FI" does not match, while
            // "BasicData.FI." followed by any suffix does.
            if (name.rfind(file + ".", 0) == 0) return entry.path();
        }
        return std::nullopt;
    }
    // The flag picks the failure: false makes one cloud read fail, true leaves a MapData in the
    // cloud that cannot be parsed.
    void ExpectNoUploadsAfterAFailedTakeOver(bool damagedRecord);

    // Parses the file on disk rather than asking PlayerInfo, so it shows what was really stored. A
    // record that does not parse fails the test and counts as 0 credits.
    static std::uint8_t CreditsIn(const fs::path& file) {
        const auto bytes = engine::ReadFileBytes(file);
        EXPECT_TRUE(bytes);
        auto record = FromBinary<BasicData>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        EXPECT_TRUE(record) << record.Error();
        return record ? record.Value().AdCount : 0;
    }
};

// The stored settings damaged in a way that still names the returning guest.
struct SettingsCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    std::string settings;
};

// Adds control over settings.json. A test calls WriteReturningPlayer first, then DamageSettings,
// then StartUp, so that intact records meet a damaged settings file.
class SettingsFileTest : public SavesUnderDamageTest {
protected:
    // Puts the settings file in its place as `make` leaves it, before any start-up reads it.
    void DamageSettings(const std::function<void(const fs::path&)>& make) {
        // The file is put in place before the reset, and the paths and the device identifier are
        // given again after it, so the next start-up meets the damaged file in the same data
        // folder and on the same device.
        make(dataFolder() / "settings.json");
        engine::ResetPlatform();
        engine::Application::SetPersistentDataPath(dataFolder().string());
        engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        engine::SetDeviceUniqueIdentifierOverride(kDevice);
    }
    // A failed ASSERT only returns from this function, which must therefore return void; the
    // lambdas that `return Write(...)` return void as well.
    static void Write(const fs::path& path, const std::string& text) {
        ASSERT_TRUE(engine::WriteFileAtomic(path, text));
    }
};

class DamagedSettingsTest : public SettingsFileTest,
                            public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(DamagedSettingsTest, AReturningGuestStaysOne) {
    WriteReturningPlayer();
    DamageSettings([](const fs::path& path) { Write(path, GetParam().settings); });
    StartUp();
    PlayerInfo* player = PlayerInfo::Instance();
    // The login window staying closed is the proof that the guest flag was still read from the
    // damaged text.
    EXPECT_FALSE(Open(WindowType::Login));
    EXPECT_EQ(player->basicData.AdCount, 7);
    EXPECT_EQ(player->basicData.Iron, 3333u);
}

// In each case `"Guest": 1` stands complete before the damage. 3000000000 is above 2147483647, the
// largest signed 32-bit value, the trailing comma is not strict JSON, and the last text ends
// inside a key.
INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedSettingsTest,
    ::testing::Values(SettingsCase{"LanguageOutOfRange", R"({"Guest": 1, "Language": 3000000000})"},
                      SettingsCase{"UnknownKeyHoldingAnObject",
                                   R"({"Guest": 1, "Extra": {"a": [1]}})"},
                      SettingsCase{"TrailingComma", "{\n  \"Guest\": 1,\n  \"Login\": 0,\n}\n"},
                      SettingsCase{"CutShort", "{\n  \"Guest\": 1,\n  \"Lang"}),
    [](const auto& info) { return std::string(info.param.name); });

// The stored settings lost in every way a file can be: the login window comes, and neither of
// its choices costs the records on the device.
enum class Unreadable { Empty, Truncated, Random, NoPlayerNamed, Folder, Fifo };
// What the player presses once the login window is open; each choice is combined with each kind of
// loss.
enum class Choice { Guest, SignIn };

// The enum value is the index, so the names must stay in the order of the enumerators: Folder is 4
// and gives names[4].
const char* Name(Unreadable kind) {
    constexpr const char* names[] = {"Empty",         "Truncated", "Random",
                                     "NoPlayerNamed", "Folder",    "Fifo"};
    return names[static_cast<int>(kind)];
}

class UnreadableSettingsTest
    : public SettingsFileTest,
      public ::testing::WithParamInterface<std::tuple<Unreadable, Choice>> {};

TEST_P(UnreadableSettingsTest, TheLoginWindowsChoicesGoOnFromTheRecords) {
    const Unreadable kind = std::get<0>(GetParam());
    const Choice choice = std::get<1>(GetParam());
    WriteReturningPlayer();
    DamageSettings([kind](const fs::path& path) {
        switch (kind) {
            case Unreadable::Empty:
                return Write(path, "");
            case Unreadable::Truncated:
                // The cut falls inside the key, so not even the guest flag can be recovered,
                // unlike in the CutShort case above.
                return Write(path, "{\n  \"Gu");
            case Unreadable::Random: {
                // The fixed seed produces the same 300 bytes on every run, so a failure can be
                // repeated.
                std::mt19937 random(7);
                std::string bytes(300, '\0');
                for (char& c : bytes)
                    c = static_cast<char>(random() & 0xff);
                return Write(path, bytes);
            }
            case Unreadable::NoPlayerNamed:
                // This file is valid JSON, but its flag is `true` instead of the number 1, so it
                // names no player. Nothing was lost in reading it, which is why the warning check
                // further down leaves this kind out.
                return Write(path, R"({"Guest": true, "Sound": 0})");
            case Unreadable::Folder:
                // The inner folder makes the directory non-empty, so a plain remove of the path
                // fails.
                fs::create_directories(path / "inside");
                return;
            case Unreadable::Fifo:
                // Opening a FIFO for reading normally blocks until a writer appears, so a start-up
                // that simply opened the path would hang here.
                ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                return;
        }
    });

    StartUp();
    ASSERT_TRUE(Open(WindowType::Login)) << "the settings cannot say who the player was";
    if (choice == Choice::Guest) {
        Press(Login()->guestButton);
        EXPECT_FALSE(Open(WindowType::Login));
        EXPECT_TRUE(log.Contains("the guest goes on from the records on this device"));
        EXPECT_EQ(Settings::GetInt("Guest"), 1);
    } else {
        Press(Login()->serviceLoginButton);
        // The sign-in needs several ticks, so the test waits for the window to close, for at most
        // 200.
        ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Login); }, 200));
        EXPECT_TRUE(log.Contains("the records on this device become the account's save"));
        // These searches look for the device's own values in the cloud's files, which shows that
        // the local records were uploaded and not a new player's.
        EXPECT_NE(CloudFile("BasicData").find("\"Iron\":3333"), std::string::npos);
        EXPECT_NE(CloudFile("BasicData").find("\"AdCount\":7"), std::string::npos);
        EXPECT_NE(CloudFile("UIDData").find(kDevice), std::string::npos);
        EXPECT_EQ(Settings::GetInt("Login"), 1);
    }
    if (kind != Unreadable::NoPlayerNamed) {
        EXPECT_TRUE(log.Contains("the stored settings were lost: " +
                                 (dataFolder() / "settings.json").string()))
            << "the warning names the settings lost";
    }
    PlayerInfo* player = PlayerInfo::Instance();
    EXPECT_EQ(player->basicData.AdCount, 7);
    EXPECT_EQ(player->basicData.Iron, 3333u);
    // Checked on disk as well as in memory: the choice must not have rewritten the record with
    // other credits.
    EXPECT_EQ(CreditsIn(dataFolder() / "BasicData.FI"), 7);
    EXPECT_FALSE(SetAside("BasicData.FI")) << "nothing is set aside";
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UnreadableSettingsTest,
    ::testing::Combine(::testing::Values(Unreadable::Empty, Unreadable::Truncated,
                                         Unreadable::Random, Unreadable::NoPlayerNamed,
                                         Unreadable::Folder, Unreadable::Fifo),
                       ::testing::Values(Choice::Guest, Choice::SignIn)),
    [](const auto& info) {
        // Joins both parameters into one name, such as "FifoSignIn"; six kinds and two choices
        // give twelve distinct tests.
        return std::string(Name(std::get<0>(info.param))) +
               (std::get<1>(info.param) == Choice::Guest ? "Guest" : "SignIn");
    });

// `records` are the saved games left in the cloud. `newPlayer` and `loaded` are the expected
// outcome; when both are false, the sign-in must end without a player and leave the cloud
// untouched.
struct CloudSetCase {
    const char* name;
    std::vector<std::string> records;
    bool folderBroken;
    bool newPlayer;
    bool loaded;
};

class CloudSetTest : public SavesUnderDamageTest,
                     public ::testing::WithParamInterface<CloudSetCase> {};

TEST_P(CloudSetTest, OnlyACloudWithNoneOfTheRecordsGetsANewPlayerAtSignIn) {
    const CloudSetCase& c = GetParam();
    SeedCloudSet(1111, "device-there", c.records);
    // Read before the start-up and before the folder is broken. When BasicData is not among the
    // kept records this is empty, and the later comparison then proves that none was created.
    const std::string before = CloudFile("BasicData");
    if (c.folderBroken) {
        // A plain file takes the folder's name, so no path below it can be opened. The folder has
        // to go first, since a file cannot be written over it.
        fs::remove_all(cloud.path() / "LocalPlayer");
        ASSERT_TRUE(engine::WriteFileAtomic(cloud.path() / "LocalPlayer", "not a folder"));
    }
    StartUp();
    auto* login = Login();
    ASSERT_TRUE(login && Open(WindowType::Login));
    Press(login->serviceLoginButton);
    // Waits for either ending: the window closes on success, or stays open with its processing
    // finished when the sign-in is refused.
    ASSERT_TRUE(
        TickUntil([login] { return !login->isProcessing || !Open(WindowType::Login); }, 200));
    // Counting both messages tells three outcomes apart: a new player, a loaded save, or neither,
    // where both counts are 0.
    EXPECT_EQ(log.Count("OnLogin loadResult = false"), c.newPlayer ? 1u : 0u);
    EXPECT_EQ(log.Count("OnLogin loadResult = true"), c.loaded ? 1u : 0u);
    if (c.newPlayer) {
        // This case removed the seeded BasicData, so finding a value here means that the sign-in
        // wrote a new record.
        EXPECT_NE(CloudFile("BasicData").find("\"AdCount\":12"), std::string::npos);
        EXPECT_EQ(Settings::GetInt("Login"), 1);
    } else if (c.loaded) {
        EXPECT_EQ(PlayerInfo::Instance()->basicData.Iron, 1111u);
    } else {
        if (c.folderBroken) {
            // BasicData cannot be read below a plain file, so the file in the folder's place is
            // compared instead.
            EXPECT_EQ(engine::ReadFileBytes(cloud.path() / "LocalPlayer").ValueOr(""),
                      "not a folder");
        } else {
            EXPECT_EQ(CloudFile("BasicData"), before) << "the cloud is left as it is";
        }
        EXPECT_TRUE(Open(WindowType::Login)) << "the choice is offered again";
        EXPECT_NE(Settings::GetInt("Login"), 1);
    }
}

const std::vector<std::string> kAllRecords = {"VersionData", "BasicData", "MapData",
                                              "FighterUpgradeData", "UIDData"};

// Only the empty set may start a new player and only the full set may load. A partial set or an
// unreadable folder must do neither, because progress may still be there.
INSTANTIATE_TEST_SUITE_P(
    Sets, CloudSetTest,
    ::testing::Values(CloudSetCase{"None", {}, false, true, false},
                      CloudSetCase{"VersionDataOnly", {"VersionData"}, false, false, false},
                      CloudSetCase{"AllButVersionData",
                                   {"BasicData", "MapData", "FighterUpgradeData", "UIDData"},
                                   false,
                                   false,
                                   false},
                      CloudSetCase{"All", kAllRecords, false, false, true},
                      CloudSetCase{"FolderUnreadable", kAllRecords, true, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A returning signed-in player whose cloud save belongs to another device, and whose look at
// it fails: the device plays on its local files and writes nothing to the cloud.
void SavesUnderDamageTest::ExpectNoUploadsAfterAFailedTakeOver(bool damagedRecord) {
    engine::testing::TempFolder otherDevice;
    // The data path points to another folder while the cloud is seeded, so that this device's
    // folder stays free of the other device's data. It must be set back before
    // WriteReturningPlayer runs.
    engine::Application::SetPersistentDataPath(otherDevice.path().string());
    SeedCloud(4242, "device-there");
    engine::Application::SetPersistentDataPath(dataFolder().string());
    if (damagedRecord) {
        ASSERT_TRUE(engine::WriteFileAtomic(SavedGame("MapData"), "damaged"));
    } else {
        games->FailNext(engine::GamesRequest::Read, 1);
    }
    WriteReturningPlayer();
    // These two settings mark a player who signed in earlier, so the start-up turns to the cloud
    // without anyone pressing a button.
    Settings::SetInt("Login", 1);
    Settings::SetString("LoginID", "LocalPlayer");
    StartUp();
    PlayerInfo* player = PlayerInfo::Instance();
    EXPECT_EQ(player->basicData.Iron, 3333u) << "the local files";
    EXPECT_TRUE(player->CloudWritesHeld());
    const std::string before = CloudFile("BasicData");
    // A purchase changes the iron and a save is asked for outright; the 20 ticks then give an
    // upload time to reach the cloud if one were let through.
    player->PurchasingIron(1);
    player->CloudeSaveDatas();
    Tick(20);
    EXPECT_EQ(CloudFile("BasicData"), before);
    EXPECT_NE(CloudFile("UIDData").find("device-there"), std::string::npos);
}

TEST_F(SavesUnderDamageTest, AFailedDeviceCheckUploadsNothing) {
    ExpectNoUploadsAfterAFailedTakeOver(false);
}

TEST_F(SavesUnderDamageTest, ATakeOverOfADamagedCloudSaveUploadsNothing) {
    ExpectNoUploadsAfterAFailedTakeOver(true);
}

TEST_F(SavesUnderDamageTest, TheOwnerSigningInAfterAnotherAccountAtStartUploadsNothing) {
    engine::testing::TempFolder otherDevice;
    engine::Application::SetPersistentDataPath(otherDevice.path().string());
    SeedCloud(4242, "device-there");
    engine::Application::SetPersistentDataPath(dataFolder().string());
    WriteReturningPlayer();
    Settings::SetInt("Login", 1);
    Settings::SetString("LoginID", "LocalPlayer");
    // The platform reports another user than the stored LoginID, so the start-up does not load
    // LocalPlayer's cloud save.
    games->SetSignInUser("Other");
    StartUp();
    ASSERT_TRUE(log.Contains("its cloud save is not loaded"));
    // The platform switches to the player's own account: no device check has been made.
    games->SignOut();
    games->SetSignInUser("LocalPlayer");
    SignIn();
    PlayerInfo* player = PlayerInfo::Instance();
    EXPECT_EQ(player->basicData.Iron, 3333u);
    // Here the cloud is not in use at all, whereas after a failed take-over it is the writes that
    // are held.
    EXPECT_FALSE(player->UsesCloud());
    const std::string before = CloudFile("BasicData");
    player->PurchasingIron(1);
    player->CloudeSaveDatas();
    Tick(20);
    EXPECT_EQ(CloudFile("BasicData"), before) << "another device's save was overwritten";
    EXPECT_NE(CloudFile("UIDData").find("device-there"), std::string::npos);
}

TEST_F(SavesUnderDamageTest, ATakeOverWhoseLocalFilesCannotBeWrittenKeepsTheLocalPlayer) {
    engine::testing::TempFolder otherDevice;
    engine::Application::SetPersistentDataPath(otherDevice.path().string());
    SeedCloud(4242, "device-there");
    engine::Application::SetPersistentDataPath(dataFolder().string());
    WriteReturningPlayer();
    Settings::SetInt("Login", 1);
    Settings::SetString("LoginID", "LocalPlayer");
    // Launch is used instead of StartUp because the test has to step in halfway, while the waiting
    // window is open.
    Launch();
    ASSERT_TRUE(TickUntil([] { return Open(WindowType::Waiting) != nullptr; }));
    // The next write is the cloud's records going to the local files.
    engine::FailNextAtomicWrite(engine::AtomicWriteStep::Write);
    ASSERT_TRUE(TickUntil([] { return StartedUp() && !Open(WindowType::Waiting); }));
    EXPECT_TRUE(log.Contains("could not be written to the local files"));
    PlayerInfo* player = PlayerInfo::Instance();
    EXPECT_EQ(player->basicData.Iron, 3333u) << "the player as the local files hold it";
    // The failed write must leave the old file whole: 7 credits on disk, not a partly written
    // cloud record.
    EXPECT_EQ(CreditsIn(dataFolder() / "BasicData.FI"), 7);
    EXPECT_TRUE(player->CloudWritesHeld());
    EXPECT_NE(CloudFile("UIDData").find("device-there"), std::string::npos);
}

TEST_F(SavesUnderDamageTest, TheOwnerRestoresADamagedRecordFromTheCloudAndCompletesTheSet) {
    // The cloud save is this device's own and lacks VersionData, while the local BasicData is
    // damaged below, so each side has to make up for the other.
    SeedCloudSet(5555, kDevice, {"BasicData", "MapData", "FighterUpgradeData", "UIDData"});
    WriteReturningPlayer();
    ASSERT_TRUE(engine::WriteFileAtomic(dataFolder() / "BasicData.FI", "damaged"));
    Settings::SetInt("Login", 1);
    Settings::SetString("LoginID", "LocalPlayer");
    StartUp();
    PlayerInfo* player = PlayerInfo::Instance();
    EXPECT_EQ(player->basicData.Iron, 5555u) << "taken back from the cloud";
    // The credits are 12 and not the local 7, so the record was taken whole from the cloud and not
    // merged.
    EXPECT_EQ(player->basicData.AdCount, 12);
    EXPECT_FALSE(player->LocalLoadFailed(DataKey::BasicData));
    EXPECT_NE(CloudFile("BasicData").find("5555"), std::string::npos) << "never uploaded over";
    EXPECT_NE(CloudFile("VersionData").find("\"Version\":1"), std::string::npos)
        << "the set is completed";
    EXPECT_TRUE(log.Contains("BasicData was restored from the cloud"));
}

TEST_F(SavesUnderDamageTest, TheWaitingWindowShowsItsMessageFromItsFirstSecond) {
    StartUp();
    auto* waiting = dynamic_cast<Window_Waiting*>(Gui()->GetWindow(WindowType::Waiting));
    ASSERT_TRUE(waiting);
    engine::Transform* node = WindowBase::FindChildByTreePath(waiting->transform(), {"Text"});
    ASSERT_TRUE(node);
    auto* text = node->gameObject()->GetComponent<engine::Text>();
    ASSERT_TRUE(text);
    std::string first;
    Press(Login()->serviceLoginButton);
    ASSERT_TRUE(TickUntil(
        [&] {
            // Runs at each check of the wait and keeps only the first text seen while the window
            // is open; later changes to the message are ignored.
            if (Open(WindowType::Waiting) && first.empty()) first = text->text;
            return !Open(WindowType::Login);
        },
        200));
    EXPECT_EQ(first, "Waiting.");
}

}  // namespace
}  // namespace game::testing
