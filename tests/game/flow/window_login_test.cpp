/*
 * Drives the login window through its guest and service buttons and checks what each choice leaves
 * in the stored settings, the local files and the cloud. The fixture starts the game as a new
 * player, so the window is open over the lobby, and its helpers seed a cloud save or read one
 * back. A service sign-in is answered over later frames, so those tests press, tick until the
 * window settles and then look, while a guest press is finished within the press. Failures and
 * delays are set on the games service before the press they are meant for.
 */
#include "flow_fixture.h"
#include "game/ui/window_waiting.h"

namespace game::testing {
namespace {

using engine::Settings;

// A new player at the login window over the lobby.
class WindowLoginTest : public StartupTest {
protected:
    void SetUp() override {
        StartUp();
        login = Login();
        ASSERT_TRUE(login);
        ASSERT_TRUE(Open(WindowType::Login));
    }

    // A save of the current version in the cloud, owned by `owner`, that the sign-in finds.
    void SeedCloudSave(std::uint64_t iron, const std::string& owner) {
        PlayerInfo* player = PlayerInfo::Instance();
        // The player in memory is the only source a save can be made from, so it is borrowed for
        // the seed. These copies bring iron and version back afterwards, and seeded iron seen
        // later must have come from the cloud.
        const BasicData kept = player->basicData;
        const VersionData keptVersion = player->versionData;
        SignIn();
        // Marks the save with the version the game expects, so it counts as a current one.
        player->versionData.Version = player->CurrVersion;
        player->basicData.Iron = iron;
        player->uidData.UID = owner;
        bool saved = false;
        // The callback only notes that the save has ended and does not look at its result. The
        // local flag is captured by reference, so the wait below has to follow in this scope.
        player->SaveDataAll([&saved](SaveResult) { saved = true; }, true);
        ASSERT_TRUE(TickUntil([&saved] { return saved; }, 50));
        // Signed out again, so that a press on the service button has a sign-in of its own to do.
        engine::Services::Games().SignOut();
        player->basicData = kept;
        player->versionData = keptVersion;
    }

    // The cloud's copy of a record, as committed; signs in for the read when nobody is.
    std::string CloudText(const std::string& name) {
        // Remembered so that the helper leaves the service as it found it, whether the test is
        // signed in or not.
        const bool signedIn = engine::Services::Games().IsAuthenticated();
        if (!signedIn) SignIn();
        std::string text;
        bool done = false;
        engine::GamesService& service = engine::Services::Games();
        // Opening and reading are two requests, the second sent from the first one's answer. Both
        // statuses are ignored: a record that was never committed reads as empty text, which the
        // test of the failed saves relies on.
        service.OpenWithAutomaticConflictResolution(
            name, [&](engine::SavedGameStatus, engine::SavedGameMetadata metadata) {
                engine::Services::Games().ReadBinaryData(
                    metadata, [&](engine::SavedGameStatus, std::vector<std::uint8_t> bytes) {
                        text.assign(bytes.begin(), bytes.end());
                        done = true;
                    });
            });
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value. After a timeout the text is still empty and the failure is recorded.
        EXPECT_TRUE(TickUntil([&done] { return done; }, 50));
        if (!signedIn) engine::Services::Games().SignOut();
        return text;
    }

    bool Shown(const engine::Ref<engine::SceneObject>& object) const {
        return object && object->activeSelf();
    }

