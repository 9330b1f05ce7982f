/*
 * Checks how a guest's sign-in from the lobby settles between the data on the device and a save in
 * the account's cloud. A test first seeds the cloud if it needs a save there, then starts the
 * guest, arranges failures or delays in the games service, presses sign-in and runs frames until
 * the flow ends or asks a question. The outcome is read from the settings, the live player, the
 * visible buttons and the record files in the cloud folder. Seeding has to come before the start,
 * because it uses a player object of its own and destroys it.
 */
#include <filesystem>
#include <optional>

#include "engine/platform/files.h"
#include "game/localization/localizing_data.h"
#include "game/screens/window_message_box.h"
#include "lobby_fixture.h"

namespace game::testing {
namespace {

using engine::GamesRequest;
using engine::Settings;

// The two amounts differ so that the player's iron tells which save won.
constexpr std::uint64_t kGuestIron = 700;
constexpr std::uint64_t kCloudIron = 123456;

// The lobby's own sign-in, for a guest who plays on.
class LobbySignInTest : public LobbyTest {
protected:
    // The account's save in the cloud: a player at stage 20 with Ghost1 at level 4.
    // With `only`, that one record alone.
    void SeedAccount(std::int32_t version = RecordVersion, std::optional<DataKey> only = {}) {
        SignIn();
        PlayerInfo* player = PlayerInfo::Instance();
        player->InitPlayer();
        player->basicData.Iron = kCloudIron;
        player->basicData.BattleStage = 20;
        player->fighterUpgradeData.Level[2] = 4;
        player->versionData.Version = version;
        // An identifier other than kDevice marks the save as belonging to another device, which is
        // what makes the flow ask before overwriting.
        player->uidData.UID = "another-device";
        int reports = 0;
        // A single record reports once and counts to 1. The full save sets the count to 5 in its
        // callback, so one call is enough to end the wait.
        const int expected = only ? 1 : 5;
        if (only) {
            player->SaveData(
                *only, [&reports](SaveResult) { ++reports; }, true);
        } else {
            player->SaveDataAll([&reports](SaveResult) { reports = 5; }, true);
        }
        // The callbacks write to a local variable, so the reports must be in before this function
        // returns.
        ASSERT_TRUE(TickUntil([&] { return reports == expected; }, 100));
        // The seeding player goes at once and the service is signed out, so that the start which
        // follows begins with neither.
        engine::DestroyImmediate(player->gameObject());
        engine::Services::Games().SignOut();
    }
    void StartAsGuest() {
        StartGuest([](PlayerInfo& player) { player.basicData.Iron = kGuestIron; });
        ASSERT_TRUE(LobbyShown("Base/Login"));
        ASSERT_FALSE(LobbyShown("Base/Leaderboard"));
    }
    // Looks at the file itself rather than asking the service, so the answer holds even while the
    // service is failing or silent.
    bool CloudHas(const std::string& record) const {
        return std::filesystem::exists(cloud.path() / "LocalPlayer" / "saved" / (record + ".bin"));
    }
    // Null when no message box is open, since casting a null pointer gives null.
    Window_MessageBox* Question() {
        return dynamic_cast<Window_MessageBox*>(Open(WindowType::MessageBox));
    }
    // Presses sign-in and runs frames until the flow waits for the player or has ended.
    void PressSignIn() {
        ASSERT_TRUE(PressLobby("Base/Login"));
        EXPECT_TRUE(Open(WindowType::Waiting));
        // The waiting window stays open behind the question, so its closing alone would not end
        // this wait. The result is not checked here: callers assert which of the two ends was
        // reached.
        TickUntil([this] { return Question() || !Open(WindowType::Waiting); }, 200);
    }
    // Covers the settings, the player and the buttons together, because a sign-in that fails
    // halfway must leave no trace in any of them.
    void ExpectStillGuest() {
        EXPECT_FALSE(Open(WindowType::Waiting));
        EXPECT_EQ(Settings::GetInt("Guest"), 1);
        EXPECT_EQ(Settings::GetInt("Login"), 0);
        EXPECT_FALSE(Settings::HasKey("LoginID"));
        EXPECT_EQ(Player().basicData.Iron, kGuestIron);
        // A version read from the cloud must not have been copied into the local player.
        EXPECT_EQ(Player().versionData.Version, Player().CurrVersion);
        EXPECT_TRUE(LobbyShown("Base/Login"));
        EXPECT_FALSE(LobbyShown("Base/Leaderboard"));
    }
};

TEST_F(LobbySignInTest, ARefusedSignInLeavesTheGuestAsBefore) {
    StartAsGuest();
    // No user to sign in stands for a refusal by the service.
    games->SetSignInUser(std::nullopt);
    PressSignIn();
    EXPECT_TRUE(log.Contains("Login Fail -------------"));
    ExpectStillGuest();
}

TEST_F(LobbySignInTest, TheWaitingWindowShowsItsMessageFromTheMomentItOpens) {
    StartAsGuest();
    WindowBase* waiting = Gui()->GetWindow(WindowType::Waiting);
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(PressLobby("Base/Login"));
    ASSERT_TRUE(Open(WindowType::Waiting));
    // Read right after the press and again a frame later, so the message must be set on opening
    // and not by a later update.
    EXPECT_EQ(TextOf(waiting, "Text"), "Waiting.");
    Tick();
    EXPECT_EQ(TextOf(waiting, "Text"), "Waiting.");
}

TEST_F(LobbySignInTest, WithoutACloudSaveTheDevicesDataBecomesTheAccountsSave) {
    StartAsGuest();
    PressSignIn();
    // With nothing in the cloud there is nothing to overwrite, so the player is not asked.
    EXPECT_FALSE(Question());
    EXPECT_FALSE(Open(WindowType::Waiting));
    for (const char* record :
         {"VersionData", "BasicData", "MapData", "FighterUpgradeData", "UIDData"})
        EXPECT_TRUE(CloudHas(record)) << record;
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Settings::GetInt("Guest", -1), 0);
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_EQ(Settings::GetString("LoginID"), "LocalPlayer");
    EXPECT_EQ(Player().uidData.UID, kDevice);
    EXPECT_EQ(Player().basicData.Iron, kGuestIron);
    EXPECT_FALSE(LobbyShown("Base/Login"));
    EXPECT_TRUE(LobbyShown("Base/Leaderboard"));
    EXPECT_TRUE(log.Contains("OnLogin  PlayerInfo.Instance.versionData.Version = 1"));
}

// One way in which the cloud holds something the flow must neither load nor replace. The name
// becomes part of the test's name, so it may hold only letters and digits.
struct UntakenCase {
    const char* name;
    std::int32_t version;  // of the cloud's version record
    std::optional<GamesRequest> failing;
    DataKey seeded = DataKey::VersionData;  // the one record in the cloud
};

class UntakenCloudTest : public LobbySignInTest,
                         public ::testing::WithParamInterface<UntakenCase> {};

TEST_P(UntakenCloudTest, ACloudSaveThatCannotBeTakenIsLeftAlone) {
    const UntakenCase& c = GetParam();
    SeedAccount(c.version, c.seeded);
    const auto path =
        cloud.path() / "LocalPlayer" / "saved" / (std::string(RecordName(c.seeded)) + ".bin");
    // The time of the last write shows whether the seeded record was written again, even with the
    // same content.
    const auto before = std::filesystem::last_write_time(path);
    StartAsGuest();
    // Set after the start, so that the failure falls on a request of the sign-in and not on one
    // made earlier.
    if (c.failing) games->FailNext(*c.failing, 1);
    PressSignIn();
    EXPECT_FALSE(Question());
    ExpectStillGuest();
    // The seeded record is skipped because it exists already; finding another would mean the
    // guest's data had gone up.
    for (const char* record : {"VersionData", "BasicData", "MapData", "FighterUpgradeData"})
        if (record != RecordName(c.seeded)) EXPECT_FALSE(CloudHas(record)) << "uploaded " << record;
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

// The last case has no version record, yet the identifier of another device is enough to keep the
// flow from treating the account as empty.
INSTANTIATE_TEST_SUITE_P(
    Cloud, UntakenCloudTest,
    ::testing::Values(UntakenCase{"AnotherVersion", 2, std::nullopt},
                      UntakenCase{"VersionUnreadable", 1, GamesRequest::Read},
                      UntakenCase{"SavedGameUnopenable", 1, GamesRequest::Open},
                      UntakenCase{"NoVersionButTheDevice", 1, std::nullopt, DataKey::UID}),
    [](const ::testing::TestParamInfo<UntakenCase>& info) { return info.param.name; });

TEST_F(LobbySignInTest, AFailedUploadLeavesTheGuestAsBefore) {
    StartAsGuest();
    // One failed write is enough to fail the whole sign-in, although the service works again for
    // later requests.
    games->FailNext(GamesRequest::Commit, 1);
    PressSignIn();
    ExpectStillGuest();
}

TEST_F(LobbySignInTest, ASecondSignInCompletesTheDevicesOwnUploadCutShort) {
    StartAsGuest();
    // The service goes silent once the device's record has gone up: the sign-in gives up at
    // its deadline.
    CutOffGames* cutOff = UseCutOffGames(1);
    ASSERT_TRUE(PressLobby("Base/Login"));
    ASSERT_TRUE(TickUntil([cutOff] { return cutOff->Cut(); }, 200));
    // The limit is far longer than elsewhere because the flow has to run into its own deadline.
    ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Waiting); }, 2000));
    ExpectStillGuest();
    ASSERT_FALSE(CloudHas("VersionData"));
    ASSERT_TRUE(CloudHas("UIDData")) << "part of the set went up";
    // A working service replaces the silent one, while the record already uploaded stays in the
    // cloud.
    UseGames({});

    PressSignIn();
    // A question would keep the waiting window open, so this also shows that none was asked: the
    // lone record carries this device's identifier, unlike the one of another device in the
    // untaken cases.
    EXPECT_FALSE(Open(WindowType::Waiting));
    for (const char* record :
         {"VersionData", "BasicData", "MapData", "FighterUpgradeData", "UIDData"})
        EXPECT_TRUE(CloudHas(record)) << record;
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_TRUE(LobbyShown("Base/Leaderboard"));
}

