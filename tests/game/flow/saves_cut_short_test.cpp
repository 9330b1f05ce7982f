// Sign-in flows cut short, and cloud saves that do not show whose they are: no account is ever
// locked, and no device uploads its own records over a save it cannot show to be its own.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/files.h"
#include "engine/services/deadline.h"
#include "game/screens/lobby_fixture.h"
#include "game/screens/window_message_box.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::Settings;

constexpr const char* kRecords[] = {"VersionData", "BasicData", "MapData", "FighterUpgradeData",
                                    "UIDData"};
constexpr std::uint64_t kGuestIron = 700;
constexpr const char* kSecondDevice = "device-two";

// The two first uploads: a new player's sign-in at the login window, and a guest's sign-in from
// the lobby to an account without a save.
enum class FirstUpload { LoginWindow, Lobby };

class SavesCutShortTest : public LobbyTest {
protected:
    fs::path SavedGame(const std::string& name) const {
        return cloud.path() / "LocalPlayer" / "saved" / (name + ".bin");
    }
    std::string CloudFile(const std::string& name) const {
        return engine::ReadFileBytes(SavedGame(name)).ValueOr("");
    }
    // The iron of the local BasicData file; none without a readable one.
    std::optional<std::uint64_t> LocalIron() const {
        const auto bytes = engine::ReadFileBytes(dataFolder() / "BasicData.FI");
        if (!bytes) return std::nullopt;
        auto record = FromBinary<BasicData>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        return record ? std::optional(record.Value().Iron) : std::nullopt;
    }
    bool CloudIsWhole() const {
        for (const char* name : kRecords)
            if (!fs::exists(SavedGame(name))) return false;
        return true;
    }
    static bool SignedIn() {
        return Settings::GetInt("Login") == 1 && Settings::GetInt("Guest", -1) == 0 &&
               Settings::GetString("LoginID") == "LocalPlayer";
    }

    // A new player's choice at the login window: the sign-in, to its end.
    void SignInAtTheLoginWindow() {
        ASSERT_TRUE(Open(WindowType::Login));
        Press(Login()->serviceLoginButton);
        ASSERT_TRUE(
            TickUntil([] { return !Open(WindowType::Login) && !Open(WindowType::Waiting); }, 500));
    }
    // A guest's sign-in from the lobby, to its end; the account's save, when there is one, is
    // taken over the guest's records.
    void SignInFromTheLobby() {
        ASSERT_TRUE(PressLobby("Base/Login"));
        ASSERT_TRUE(TickUntil(
            [] {
                if (auto* box = dynamic_cast<Window_MessageBox*>(Open(WindowType::MessageBox)))
                    EXPECT_TRUE(PressAt(box, "BottomLayout/OK"));
                return !Open(WindowType::Waiting) && !Open(WindowType::MessageBox);
            },
            500));
    }

    void SignInBy(FirstUpload flow) {
        if (flow == FirstUpload::Lobby) {
            SignInFromTheLobby();
        } else {
            SignInAtTheLoginWindow();
        }
    }
    // Signed in, with every record in the cloud, which names this device.
    void ExpectSignedInWithTheWholeSet() const {
        EXPECT_TRUE(SignedIn());
        EXPECT_TRUE(CloudIsWhole());
        EXPECT_NE(CloudFile("UIDData").find(kDevice), std::string::npos);
    }

    // A returning player signed in as "LocalPlayer", with `iron` in the local files.
    void WriteSignedInPlayer(std::uint64_t iron) {
        SeedGuest([iron](PlayerInfo& player) {
            player.basicData.Iron = iron;
            player.uidData.UID = kDevice;
        });
        Settings::SetInt("Guest", 0);
        Settings::SetInt("Login", 1);
        Settings::SetString("LoginID", "LocalPlayer");
        Settings::Save();
    }
};

// ---- the first upload, cut off after each record ----

struct CutCase {
    FirstUpload flow;
    int landed;  // the records in the cloud when the run ends
};

class FirstUploadCutShortTest : public SavesCutShortTest,
                                public ::testing::WithParamInterface<CutCase> {};

