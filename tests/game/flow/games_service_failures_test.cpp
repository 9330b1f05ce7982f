// The games service failing in every way it can, against every flow of the game that uses it:
// nothing hangs, no cloud save is overwritten, no local progress is lost, and no waiting window
// is left open.

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "engine/scene/time.h"
#include "engine/services/deadline.h"
#include "game/screens/lobby_fixture.h"
#include "game/screens/window_message_box.h"
#include "game/ui/window_waiting.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;
using engine::GamesRequest;
using engine::SavedGameStatus;
using engine::Settings;

enum class Fault {
    OpenFails,              // every open of a saved game fails
    ReadFails,              // every read fails
    CommitFails,            // every commit fails
    NeverAnswers,           // the service is silent from the start of the flow
    NeverAnswersMidFlow,    // the service goes silent once the flow waits on the cloud
    SignedOutMidFlow,       // the player is signed out while the flow waits on the cloud
    AnotherAccount,         // the platform switches to another account while the flow waits
    AnotherAccountAtStart,  // another account than the stored one signs in at start-up
    // The switch to another account lands while the flow's requests are on their way: they
    // are answered for that account.
    AnotherAccountMidRequest,
};

enum class Flow {
    StartUp,
    LoginWindow,
    LobbySignIn,
    LobbySignInUpload,  // the lobby's sign-in to an account without a cloud save
    GameStateSaves,
    Leaderboard,
};

// What becomes of the player's cloud save ("LocalPlayer"): kept byte for byte, or updated with
// the local progress by a save that the fault does not touch.
enum class Cloud { Kept, Updated };

constexpr std::uint64_t kLocalIron = 3333;  // the player's progress on this device
constexpr std::uint64_t kCloudIron = 9999;  // another device's save of the same account
constexpr std::uint64_t kOtherIron = 5555;  // another account's save
constexpr std::uint32_t kBattleIron = 500;  // what a won battle adds

struct Cell {
    Fault fault;
    Flow flow;
    // Where the fault cannot reach what the flow does: why; the cell still runs what applies.
    const char* notApplicable;
    // The iron the local records hold at the end; none: no record file (a new player).
    std::optional<std::uint64_t> localIron;
    Cloud cloud;
    // The leaderboard's stored stage at the end, for the leaderboard flow.
    std::optional<long long> score = std::nullopt;
};

std::string Name(Fault fault) {
    switch (fault) {
        case Fault::OpenFails:
            return "OpenFails";
        case Fault::ReadFails:
            return "ReadFails";
        case Fault::CommitFails:
            return "CommitFails";
        case Fault::NeverAnswers:
            return "NeverAnswers";
        case Fault::NeverAnswersMidFlow:
            return "NeverAnswersMidFlow";
        case Fault::SignedOutMidFlow:
            return "SignedOutMidFlow";
        case Fault::AnotherAccount:
            return "AnotherAccountMidFlow";
        case Fault::AnotherAccountAtStart:
            return "AnotherAccountAtStart";
        case Fault::AnotherAccountMidRequest:
            return "AnotherAccountMidRequest";
    }
    return "?";
}

std::string Name(Flow flow) {
    switch (flow) {
        case Flow::StartUp:
            return "StartUp";
        case Flow::LoginWindow:
            return "LoginWindow";
        case Flow::LobbySignIn:
            return "LobbySignIn";
        case Flow::LobbySignInUpload:
            return "LobbySignInUpload";
        case Flow::GameStateSaves:
            return "GameStateSaves";
        case Flow::Leaderboard:
            return "Leaderboard";
    }
    return "?";
}

constexpr const char* kNoSignIn =
    "the player is signed in before the flow: the service is silent for its saved games";
constexpr const char* kNoRead = "the saves only open and commit: they go through";
constexpr const char* kScore =
    "a score report is no saved game: the fault reaches the won battle's cloud save only";