    // Not owned here. Closing hides the window and does not destroy it, so the pointer can be used
    // after a close and the window can be opened again.
    Window_Login* login = nullptr;
};

TEST_F(WindowLoginTest, OpensWithTheServiceAndGuestButtonsAndNotBusy) {
    EXPECT_TRUE(Shown(login->serviceLoginButton));
    EXPECT_TRUE(Shown(login->guestButton));
    EXPECT_FALSE(Shown(login->platformLoginButton));
    EXPECT_FALSE(login->isProcessing);
}

TEST_F(WindowLoginTest, AGuestPressStoresTheChoiceSavesANewPlayerAndClosesAtOnce) {
    int lobbyRefreshes = LobbyRefreshes();
    Press(login->guestButton);
    EXPECT_FALSE(Open(WindowType::Login)) << "within the press";
    EXPECT_EQ(LobbyRefreshes(), lobbyRefreshes + 1);
    EXPECT_FALSE(GameEngine::Instance()->IsLoading);
    EXPECT_EQ(Settings::GetInt("Guest"), 1);
    EXPECT_EQ(Settings::GetInt("Login"), 0);
    for (const char* file :
         {"VersionData.FI", "BasicData.FI", "MapData.FI", "FighterUpgradeData.FI"})
        EXPECT_TRUE(std::filesystem::exists(dataFolder() / file)) << file;
    // The lobby count would rise to two above the start if this press on the hidden window ran the
    // close a second time.
    Press(login->guestButton);
    EXPECT_EQ(LobbyRefreshes(), lobbyRefreshes + 1) << "a closed window's buttons do nothing";
}

TEST_F(WindowLoginTest, TheCloseCallbackRunsAfterEveryClose) {
    // Static so that the lambda can reach it without a capture, since only a lambda without one
    // converts to the plain function pointer stored as the callback. It is set to zero by hand
    // because a static keeps its value when the test is repeated in one process.
    static int closes;
    closes = 0;
    login->OnCloseCallback = +[] { ++closes; };
    Gui()->CloseWindow(WindowType::Login);
    EXPECT_EQ(closes, 1);
    login->CloseWindow();  // hidden already
    EXPECT_EQ(closes, 2);
    Gui()->OpenWindow(WindowType::Login);
    Gui()->CloseWindow(WindowType::Login);
    EXPECT_EQ(closes, 3) << "it stays set";
}

TEST_F(WindowLoginTest, PressesDuringASignInDoNothing) {
    // The delay keeps the first request open during the presses below; no frame is ticked, so it
    // cannot be answered in between.
    games->SetLatency(0.5);
    Press(login->serviceLoginButton);
    EXPECT_TRUE(login->isProcessing);
    EXPECT_FALSE(Shown(login->guestButton));
    Press(login->serviceLoginButton);
    Press(login->guestButton);
    EXPECT_EQ(Settings::GetInt("Guest"), 0);
    EXPECT_EQ(games->PendingRequests(), 1) << "one sign-in only";
}

TEST_F(WindowLoginTest, AFailedSignInOffersBothChoicesAgain) {
    // Without a user the service answers the sign-in with a failure, after which the window must
    // be usable again, as the guest press at the end shows.
    games->SetSignInUser(std::nullopt);
    Press(login->serviceLoginButton);
    ASSERT_TRUE(TickUntil([this] { return !login->isProcessing; }, 50));
    EXPECT_EQ(log.Count("OnLogin false"), 1u);
    EXPECT_TRUE(Shown(login->guestButton));
    EXPECT_FALSE(Open(WindowType::Waiting));
    Press(login->guestButton);
    EXPECT_FALSE(Open(WindowType::Login));
    EXPECT_EQ(Settings::GetInt("Guest"), 1);
}

TEST_F(WindowLoginTest, ASignInWithACloudSaveLoadsItBehindTheWaitingWindow) {
    // The owner is another device, so the save has to be loaded and cannot be taken for this
    // device's own.
    SeedCloudSave(3210, "device-there");
    Press(login->serviceLoginButton);
    ASSERT_TRUE(TickUntil([] { return Open(WindowType::Waiting) != nullptr; }, 50));
    auto* waiting = dynamic_cast<Window_Waiting*>(Open(WindowType::Waiting));
    EXPECT_EQ(waiting->messageText.value_or(""), "Waiting");
    ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Login); }, 100));
    // Checked without a further tick: the login window closes first, and the waiting window is
    // gone by the end of that same frame.
    EXPECT_FALSE(Open(WindowType::Waiting));
    EXPECT_EQ(log.Count("OnLogin loadResult = true"), 1u);
    EXPECT_LT(IndexOf("Window Login closed"), IndexOf("Window Waiting closed"));
    EXPECT_EQ(PlayerInfo::Instance()->basicData.Iron, 3210u);
    EXPECT_EQ(Settings::GetInt("Guest"), 0);
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_EQ(Settings::GetString("LoginID"), "LocalPlayer");
}

TEST_F(WindowLoginTest, ASignInWithoutACloudSavePutsANewPlayerThere) {
    Press(login->serviceLoginButton);
    ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Login); }, 100));
    EXPECT_FALSE(Open(WindowType::Waiting));
    EXPECT_EQ(log.Count("OnLogin loadResult = false"), 1u);
    const auto lines = LinesStartingWith("DeviceUniqueIdentifier");
    ASSERT_EQ(lines.size(), 3u);
    // The log numbers its lines from 1, so the first line found must begin with
    // "DeviceUniqueIdentifier1 = ".
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lines[i].rfind("DeviceUniqueIdentifier" + std::to_string(i + 1) + " = ", 0), 0u);
    EXPECT_FALSE(log.Contains(kDevice)) << "the identifier is not logged in the clear";
    EXPECT_NE(CloudText("UIDData").find(kDevice), std::string::npos);
    EXPECT_NE(CloudText("BasicData").find("500"), std::string::npos) << "a new player's iron";
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "BasicData.FI"));
    EXPECT_EQ(Settings::GetInt("Guest"), 0);
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_EQ(Settings::GetString("LoginID"), "LocalPlayer");
}