TEST_P(FirstUploadCutShortTest, TheSameDeviceFinishesItAndASecondDeviceTakesItOver) {
    const CutCase& c = GetParam();
    const bool lobby = c.flow == FirstUpload::Lobby;
    if (lobby) SeedGuest([](PlayerInfo& player) { player.basicData.Iron = kGuestIron; });
    Settings::Save();
    StartUp();
    CutOffGames* cutOff = UseCutOffGames(c.landed);
    if (lobby) {
        ASSERT_TRUE(PressLobby("Base/Login"));
    } else {
        Press(Login()->serviceLoginButton);
    }
    ASSERT_TRUE(TickUntil([cutOff] { return cutOff->Cut(); }, 500)) << "the upload ended";
    int present = 0;
    for (const char* name : kRecords)
        present += fs::exists(SavedGame(name)) ? 1 : 0;
    ASSERT_EQ(present, c.landed);
    if (c.landed > 0) {
        EXPECT_NE(CloudFile("UIDData").find(kDevice), std::string::npos)
            << "a set cut short names its device";
    }
    EXPECT_EQ(fs::exists(SavedGame("VersionData")), c.landed == 5) << "the version goes last";

    // The same device starts again and signs in again.
    Restart();
    StartUp();
    EXPECT_FALSE(SignedIn());
    SignInBy(c.flow);
    ExpectSignedInWithTheWholeSet();
    const std::uint64_t iron = lobby ? kGuestIron : 500;
    EXPECT_NE(CloudFile("BasicData").find("\"Iron\":" + std::to_string(iron)), std::string::npos);
    EXPECT_EQ(Player().basicData.Iron, iron);

    // A second device of the account takes the save over.
    engine::testing::TempFolder other;
    Restart(other.path(), kSecondDevice);
    log.Clear();
    StartUp();
    SignInAtTheLoginWindow();
    EXPECT_EQ(log.Count("OnLogin loadResult = true"), 1u);
    EXPECT_TRUE(SignedIn());
    EXPECT_EQ(Player().basicData.Iron, iron);
    EXPECT_NE(CloudFile("UIDData").find(kSecondDevice), std::string::npos);
    EXPECT_TRUE(CloudIsWhole());
}

INSTANTIATE_TEST_SUITE_P(
    CutOff, FirstUploadCutShortTest,
    ::testing::Values(CutCase{FirstUpload::LoginWindow, 0}, CutCase{FirstUpload::LoginWindow, 1},
                      CutCase{FirstUpload::LoginWindow, 2}, CutCase{FirstUpload::LoginWindow, 3},
                      CutCase{FirstUpload::LoginWindow, 4}, CutCase{FirstUpload::LoginWindow, 5},
                      CutCase{FirstUpload::Lobby, 0}, CutCase{FirstUpload::Lobby, 1},
                      CutCase{FirstUpload::Lobby, 2}, CutCase{FirstUpload::Lobby, 3},
                      CutCase{FirstUpload::Lobby, 4}, CutCase{FirstUpload::Lobby, 5}),
    [](const ::testing::TestParamInfo<CutCase>& info) {
        return std::string(info.param.flow == FirstUpload::Lobby ? "Lobby" : "LoginWindow") +
               "After" + std::to_string(info.param.landed) + "Records";
    });

// A first save an older build cut short before it named its device: neither the version nor
// the device is there. It never became a save, so it locks nobody out.
class OlderFirstSaveTest : public SavesCutShortTest,
                           public ::testing::WithParamInterface<FirstUpload> {};