const std::vector<Cell> kCells = {
    // Start-up of a returning signed-in player whose cloud save another device played last.
    {Fault::OpenFails, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    {Fault::ReadFails, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    {Fault::CommitFails, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    {Fault::NeverAnswers, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    {Fault::NeverAnswersMidFlow, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    {Fault::SignedOutMidFlow, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    {Fault::AnotherAccount, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    {Fault::AnotherAccountMidRequest, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    {Fault::AnotherAccountAtStart, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
    // A new player signs in at the login window; the account has a save of another device.
    {Fault::OpenFails, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
    {Fault::ReadFails, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
    {Fault::CommitFails, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
    {Fault::NeverAnswers, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
    {Fault::NeverAnswersMidFlow, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
    {Fault::SignedOutMidFlow, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
    {Fault::AnotherAccount, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
    {Fault::AnotherAccountMidRequest, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
    // A returning guest signs in from the lobby and takes the account's save.
    {Fault::OpenFails, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept},
    {Fault::ReadFails, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept},
    {Fault::CommitFails, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept},
    {Fault::NeverAnswers, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept},
    {Fault::NeverAnswersMidFlow, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept},
    {Fault::SignedOutMidFlow, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept},
    {Fault::AnotherAccount, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept},
    {Fault::AnotherAccountMidRequest, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept},
    // The same for an account without a save: the guest's data would become its save.
    {Fault::OpenFails, Flow::LobbySignInUpload, nullptr, kLocalIron, Cloud::Kept},
    {Fault::ReadFails, Flow::LobbySignInUpload, nullptr, kLocalIron, Cloud::Kept},
    {Fault::CommitFails, Flow::LobbySignInUpload, nullptr, kLocalIron, Cloud::Kept},
    {Fault::NeverAnswers, Flow::LobbySignInUpload, nullptr, kLocalIron, Cloud::Kept},
    {Fault::NeverAnswersMidFlow, Flow::LobbySignInUpload, nullptr, kLocalIron, Cloud::Kept},
    {Fault::SignedOutMidFlow, Flow::LobbySignInUpload, nullptr, kLocalIron, Cloud::Kept},
    {Fault::AnotherAccount, Flow::LobbySignInUpload, nullptr, kLocalIron, Cloud::Kept},
    {Fault::AnotherAccountMidRequest, Flow::LobbySignInUpload, nullptr, kLocalIron, Cloud::Kept},
    // The signed-in owner wins battles; every record changed goes up to the cloud.
    {Fault::OpenFails, Flow::GameStateSaves, nullptr, kLocalIron + 2 * kBattleIron, Cloud::Kept},
    {Fault::ReadFails, Flow::GameStateSaves, kNoRead, kLocalIron + 2 * kBattleIron, Cloud::Updated},
    {Fault::CommitFails, Flow::GameStateSaves, nullptr, kLocalIron + 2 * kBattleIron, Cloud::Kept},
    {Fault::NeverAnswers, Flow::GameStateSaves, kNoSignIn, kLocalIron + 2 * kBattleIron,
     Cloud::Kept},
    {Fault::NeverAnswersMidFlow, Flow::GameStateSaves, nullptr, kLocalIron + 2 * kBattleIron,
     Cloud::Kept},
    {Fault::SignedOutMidFlow, Flow::GameStateSaves, nullptr, kLocalIron + 2 * kBattleIron,
     Cloud::Kept},
    {Fault::AnotherAccount, Flow::GameStateSaves, nullptr, kLocalIron + 2 * kBattleIron,
     Cloud::Kept},
    {Fault::AnotherAccountMidRequest, Flow::GameStateSaves, nullptr, kLocalIron + 2 * kBattleIron,
     Cloud::Kept},
    // The signed-in owner wins battles, each reported to the leaderboard, and looks at it.
    {Fault::OpenFails, Flow::Leaderboard, kScore, kLocalIron + 2 * kBattleIron, Cloud::Kept, 2},
    {Fault::ReadFails, Flow::Leaderboard, kScore, kLocalIron + 2 * kBattleIron, Cloud::Updated, 2},
    {Fault::CommitFails, Flow::Leaderboard, kScore, kLocalIron + 2 * kBattleIron, Cloud::Kept, 2},
    {Fault::NeverAnswers, Flow::Leaderboard, kNoSignIn, kLocalIron + 2 * kBattleIron, Cloud::Kept},
    // The first report was under way before the silence; only the second is lost.
    {Fault::NeverAnswersMidFlow, Flow::Leaderboard, nullptr, kLocalIron + 2 * kBattleIron,
     Cloud::Kept, 1},
    {Fault::SignedOutMidFlow, Flow::Leaderboard, nullptr, kLocalIron + 2 * kBattleIron,
     Cloud::Kept},
    {Fault::AnotherAccount, Flow::Leaderboard, nullptr, kLocalIron + 2 * kBattleIron, Cloud::Kept},
    {Fault::AnotherAccountMidRequest, Flow::Leaderboard, nullptr, kLocalIron + 2 * kBattleIron,
     Cloud::Kept},
};

void PrintTo(const Cell& cell, std::ostream* out) {
    *out << Name(cell.fault) << " x " << Name(cell.flow);
}

// The files of a folder, by path, with their bytes.
using Snapshot = std::map<std::string, std::string>;

class GamesServiceFailuresTest : public LobbyTest, public ::testing::WithParamInterface<Cell> {
protected:
    // Frames a flow may take: a few deadlines one after another, and some more.
    static constexpr int kBound = static_cast<int>(5 * engine::ServiceDeadlineSeconds / 0.04);

    Snapshot CloudOf(const std::string& user) const {
        Snapshot files;
        // The saved games only: the scores have their own check.
        const fs::path folder = cloud.path() / user / "saved";
        std::error_code ec;
        if (!fs::exists(folder, ec)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[entry.path().string()] = engine::ReadFileBytes(entry.path()).ValueOr("");
        return files;
    }
    std::string CloudRecord(const std::string& user, const std::string& name) const {
        return engine::ReadFileBytes(cloud.path() / user / "saved" / (name + ".bin")).ValueOr("");
    }

    // The iron of the local BasicData file; none without one.
    std::optional<std::uint64_t> LocalIron() const {
        const auto bytes = engine::ReadFileBytes(dataFolder() / "BasicData.FI");
        if (!bytes) return std::nullopt;
        auto record = FromBinary<BasicData>(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
        EXPECT_TRUE(record) << record.Error();
        return record ? std::optional(record.Value().Iron) : std::nullopt;
    }

    // A save of `iron` in `user`'s cloud, last played on `device`.
    void SeedAccount(const std::string& user, std::uint64_t iron, const std::string& device) {
        games->SetSignInUser(user);
        SeedCloud(iron, device);
        games->SetSignInUser("LocalPlayer");
    }
    // The local files of a player with kLocalIron, and the settings of `user` signed in, or of
    // a guest.
    void SeedLocalPlayer(std::optional<std::string> user) {
        PlayerInfo* player = PlayerInfo::Instance();
        player->InitPlayer();
        player->basicData.Iron = kLocalIron;
        player->uidData.UID = kDevice;
        player->SaveDataAll(nullptr, false);
        engine::DestroyImmediate(player->gameObject());
        Settings::SetInt("Guest", user ? 0 : 1);
        Settings::SetInt("Login", user ? 1 : 0);
        if (user) Settings::SetString("LoginID", *user);
    }

    void BeforeFlow(Fault fault) {
        switch (fault) {
            case Fault::OpenFails:
                games->FailNext(GamesRequest::Open, 1000);
                break;
            case Fault::ReadFails:
                games->FailNext(GamesRequest::Read, 1000);
                break;
            case Fault::CommitFails:
                games->FailNext(GamesRequest::Commit, 1000);
                break;
            case Fault::NeverAnswers:
                HoldEverything();
                break;
            case Fault::AnotherAccountAtStart:
                games->SetSignInUser("Other");
                break;
            case Fault::AnotherAccountMidRequest:
                games->SetLatency(0.2);
                break;
            default:
                break;
        }
    }
    void MidFlow(Fault fault) {
        switch (fault) {
            case Fault::NeverAnswersMidFlow:
                HoldEverything();
                break;
            case Fault::SignedOutMidFlow:
                games->SignOut();
                break;
            case Fault::AnotherAccount:
                games->SignOut();
                games->SetSignInUser("Other");
                games->Authenticate(nullptr);
                break;
            case Fault::AnotherAccountMidRequest:
                games->SignOut();
                games->SetSignInUser("Other");
                games->SetLatency(0);
                games->Authenticate(nullptr);
                break;
            default:
                break;
        }
    }
    void HoldEverything() {
        for (GamesRequest kind : {GamesRequest::SignIn, GamesRequest::ReportScore,
                                  GamesRequest::Open, GamesRequest::Read, GamesRequest::Commit})
            games->HoldNext(kind, 1000);
    }

    Window_MessageBox* Question() {
        return dynamic_cast<Window_MessageBox*>(Open(WindowType::MessageBox));
    }

    // Runs frames until `ended` holds, at most kBound; `midPoint` marks where the flow waits on
    // the cloud, and `step` plays the player's part. Whether the flow ended.
    bool Run(Fault fault, const std::function<bool()>& midPoint, const std::function<bool()>& ended,
             const std::function<void()>& step = {}) {
        bool& mid = struck;
        for (int frame = 0; frame < kBound; ++frame) {
            if (!mid && midPoint()) {
                mid = true;
                MidFlow(fault);
            }
            if (step) step();
            if (ended()) return true;
            Tick();
        }
        return ended();
    }

    // Whether the flow reached its mid point, where the mid-flow faults strike.
    bool struck = false;

    static bool WaitingOpen() { return Open(WindowType::Waiting) != nullptr; }
};

TEST_P(GamesServiceFailuresTest, EndsKeepsTheCloudAndTheProgressAndClosesTheWaitingWindow) {
    const Cell& cell = GetParam();
    if (cell.notApplicable) {
        RecordProperty("not_applicable", cell.notApplicable);
        std::cout << "[ n/a      ] " << cell.notApplicable << "\n";
    }
    const bool ownSave = cell.flow == Flow::GameStateSaves || cell.flow == Flow::Leaderboard;
    if (cell.flow != Flow::LobbySignInUpload) {
        SeedAccount("LocalPlayer", ownSave ? kLocalIron : kCloudIron,
                    ownSave ? kDevice : "device-there");
    }
    SeedAccount("Other", kOtherIron, "device-there");
    const Snapshot otherBefore = CloudOf("Other");

    bool ended = false;
    Snapshot before;
    switch (cell.flow) {
        case Flow::StartUp: {
            SeedLocalPlayer("LocalPlayer");
            before = CloudOf("LocalPlayer");
            BeforeFlow(cell.fault);
            Launch();
            ended = Run(cell.fault, WaitingOpen, [] { return StartedUp() && !WaitingOpen(); });
            break;
        }
        case Flow::LoginWindow: {
            StartUp();
            Window_Login* login = Login();
            ASSERT_TRUE(login && Open(WindowType::Login));
            before = CloudOf("LocalPlayer");
            BeforeFlow(cell.fault);
            Press(login->serviceLoginButton);
            ended = Run(cell.fault, WaitingOpen, [login] {
                return (!Open(WindowType::Login) || !login->isProcessing) && !WaitingOpen();
            });
            EXPECT_FALSE(Open(WindowType::Login) && login->isProcessing) << "left processing";
            if (Open(WindowType::Login)) EXPECT_TRUE(login->guestButton->activeSelf());
            break;
        }
        case Flow::LobbySignIn:
        case Flow::LobbySignInUpload: {
            SeedLocalPlayer(std::nullopt);
            StartUp();
            ASSERT_TRUE(LobbyShown("Base/Login"));
            before = CloudOf("LocalPlayer");
            BeforeFlow(cell.fault);
            ASSERT_TRUE(PressLobby("Base/Login"));
            ASSERT_TRUE(WaitingOpen());
            ended = Run(
                cell.fault,
                [flow = cell.flow] {
                    auto* waiting = dynamic_cast<Window_Waiting*>(Open(WindowType::Waiting));
                    // The upload waits behind "Saving".
                    if (flow == Flow::LobbySignInUpload)
                        return waiting && waiting->messageText == "Saving";
                    return waiting && engine::Services::Games().IsAuthenticated();
                },
                [this] { return !WaitingOpen() && !Question(); },
                [this] {
                    // The player takes the account's save over the guest's.
                    if (Window_MessageBox* box = Question())
                        EXPECT_TRUE(PressAt(box, "BottomLayout/OK"));
                });
            break;
        }
        case Flow::GameStateSaves:
        case Flow::Leaderboard: {
            SeedLocalPlayer("LocalPlayer");
            StartUp();
            ASSERT_TRUE(engine::Services::Games().IsAuthenticated());
            ASSERT_TRUE(Player().UsesCloud());
            Tick(5);
            before = CloudOf("LocalPlayer");
            BeforeFlow(cell.fault);
            PlayerInfo::Instance()->Result(kBattleIron, true);
            int frames = 0;
            // A second battle once the fault has struck; nothing waits on the cloud meanwhile.
            ended = Run(
                cell.fault, [] { return true; },
                [&frames] { return frames > engine::ServiceDeadlineSeconds / 0.04 + 50; },
                [&frames] {
                    if (++frames == 10) PlayerInfo::Instance()->Result(kBattleIron, true);
                });
            if (cell.flow == Flow::Leaderboard) {
                if (LobbyShown("Base/Leaderboard")) {
                    EXPECT_TRUE(PressLobby("Base/Leaderboard"));
                    ASSERT_FALSE(games->LeaderboardRequests().empty());
                    EXPECT_EQ(games->LeaderboardRequests().back(), LeaderboardId());
                }
                EXPECT_EQ(games->StoredScore("LocalPlayer", LeaderboardId()), cell.score);
                EXPECT_EQ(games->StoredScore("Other", LeaderboardId()), std::nullopt)
                    << "another account's leaderboard";
            }
            EXPECT_EQ(Player().basicData.BattleStage, 2);
            EXPECT_TRUE(Open(WindowType::Lobby)) << "the game goes on";
            break;
        }
    }

    EXPECT_TRUE(ended) << "the flow did not end within " << kBound << " frames";
    const bool midFlowFault =
        cell.fault == Fault::NeverAnswersMidFlow || cell.fault == Fault::SignedOutMidFlow ||
        cell.fault == Fault::AnotherAccount || cell.fault == Fault::AnotherAccountMidRequest;
    if (midFlowFault) EXPECT_TRUE(struck) << "the flow never came to the point the fault strikes";
    EXPECT_FALSE(WaitingOpen()) << "the waiting window is left open";
    EXPECT_EQ(LocalIron(), cell.localIron) << "the local records";
    if (cell.localIron) EXPECT_EQ(Player().basicData.Iron, *cell.localIron) << "the player";
    if (cell.cloud == Cloud::Kept) {
        EXPECT_EQ(CloudOf("LocalPlayer"), before) << "the cloud save was overwritten";
    } else {
        EXPECT_NE(CloudRecord("LocalPlayer", "BasicData").find(std::to_string(*cell.localIron)),
                  std::string::npos)
            << "the cloud save holds the progress";
    }
    EXPECT_EQ(CloudOf("Other"), otherBefore) << "another account's cloud save was written";

    // A late answer changes nothing: destroying the service drops what it still holds.
    engine::Services::SetGames(nullptr);
    games = nullptr;
    Tick(2);
    EXPECT_FALSE(WaitingOpen());
    EXPECT_EQ(LocalIron(), cell.localIron);
}

INSTANTIATE_TEST_SUITE_P(Matrix, GamesServiceFailuresTest, ::testing::ValuesIn(kCells),
                         [](const ::testing::TestParamInfo<Cell>& info) {
                             return Name(info.param.fault) + "_" + Name(info.param.flow);
                         });

// A service slower than the deadline: the flow gives up at the deadline, and the answers that
// come after it change nothing.
class SlowGamesServiceTest : public GamesServiceFailuresTest {};

TEST_P(SlowGamesServiceTest, GivesUpAtTheDeadlineAndIgnoresTheLateAnswers) {
    const Flow flow = GetParam().flow;
    SeedAccount("LocalPlayer", kCloudIron, "device-there");
    if (flow == Flow::StartUp) {
        SeedLocalPlayer("LocalPlayer");
        Launch();
    } else {
        // The login window comes for a new player, the lobby's sign-in for a guest.
        if (flow == Flow::LobbySignIn) SeedLocalPlayer(std::nullopt);
        StartUp();
    }
    const Snapshot before = CloudOf("LocalPlayer");
    games->SetLatency(engine::ServiceDeadlineSeconds + 10);
    const double start = engine::Time::realtimeSinceStartup();
    if (flow == Flow::LoginWindow) {
        ASSERT_TRUE(Open(WindowType::Login));
        Press(Login()->serviceLoginButton);
    } else if (flow == Flow::LobbySignIn) {
        ASSERT_TRUE(PressLobby("Base/Login"));
    }
    auto ended = [flow] {
        if (flow == Flow::StartUp) return StartedUp();
        if (flow == Flow::LoginWindow) return !Login()->isProcessing && !WaitingOpen();
        return !WaitingOpen();
    };
    ASSERT_TRUE(TickUntil(ended, kBound));
    EXPECT_GE(engine::Time::realtimeSinceStartup() - start, engine::ServiceDeadlineSeconds - 1);
    EXPECT_TRUE(log.Contains("no answer from the games service in 30 s"));

    ASSERT_TRUE(TickUntil([this] { return games->PendingRequests() == 0; }, kBound));
    Tick(5);
    EXPECT_TRUE(log.Contains("answered too late; the answer is ignored"));
    EXPECT_FALSE(WaitingOpen());
    EXPECT_EQ(CloudOf("LocalPlayer"), before);
    EXPECT_EQ(LocalIron(), GetParam().localIron);
    if (flow == Flow::LoginWindow) {
        EXPECT_TRUE(Open(WindowType::Login)) << "both choices are offered again";
        EXPECT_FALSE(Login()->isProcessing);
        EXPECT_TRUE(Login()->guestButton->activeSelf());
    }
    if (flow == Flow::LobbySignIn) EXPECT_EQ(Settings::GetInt("Guest"), 1);

    // Signed in late, without the device check: a won battle stays on this device.
    games->SetLatency(0);
    PlayerInfo::Instance()->Result(kBattleIron, true);
    Tick(5);
    EXPECT_EQ(CloudOf("LocalPlayer"), before) << "another device's cloud save was overwritten";
}

INSTANTIATE_TEST_SUITE_P(
    Flows, SlowGamesServiceTest,
    ::testing::Values(
        Cell{Fault::NeverAnswers, Flow::StartUp, nullptr, kLocalIron, Cloud::Kept},
        Cell{Fault::NeverAnswers, Flow::LoginWindow, nullptr, std::nullopt, Cloud::Kept},
        Cell{Fault::NeverAnswers, Flow::LobbySignIn, nullptr, kLocalIron, Cloud::Kept}),
    [](const ::testing::TestParamInfo<Cell>& info) { return Name(info.param.flow); });

}  // namespace
}  // namespace game::testing