TEST_F(WindowLoginTest, FailedCloudSavesKeepNoSignInAndCloseBothWindows) {
    // Six commits are made to fail, more than the five records checked at the end, so no single
    // record can slip through.
    games->FailNext(engine::GamesRequest::Commit, 6);
    Press(login->serviceLoginButton);
    ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Login); }, 100));
    EXPECT_FALSE(Open(WindowType::Waiting));
    EXPECT_TRUE(log.Contains("the cloud save failed"));
    // The sign-in itself succeeded, but the choice may be stored only once the player is in the
    // cloud. Otherwise the next start-up would take the login path for an account without a save.
    EXPECT_NE(Settings::GetInt("Login", 0), 1);
    EXPECT_FALSE(Settings::HasKey("LoginID"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "BasicData.FI")) << "the player as before";
    for (const char* name :
         {"VersionData", "BasicData", "MapData", "FighterUpgradeData", "UIDData"})
        EXPECT_EQ(CloudText(name), "") << name << ": the cloud is unchanged";
}

// A read error is not the same as a missing save. If it were taken for one, the new player would
// be written over the 3210 iron of the other device.
TEST_F(WindowLoginTest, ACloudReadErrorLeavesTheCloudSaveAlone) {
    SeedCloudSave(3210, "device-there");
    const std::string before = CloudText("BasicData");
    ASSERT_NE(before.find("3210"), std::string::npos);
    // Set only after the text was read above, because that helper makes a read of its own and
    // would use up the failure.
    games->FailNext(engine::GamesRequest::Read, 1);
    Press(login->serviceLoginButton);
    ASSERT_TRUE(TickUntil([this] { return !login->isProcessing; }, 100));
    EXPECT_TRUE(Open(WindowType::Login)) << "the choice is offered again";
    EXPECT_TRUE(Shown(login->guestButton));
    EXPECT_FALSE(Open(WindowType::Waiting));
    EXPECT_EQ(log.Count("OnLogin loadResult = false"), 0u);
    EXPECT_EQ(CloudText("BasicData"), before);
    EXPECT_NE(CloudText("UIDData").find("device-there"), std::string::npos);
}

TEST_F(WindowLoginTest, ASecondSignInThatPutsTheNewPlayerThereEndsTheHoldOnCloudWrites) {
    // The first attempt cannot tell whether the account has a save: nothing may go up.
    games->FailNext(engine::GamesRequest::Open, 1);
    Press(login->serviceLoginButton);
    ASSERT_TRUE(TickUntil([this] { return !login->isProcessing; }, 100));
    ASSERT_TRUE(Open(WindowType::Login));
    // The failed attempt leaves writes held. This confirms the starting point, without which the
    // release checked below would prove nothing.
    ASSERT_TRUE(PlayerInfo::Instance()->CloudWritesHeld());

    Press(login->serviceLoginButton);
    ASSERT_TRUE(TickUntil([] { return !Open(WindowType::Login); }, 100));
    EXPECT_EQ(Settings::GetInt("Login"), 1);
    EXPECT_FALSE(PlayerInfo::Instance()->CloudWritesHeld());
    ASSERT_TRUE(PlayerInfo::Instance()->UsesCloud());
    // A new player has 500 iron and this win adds 500, so the cloud must show 1000. The few frames
    // after it give the save time to be committed.
    PlayerInfo::Instance()->Result(500, true);
    Tick(5);
    EXPECT_NE(CloudText("BasicData").find("1000"), std::string::npos)
        << "the won battle did not reach the cloud";
}

TEST_F(WindowLoginTest, AnAnswerForAnEarlierOpeningIsIgnored) {
    games->SetLatency(0.2);
    Press(login->serviceLoginButton);
    // Closed and opened again before any frame is ticked, so the pending answer belongs to the
    // earlier opening although the window is the same object.
    Gui()->CloseWindow(WindowType::Login);
    Gui()->OpenWindow(WindowType::Login);
    // First waits until the service has nothing left to answer, then a few more frames, so the
    // checks cannot pass merely because the answer is still on its way.
    ASSERT_TRUE(TickUntil([this] { return games->PendingRequests() == 0; }, 50));
    Tick(5);
    EXPECT_TRUE(log.Contains("late answer"));
    EXPECT_FALSE(Open(WindowType::Waiting));
    EXPECT_FALSE(login->isProcessing);
    EXPECT_TRUE(Shown(login->guestButton));
}

}  // namespace
}  // namespace game::testing