TEST_P(OlderFirstSaveTest, ASetWithoutItsDeviceAndVersionIsReplaced) {
    const bool lobby = GetParam() == FirstUpload::Lobby;
    SeedCloud(4242, "device-there");
    for (const char* name : {"VersionData", "UIDData", "FighterUpgradeData"})
        fs::remove(SavedGame(name));
    if (lobby) SeedGuest([](PlayerInfo& player) { player.basicData.Iron = kGuestIron; });
    StartUp();
    SignInBy(GetParam());
    ExpectSignedInWithTheWholeSet();
    EXPECT_NE(CloudFile("BasicData").find(lobby ? "700" : "500"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Flows, OlderFirstSaveTest,
                         ::testing::Values(FirstUpload::LoginWindow, FirstUpload::Lobby),
                         [](const ::testing::TestParamInfo<FirstUpload>& info) {
                             return info.param == FirstUpload::Lobby ? "Lobby" : "LoginWindow";
                         });

// ---- a cloud save without its device record ----

enum class Meeting { OlderDeviceAtStart, NewerDeviceAtStart, NewPlayerAtTheLoginWindow };

std::string Name(Meeting meeting) {
    constexpr const char* names[] = {"OlderDeviceAtStart", "NewerDeviceAtStart",
                                     "NewPlayerAtTheLoginWindow"};
    return names[static_cast<int>(meeting)];
}

class NoDeviceRecordTest : public SavesCutShortTest,
                           public ::testing::WithParamInterface<Meeting> {};

TEST_P(NoDeviceRecordTest, TheSaveIsTakenOverNeverUploadedOver) {
    constexpr std::uint64_t kCloud = 9999;
    SeedCloud(kCloud, "device-there");
    fs::remove(SavedGame("UIDData"));
    const std::string before = CloudFile("BasicData");
    switch (GetParam()) {
        case Meeting::OlderDeviceAtStart:
            WriteSignedInPlayer(3333);
            break;
        case Meeting::NewerDeviceAtStart:
            WriteSignedInPlayer(20000);
            break;
        case Meeting::NewPlayerAtTheLoginWindow:
            break;
    }
    Launch();
    bool waited = false;
    ASSERT_TRUE(TickUntil([&waited] {
        waited = waited || Open(WindowType::Waiting) != nullptr;
        return StartedUp();
    }));
    if (GetParam() == Meeting::NewPlayerAtTheLoginWindow) {
        SignInAtTheLoginWindow();
        EXPECT_EQ(log.Count("OnLogin loadResult = true"), 1u);
    } else {
        EXPECT_TRUE(waited) << "taken over behind the waiting window";
        EXPECT_FALSE(log.Contains("they are saved from this device"));
    }
    EXPECT_FALSE(Open(WindowType::Waiting));
    EXPECT_EQ(CloudFile("BasicData"), before) << "uploaded over the account's save";
    EXPECT_NE(CloudFile("UIDData").find(kDevice), std::string::npos);
    EXPECT_EQ(Player().basicData.Iron, kCloud);
    ASSERT_TRUE(Player().UsesCloud());

    // The battles from then on go up from the account's save.
    Player().Result(500, true);
    Tick(5);
    EXPECT_NE(CloudFile("BasicData").find(std::to_string(kCloud + 500)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Devices, NoDeviceRecordTest,
                         ::testing::Values(Meeting::OlderDeviceAtStart, Meeting::NewerDeviceAtStart,
                                           Meeting::NewPlayerAtTheLoginWindow),
                         [](const ::testing::TestParamInfo<Meeting>& info) {
                             return Name(info.param);
                         });

// ---- a take-over whose claim times out, and lands ----

// Forwards to a local service of its own; the commits of "UIDData" are answered only after the
// deadline, and land then.
class LateClaimGames : public engine::GamesService {
public:
    explicit LateClaimGames(engine::LocalGamesServiceOptions options)
        : target(std::move(options)) {}

    engine::LocalGamesService target;

    void Authenticate(SignInCallback callback) override { target.Authenticate(callback); }
    bool IsAuthenticated() const override { return target.IsAuthenticated(); }
    std::string UserId() const override { return target.UserId(); }
    void SignOut() override { target.SignOut(); }
    void ReportScore(long long score, std::string id, ScoreCallback callback) override {
        target.ReportScore(score, id, callback);
    }
    void ShowLeaderboardUI(std::string id) override { target.ShowLeaderboardUI(id); }
    void OpenWithAutomaticConflictResolution(std::string name, OpenCallback callback) override {
        target.OpenWithAutomaticConflictResolution(name, callback);
    }
    void ReadBinaryData(engine::SavedGameMetadata metadata, ReadCallback callback) override {
        target.ReadBinaryData(metadata, callback);
    }
    void CommitUpdate(engine::SavedGameMetadata metadata, std::string description, double played,
                      std::vector<std::uint8_t> bytes, CommitCallback callback) override {
        const bool claim = metadata.name == "UIDData";
        if (claim) target.SetLatency(engine::ServiceDeadlineSeconds + 10);
        target.CommitUpdate(metadata, description, played, bytes, callback);
        target.SetLatency(0);
    }
};

TEST_F(SavesCutShortTest, AClaimThatTimesOutAndLandsIsTakenOverAgainAtTheNextStart) {
    constexpr std::uint64_t kCloud = 4242;
    SeedCloud(kCloud, "device-there");
    WriteSignedInPlayer(3333);
    auto service =
        std::make_unique<LateClaimGames>(engine::LocalGamesServiceOptions{.folder = cloud.path()});
    engine::LocalGamesService& target = service->target;
    engine::Services::SetGames(std::move(service));
    games = &target;

    StartUp();
    EXPECT_TRUE(log.Contains("the local files are put back as they were"));
    EXPECT_EQ(Player().basicData.Iron, 3333u);
    EXPECT_TRUE(Player().CloudWritesHeld());
    EXPECT_EQ(Settings::GetInt("TakeOver"), 1) << "the take-over is not settled";
    // The claim lands after all.
    ASSERT_TRUE(TickUntil([&target] { return target.PendingRequests() == 0; }, 1000));
    ASSERT_NE(CloudFile("UIDData").find(kDevice), std::string::npos);
    const std::string before = CloudFile("BasicData");

    Restart();
    Launch();
    bool waited = false;
    ASSERT_TRUE(TickUntil([&waited] {
        waited = waited || Open(WindowType::Waiting) != nullptr;
        return StartedUp() && !Open(WindowType::Waiting);
    }));
    EXPECT_TRUE(waited) << "taken over again behind the waiting window";
    EXPECT_EQ(Player().basicData.Iron, kCloud);
    EXPECT_FALSE(Settings::HasKey("TakeOver"));
    EXPECT_FALSE(Player().CloudWritesHeld());
    EXPECT_EQ(CloudFile("BasicData"), before);
    EXPECT_EQ(LocalIron(), kCloud) << "the local files hold the account's save";

    Player().Result(500, true);
    Tick(5);
    EXPECT_NE(CloudFile("BasicData").find(std::to_string(kCloud + 500)), std::string::npos);
}

// A take-over left unsettled, after which this device's records became the account's save
// all the same: the next start has nothing to take over again.
enum class Settled { AtTheLoginWindow, FromTheLobby, AtTheStart };

class SettledTakeOverTest : public SavesCutShortTest,
                            public ::testing::WithParamInterface<Settled> {};

TEST_P(SettledTakeOverTest, AFirstSaveOfTheDevicesRecordsClearsTheMark) {
    constexpr std::uint64_t kIron = 3333;
    switch (GetParam()) {
        case Settled::AtTheLoginWindow:
            break;
        case Settled::FromTheLobby:
            SeedGuest([](PlayerInfo& player) { player.basicData.Iron = kIron; });
            break;
        case Settled::AtTheStart:
            WriteSignedInPlayer(kIron);
            break;
    }
    Settings::SetInt("TakeOver", 1);
    Settings::Save();
    StartUp();
    if (GetParam() == Settled::AtTheLoginWindow) SignInAtTheLoginWindow();
    if (GetParam() == Settled::FromTheLobby) SignInFromTheLobby();
    ASSERT_FALSE(Open(WindowType::Waiting));
    ExpectSignedInWithTheWholeSet();
    EXPECT_FALSE(Settings::HasKey("TakeOver"));

    Restart();
    log.Clear();
    StartUp();
    EXPECT_FALSE(log.Contains("it is loaded here")) << "taken over again";
    EXPECT_TRUE(SignedIn());
}

std::string Name(Settled settled) {
    constexpr const char* names[] = {"AtTheLoginWindow", "FromTheLobby", "AtTheStart"};
    return names[static_cast<int>(settled)];
}

INSTANTIATE_TEST_SUITE_P(Flows, SettledTakeOverTest,
                         ::testing::Values(Settled::AtTheLoginWindow, Settled::FromTheLobby,
                                           Settled::AtTheStart),
                         [](const ::testing::TestParamInfo<Settled>& info) {
                             return Name(info.param);
                         });

}  // namespace
}  // namespace game::testing