TEST_F(LobbySignInTest, CancellingTheOverwriteKeepsEverything) {
    SeedAccount();
    StartAsGuest();
    PressSignIn();
    Window_MessageBox* box = Question();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->messageText->text, std::string(LocalizingData::Localize(TextKey::Overwrite)));
    EXPECT_TRUE(Open(WindowType::Waiting));
    // No frames are run after the press: cancelling must close the waiting window at once.
    ASSERT_TRUE(PressAt(box, "BottomLayout/Cancle"));
    ExpectStillGuest();
    EXPECT_TRUE(engine::Services::Games().IsAuthenticated()) << "signed in, yet still a guest";
    // The next opening offers the sign-in again.
    Gui()->CloseWindow(WindowType::Lobby);
    Gui()->OpenWindow(WindowType::Lobby);
    EXPECT_TRUE(LobbyShown("Base/Login"));
}

TEST_F(LobbySignInTest, OverwritingLoadsTheAccountAndRefreshesTheHangar) {
    SeedAccount();
    StartAsGuest();
    ASSERT_TRUE(PressLobby("Bottom/Fighter"));
    // The guest's stage leaves slot 2 locked; the account's stage 20 opens it, so the lock shows
    // whether the hangar was redrawn.
    EXPECT_TRUE(LobbyShown(Slot(2) + "/Lock"));
    // The sign-in button is on the home page, but the flow must not depend on it.
    Lobby()->OnLogin();
    ASSERT_TRUE(TickUntil([this] { return Question() != nullptr; }, 200));
    ASSERT_TRUE(PressAt(Question(), "BottomLayout/OK"));
    ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Waiting); }, 200));
    EXPECT_EQ(Player().basicData.Iron, kCloudIron);
    EXPECT_EQ(LobbyText("Bottom/PriceGroup/Price"), "123,456");
    EXPECT_FALSE(LobbyShown(Slot(2) + "/Lock")) << "stage 20 unlocks three kinds";
    EXPECT_EQ(LobbyText(Slot(2) + "/Level/Text"), "4");
    EXPECT_EQ(Settings::GetInt("Guest", -1), 0);
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_EQ(Player().uidData.UID, kDevice) << "the save now belongs to this device";
    // The hangar is the open page, so the buttons' own state is read instead of whether they can
    // be seen.
    EXPECT_TRUE(LobbyNode("Base/Leaderboard")->activeSelf());
    EXPECT_FALSE(LobbyNode("Base/Login")->activeSelf());
}

TEST_F(LobbySignInTest, AFailedLoadAfterOKLeavesTheLocalPlayerAndOffersTheSignInAgain) {
    SeedAccount();
    StartAsGuest();
    PressSignIn();
    ASSERT_TRUE(Question());
    // Set once the question is up, so the reads that led to it have succeeded and the one after OK
    // fails.
    games->FailNext(GamesRequest::Read, 1);
    ASSERT_TRUE(PressAt(Question(), "BottomLayout/OK"));
    ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Waiting); }, 200));
    EXPECT_EQ(Player().basicData.Iron, kGuestIron);
    EXPECT_EQ(Settings::GetInt("Guest"), 1);
    EXPECT_EQ(Settings::GetInt("Login"), 0);
    EXPECT_TRUE(LobbyShown("Base/Login"));
    EXPECT_FALSE(LobbyShown("Base/Leaderboard"));
}

TEST_F(LobbySignInTest, AnswersAfterTheLobbyHasClosedTouchNoSceneObject) {
    StartAsGuest();
    // The delay keeps the requests unanswered while the lobby is being taken away.
    games->SetLatency(2.0);
    ASSERT_TRUE(PressLobby("Base/Login"));
    // The lobby and its scene go while the service is still answering.
    Gui()->RemoveAll(false);
    engine::Destroy(engine::SceneObject::Find("LobbyInfo"));
    // A frame is run so that the destruction takes effect; the next line makes sure that it did.
    Tick();
    ASSERT_FALSE(Lobby()->lobbyInfo);
    // An idle service alone could be a gap between two requests, so the uploaded record is asked
    // for as well.
    ASSERT_TRUE(
        TickUntil([this] { return games->PendingRequests() == 0 && CloudHas("UIDData"); }, 2000));
    Tick(5);
    EXPECT_EQ(Settings::GetInt("Login"), 1) << "the account's data reached the cloud";
    EXPECT_FALSE(Open(WindowType::Waiting));
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

TEST_F(LobbySignInTest, APlayerSignedInAtStartSeesTheLeaderboardButton) {
    SeedAccount();
    Settings::SetInt("Login", 1);
    Settings::SetString("LoginID", "LocalPlayer");
    // Seeding signed the service out, so the authentication checked next comes from the start
    // itself, led by the stored login.
    StartUp();
    ASSERT_TRUE(engine::Services::Games().IsAuthenticated());
    EXPECT_FALSE(LobbyShown("Base/Login"));
    EXPECT_TRUE(LobbyShown("Base/Leaderboard"));
    ASSERT_TRUE(PressLobby("Base/Leaderboard"));
    EXPECT_EQ(games->LeaderboardRequests().size(), 1u);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// A signed-in player whose sign-in failed at start-up plays on behind a hold on cloud writes;
// the lobby's sign-in settles whose the cloud save is, and the won battles go up again.
struct AfterFailedStartCase {
    const char* name;
    bool cloudSave;  // the account holds a save of another device: the player takes it
};

class AfterFailedStartSignInTest : public LobbySignInTest,
                                   public ::testing::WithParamInterface<AfterFailedStartCase> {};

TEST_P(AfterFailedStartSignInTest, TheLobbysSignInEndsTheHoldOnCloudWrites) {
    if (GetParam().cloudSave) SeedAccount();
    // Seeds local data as for a guest, then turns the settings into those of a signed-in player,
    // so the start tries to sign in by itself.
    SeedGuest([](PlayerInfo& player) { player.basicData.Iron = kGuestIron; });
    Settings::SetInt("Guest", 0);
    Settings::SetInt("Login", 1);
    Settings::SetString("LoginID", "LocalPlayer");
    // A single failure: the start uses it up, and the press in the lobby succeeds.
    games->FailNext(GamesRequest::SignIn, 1);
    StartUp();
    ASSERT_TRUE(log.Contains("LoadGameAll fail"));
    ASSERT_TRUE(Player().CloudWritesHeld());
    ASSERT_TRUE(LobbyShown("Base/Login"));

    PressSignIn();
    if (GetParam().cloudSave) {
        ASSERT_TRUE(Question());
        ASSERT_TRUE(PressAt(Question(), "BottomLayout/OK"));
        ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Waiting); }, 200));
    }
    ASSERT_FALSE(Open(WindowType::Waiting));
    EXPECT_TRUE(LobbyShown("Base/Leaderboard"));
    EXPECT_FALSE(Player().CloudWritesHeld());
    ASSERT_TRUE(Player().UsesCloud());

    // 700 + 500 = 1200 when the cloud was empty, 123456 + 500 = 123956 when the other device's
    // save was taken.
    const std::uint64_t iron = (GetParam().cloudSave ? kCloudIron : kGuestIron) + 500;
    Player().Result(500, true);
    Tick(5);
    const auto cloudBasic =
        engine::ReadFileBytes(cloud.path() / "LocalPlayer" / "saved" / "BasicData.bin");
    ASSERT_TRUE(cloudBasic);
    // The amount is searched for as decimal text in the record's bytes, so the test need not parse
    // the file.
    EXPECT_NE(cloudBasic->find(std::to_string(iron)), std::string::npos)
        << "the won battle did not reach the cloud";
}

INSTANTIATE_TEST_SUITE_P(Cloud, AfterFailedStartSignInTest,
                         ::testing::Values(AfterFailedStartCase{"Empty", false},
                                           AfterFailedStartCase{"AnotherDevicesSave", true}),
                         [](const ::testing::TestParamInfo<AfterFailedStartCase>& info) {
                             return info.param.name;
                         });

}  // namespace
}  // namespace game::testing
