/*
 * Runs the game's start-up and its later scene switches against a live engine, frame by frame, and
 * checks which windows, music, log lines and player data result. A test first writes the stored
 * settings and any cloud save, because the start-up picks its path from them, and then either
 * calls StartUp and looks at the end state or calls Launch and ticks itself to watch single
 * frames. Settings, the player, the window controller and the engine are shared singletons, so the
 * order of steps inside a test matters. The scene switch tests begin from a returning guest in the
 * lobby and follow one entry from the call to the end of loading.
 */
#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "engine/ui/graphic.h"
#include "flow_fixture.h"
#include "game/effects/behaviours/light_source.h"
#include "game/effects/behaviours/reflection_pass.h"
#include "game/effects/behaviours/skybox_rotator.h"
#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "game/screens/window_battle.h"
#include "game/ui/animation/sprite_animation.h"
#include "game/ui/window_waiting.h"

namespace game::testing {
namespace {

using engine::Settings;

// No Guest or Login setting is written before the start-up, which is what makes the player a new
// one. The log marker counted once here is the same one that the guest cases expect zero times.
TEST_F(StartupTest, ANewPlayerEndsInTheLobbyWithTheLoginWindowOverIt) {
    StartUp();
    ASSERT_TRUE(Open(WindowType::Lobby));
    ASSERT_TRUE(Open(WindowType::Login));
    // The two assertions above stop the test when a window is not open, so the pointers can be
    // followed here. A greater depth places the login window over the lobby.
    EXPECT_GT(Open(WindowType::Login)->GetDepth(), Open(WindowType::Lobby)->GetDepth());
    EXPECT_FALSE(Open(WindowType::Loading));
    EXPECT_EQ(log.Count("신규"), 1u);
    EXPECT_EQ(LobbyRefreshes(), 1);
    EXPECT_FALSE(log.Contains("LoadGameAll")) << "nothing is loaded for a new player";
    EXPECT_FALSE(engine::Services::Games().IsAuthenticated()) << "and nobody signs in";
    EXPECT_EQ(PlayerInfo::Instance()->CenterY, 138);
    EXPECT_EQ(game::SAnimationController::rotationInfos().size(), 17u) << "the facing table, once";
    EXPECT_FALSE(GameEngine::Instance()->IsLoading);
    engine::AudioSource* music = Playing("MainBgm");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;

    // The lobby was refreshed once during the start-up, so the count of 2 after this press leaves
    // exactly one refresh for the close. No frame is ticked between the press and the checks.
    Press(Login()->guestButton);
    EXPECT_FALSE(Open(WindowType::Login));
    EXPECT_EQ(LobbyRefreshes(), 2) << "the login window's close refreshes the lobby";
    EXPECT_EQ(Settings::GetInt("Guest"), 1);
    EXPECT_EQ(Settings::GetInt("Login"), 0);
}

// The lobby's backdrop carries the scene behaviours that no code calls: the start-up runs them.
TEST_F(StartupTest, TheLobbyMirrorsItsSeaLightsItsPlanetAndShowsASkybox) {
    StartUp();
    // The checks below read what the behaviours have left behind after one further frame.
    Tick();
    engine::SceneObject* backdrop = engine::SceneObject::Find("Backdrop");
    ASSERT_TRUE(backdrop);

    // A missing child is recorded as a failure under its name and comes back as null instead of
    // ending the test. Callers therefore have to test the result before asking it for a component.
    const auto part = [backdrop](const char* name) {
        engine::Transform* found = backdrop->transform()->Find(name);
        EXPECT_TRUE(found) << name;
        return found ? found->gameObject() : nullptr;
    };
    engine::SceneObject* seaObject = part("Sea");
    auto* sea = seaObject ? seaObject->GetComponent<Reflection_pass>() : nullptr;
    ASSERT_TRUE(sea);
    // This has to stop the test, since the texture's name is read further down to compare it with
    // the one set on the water material.
    ASSERT_TRUE(sea->reflectionTexture) << "the lobby's camera drew the sea";
    EXPECT_EQ(sea->reflectionCameras.size(), 1u);
    const auto water = sea->GetComponent<engine::Renderer>()->sharedMaterial();
    EXPECT_EQ(water->GetTexture("_TextureSnap"), sea->reflectionTexture->name());
    EXPECT_EQ(water->GetInt("_Activated"), 1);
    EXPECT_EQ(water->GetVector("_WaveScale4"), engine::Vector4(0.1f, 0.1f, 0.04f, 0.045f));

    engine::SceneObject* giantObject = part("Giant");
    engine::SceneObject* sun = part("Sun");
    ASSERT_TRUE(giantObject && sun && giantObject->GetComponent<LightSource>());
    engine::Transform* giant = giantObject->transform();
    // One vector, measured from the giant's own position, serves all three pieces. It is neither
    // normalised nor measured again from each piece.
    const engine::Vector3 toSun = sun->transform()->position() - giant->position();
    const std::pair<const char*, const char*> parts[] = {{"Planet", "_LightSource"},
                                                         {"Atmosphere", "_LightSourceAtmo"},
                                                         {"Rings", "_LightSourceRings"}};
    for (const auto& [child, property] : parts) {
        engine::Transform* piece = giant->Find(child);
        ASSERT_TRUE(piece) << child;
        // A new block for each piece keeps a value read from an earlier piece from satisfying the
        // check of a later one.
        engine::MaterialPropertyBlock block;
        piece->GetComponent<engine::Renderer>()->GetPropertyBlock(block);
        EXPECT_EQ(block.GetVector(property), engine::Vector4(toSun, 0)) << child;
    }

    engine::SceneObject* sky = part("Sky");
    auto* viewer = sky ? sky->GetComponent<Skybox_rotator>() : nullptr;
    // The size is checked before the first skybox is indexed below, so an empty list fails here
    // instead of being read out of range.
    ASSERT_TRUE(viewer && viewer->skyboxes.size() == 3u);
    EXPECT_EQ(engine::RenderSettings::skybox(), viewer->skyboxes[0]);
    ASSERT_TRUE(viewer->skyboxNameText);
    EXPECT_EQ(viewer->skyboxNameText->text, "Deep Space");
}

// Launches without waiting, because the rule under test concerns the frames in between: the bar
// may not look full, and the lobby may not open, while a window is still to be registered. The end
// state alone could not show a breach.
TEST_F(StartupTest, WindowsRegisterInOrderBeforeTheLoadingBarIsFull) {
    Launch();
    // What the loading window shows each frame, and whether the last window was registered.
    bool fullBeforeRegistered = false;
    bool lobbyBeforeRegistered = false;
    // The predicate does the sampling as well as the waiting. Its flags are only ever set, so a
    // breach in a single frame is still known when the loop ends.
    ASSERT_TRUE(TickUntil([&] {
        // Reward is the last name in the expected order below, so its presence stands for the
        // whole list being registered.
        const bool registered = Gui()->GetWindow(WindowType::Reward) != nullptr;
        if (WindowBase* loading = Gui()->GetWindow(WindowType::Loading)) {
            engine::Transform* node =
                WindowBase::FindChildByTreePath(loading->transform(), {"ProgressValue"});
            const std::string& shown = node->gameObject()->GetComponent<engine::Text>()->text;
            // Both texts count as a full bar, so a change from one to the other cannot hide a bar
            // that filled too early.
            if ((shown == "100%" || shown == "Wait") && !registered) fullBeforeRegistered = true;
        }
        if (Open(WindowType::Lobby) && !registered) lobbyBeforeRegistered = true;
        return StartedUp();
    }));
    EXPECT_FALSE(fullBeforeRegistered);
    EXPECT_FALSE(lobbyBeforeRegistered);
    EXPECT_EQ(Window_Loading::DoneTaskCount, 3);

    // Order and repeats both count. "Waiting" appears twice because the advert window is built
    // from the same layout, and its second entry comes just before Reward.
    const std::vector<std::string> expected = {
        "Loading", "Lobby",   "Planets", "Battle", "Flash", "MessageBox", "Languages",
        "Login",   "Waiting", "Result",  "State",  "Shop",  "Waiting",    "Reward"};
    std::vector<std::string> registered;
    // The prefix is cut off by its own length, so the text here must match the one in the loop
    // head, including the two blanks at its end.
    for (const std::string& line : LinesStartingWith("GUIController  assetName =  "))
        registered.push_back(line.substr(std::string("GUIController  assetName =  ").size()));
    EXPECT_EQ(registered, expected);
    // These windows must exist and yet be closed. Lobby and Login are left out because a new
    // player ends with both of them open.
    for (WindowType type :
         {WindowType::Planets, WindowType::Battle, WindowType::Flash, WindowType::MessageBox,
          WindowType::Languages, WindowType::Waiting, WindowType::Result, WindowType::State,
          WindowType::Shop, WindowType::Advertising, WindowType::Reward}) {
        ASSERT_TRUE(Gui()->GetWindow(type)) << engine::ToText(type);
        EXPECT_FALSE(Open(type)) << engine::ToText(type);
    }
    EXPECT_NE(Gui()->GetWindow(WindowType::Advertising), Gui()->GetWindow(WindowType::Waiting))
        << "the advert window is a second copy of the waiting layout";
    EXPECT_TRUE(AssetBundles::AssetBundleManager::GetLoadedAssetBundle("planets", nullptr))
        << "opened as a recorded dependency";
}

struct GuestCase {
    // Becomes the suffix of the test's name, so it has to be unique in the list and made of
    // letters, digits or underscores.
    const char* name;
    // Writes the Login setting beside the Guest one. The expectations are the same in both cases,
    // which makes the guest choice win when both are stored.
    bool alsoLogin;
};

class GuestStartupTest : public StartupTest, public ::testing::WithParamInterface<GuestCase> {};

TEST_P(GuestStartupTest, AGuestLoadsTheLocalFilesAndNobodySignsIn) {
    Settings::SetInt("Guest", 1);
    if (GetParam().alsoLogin) Settings::SetInt("Login", 1);
    PlayerInfo* player = PlayerInfo::Instance();
    // Iron is saved as 777 and then set to 1 in memory only. A 777 after the start-up can thus
    // come only from the saved file, while a skipped load would leave the 1.
    player->basicData.Iron = 777;
    player->SaveData(DataKey::BasicData, nullptr, false);
    player->basicData.Iron = 1;

    StartUp();
    EXPECT_EQ(log.Count("Guest"), 1u);
    // In the case that stores both settings this shows that the login path was not entered at all,
    // not merely that it failed.
    EXPECT_EQ(log.Count("Login"), 0u);
    EXPECT_FALSE(engine::Services::Games().IsAuthenticated());
    EXPECT_EQ(PlayerInfo::Instance()->basicData.Iron, 777u);
    EXPECT_TRUE(Open(WindowType::Lobby));
    EXPECT_FALSE(Open(WindowType::Login));
    EXPECT_EQ(log.Count("신규"), 0u);
    EXPECT_EQ(LobbyRefreshes(), 1);
    EXPECT_TRUE(Playing("MainBgm"));
}

INSTANTIATE_TEST_SUITE_P(Settings, GuestStartupTest,
                         ::testing::Values(GuestCase{"GuestOnly", false},
                                           GuestCase{"GuestAndLogin", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cloud save carries this device's own identifier, and that match is what lets the start-up
// skip both the cloud load and the waiting window. The next test changes the owner and gets the
// opposite.
TEST_F(StartupTest, ASignedInPlayerWhoseCloudSaveIsThisDevicesGoesStraightOn) {
    SeedCloud(900, kDevice);
    Settings::SetInt("Login", 1);
    StartUp();
    EXPECT_EQ(log.Count("Login"), 1u);
    EXPECT_TRUE(engine::Services::Games().IsAuthenticated());
    EXPECT_FALSE(log.Contains("Window Waiting opened"));
    EXPECT_FALSE(log.Contains("LoadData(DataKey.VersionData")) << "no cloud load of the player";
    EXPECT_TRUE(Open(WindowType::Lobby));
    EXPECT_FALSE(Open(WindowType::Login));
}

TEST_F(StartupTest, ASaveOfAnotherDeviceIsTakenFromTheCloudBehindTheWaitingWindow) {
    // The first device put its save in the shared service folder; this device has its own data
    // folder and has never seen the player.
    engine::testing::TempFolder otherDevice;
    // The path points to the other device's folder only while the cloud is seeded and is put back
    // before the launch. Otherwise the local files would land there, and the check for
    // BasicData.FI at the end would look in the wrong folder.
    engine::Application::SetPersistentDataPath(otherDevice.path().string());
    SeedCloud(4242, "device-there");
    engine::Application::SetPersistentDataPath(dataFolder().string());
    Settings::SetInt("Login", 1);
    UseGames({});

    Launch();
    bool waitingShown = false;
    std::string message;
    // The waiting window is closed again before the start-up ends, so it has to be caught while
    // ticking. Its message is copied out for the same reason.
    ASSERT_TRUE(TickUntil([&] {
        if (auto* waiting = dynamic_cast<Window_Waiting*>(Open(WindowType::Waiting))) {
            waitingShown = true;
            message = waiting->messageText.value_or("");
            EXPECT_FALSE(log.Contains("Scene LobbyScene loaded"))
                << "the scene load waits for the cloud load";
        }
        return StartedUp();
    }));
    EXPECT_TRUE(waitingShown);
    EXPECT_EQ(message, "Waiting");
    EXPECT_FALSE(Open(WindowType::Waiting));
    // Comparing positions in the log proves the order even if both events fall into the same
    // frame, which the polling above could not tell apart.
    EXPECT_LT(IndexOf("Window Waiting closed"), IndexOf("Scene LobbyScene loaded"));
    EXPECT_EQ(PlayerInfo::Instance()->basicData.Iron, 4242u);
    // The seeded owner was "device-there", so the identifier was rewritten after the load and not
    // just read.
    EXPECT_EQ(PlayerInfo::Instance()->uidData.UID, kDevice) << "this device owns the save now";
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "BasicData.FI")) << "written locally";
}

// With no user to sign in, the sign-in fails. The start-up must then fall back and still reach the
// lobby instead of stopping at the failure.
TEST_F(StartupTest, AFailedStartUpSignInLoadsTheLocalFiles) {
    engine::LocalGamesServiceOptions nobody;
    nobody.signInUser = std::nullopt;
    UseGames(nobody);
    Settings::SetInt("Login", 1);
    StartUp();
    EXPECT_EQ(log.Count("LoadGameAll fail"), 1u);
    EXPECT_TRUE(Open(WindowType::Lobby));
}

// The sign-in is complete before the start-up begins, so there is no new sign-in to wait for. A
// start-up that waited for one regardless would hang or report a failed load.
TEST_F(StartupTest, APlayerSignedInAlreadyIsNotKeptWaiting) {
    SignIn();
    Settings::SetInt("Login", 1);
    StartUp();
    EXPECT_TRUE(Open(WindowType::Lobby));
    EXPECT_FALSE(log.Contains("LoadGameAll fail"));
}

struct StoredCase {
    const char* name;
    // Empty leaves the key unwritten, which is a different case from a stored 0. A stored 1 means
    // muted and 0 means sounding.
    std::optional<int> sound;
    // The number of a language as stored. 3 gives Deutsch and 9 gives Korean, while 42 and -1 lie
    // outside the range and fall back to English.
    std::optional<int> language;
    bool muted;
    Language expected;
};

class StoredSettingsTest : public StartupTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettingsTest, SoundAndLanguageAreTakenFromTheStoredSettings) {
    const StoredCase& c = GetParam();
    if (c.sound) Settings::SetInt("Sound", *c.sound);
    if (c.language) Settings::SetInt("Language", *c.language);
    Launch();
    // Within the launcher's first step.
    Tick();
    EXPECT_EQ(engine::AudioListener::pause(), c.muted);
    // IsSound carries the muted state: it is true when the sound is off, the same value as the
    // listener's pause.
    EXPECT_EQ(PlayerInfo::Instance()->IsSound, c.muted);
    EXPECT_EQ(PlayerInfo::Instance()->CurrLanguage.Value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, StoredSettingsTest,
    ::testing::Values(StoredCase{"NothingStored", {}, {}, false, Language::English},
                      StoredCase{"SoundOff", 1, {}, true, Language::English},
                      StoredCase{"SoundOn", 0, 3, false, Language::Deutsch},
                      StoredCase{"KoreanIsTheLast", {}, 9, false, Language::Korean},
                      StoredCase{"NoSuchLanguage", {}, 42, false, Language::English},
                      StoredCase{"NegativeLanguage", {}, -1, false, Language::English}),
    [](const auto& info) { return std::string(info.param.name); });

// A returning guest in the lobby, for the scene switches.
class SceneSwitchTest : public StartupTest {
protected:
    // The setting must be stored before the start-up, or the login window would open over the
    // lobby. A failed assertion in SetUp also keeps the test body from running.
    void SetUp() override {
        Settings::SetInt("Guest", 1);
        StartUp();
        ASSERT_TRUE(Open(WindowType::Lobby));
    }

    // Finds the effect among the direct children of the window root by the start of its name, so a
    // suffix does no harm. An object whose destruction was requested stays a child until the end
    // of the frame and is skipped. Gives null when there is none.
    static engine::SceneObject* Wormhole() {
        engine::Transform* root = Gui()->transform();
        for (int i = 0; i < root->childCount(); ++i) {
            engine::SceneObject* child = root->GetChild(i)->gameObject();
            if (child->name().rfind("Wormhole", 0) == 0 && !child->IsDestroyRequested())
                return child;
        }
        return nullptr;
    }
};

TEST_F(SceneSwitchTest, ALaterEntryWrapsTheLoadInTheWormholeASecondAndTheFlash) {
    engine::SceneObject* effect = EffectManager::Instance()->ActiveEffect("HitSpark", nullptr, {});
    ASSERT_TRUE(effect);
    // A scale other than 1 makes the reset visible; with the default the check after the switch
    // would pass without any reset.
    engine::Time::SetTimeScale(0.5f);

    // Everything up to the fog check is tested before the first tick, so these effects belong to
    // the call itself and not to a later frame.
    GameEngine::Instance()->ChangedScene(SceneKey::Battle);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameEngine::Instance()->IsLoading);
    EXPECT_EQ(GameEngine::Instance()->CurrSceneKey, SceneKey::Battle);
    EXPECT_FALSE(Open(WindowType::Lobby)) << "the old scene's windows close";
    EXPECT_TRUE(EffectManager::Instance()->activeEffects.empty()) << "its effects go";
    EXPECT_FALSE(Playing("MainBgm")) << "its sounds stop";
    EXPECT_TRUE(Wormhole());
    EXPECT_TRUE(engine::RenderSettings::fog());

    // A negative time means that the event has not been seen yet, which lets each moment be taken
    // only once.
    float loadedAt = -1, flashAt = -1, endAt = -1;
    bool wormholeGoneAtFlash = false;
    ASSERT_TRUE(TickUntil([&] {
        // Real time, not scaled game time, so the measured gaps do not depend on the time scale.
        const float now = engine::Time::realtimeSinceStartup();
        if (loadedAt < 0 && log.Contains("Scene BattleScene loaded")) loadedAt = now;
        if (flashAt < 0 && Open(WindowType::Flash)) {
            flashAt = now;
            // The time was read before this extra frame, so both flashAt and an endAt taken in the
            // same pass leave it out.
            Tick();  // the destroy takes effect at the end of the frame
            wormholeGoneAtFlash = Wormhole() == nullptr;
        }
        // IsLoading was already true right after the call, so the end cannot be noted before the
        // entry has begun.
        if (!GameEngine::Instance()->IsLoading) endAt = now;
        return endAt >= 0;
    }));
    ASSERT_GE(loadedAt, 0);
    // The flash must come at least one second after the scene has loaded and less than 1.2 seconds
    // after it. The small allowance absorbs float rounding of the clock values.
    EXPECT_GE(flashAt - loadedAt, 1.0f - 1e-4f);
    EXPECT_LT(flashAt - loadedAt, 1.2f);
    EXPECT_GE(endAt - flashAt, 0.5f - 1e-4f);
    EXPECT_TRUE(wormholeGoneAtFlash);
    EXPECT_FALSE(Open(WindowType::Flash));
    // The object named "Game" marks the battle scene: it is there now and must be gone once the
    // lobby is loaded again below.
    EXPECT_EQ(engine::SceneObject::Find("Game") != nullptr, true);
    EXPECT_TRUE(Open(WindowType::Battle)) << "the battle controller's Init opens it";
    EXPECT_FALSE(Open(WindowType::Lobby)) << "the battle scene does not open the lobby";
    // The entry's music through the deployment, then the fight's from Start on.
    EXPECT_TRUE(log.Contains("Sound MainBgm plays"));
    EXPECT_TRUE(Playing("MainBgm"));
    auto* deployment =
        dynamic_cast<Window_Battle*>(GUIController::Instance()->GetOpenWindow(WindowType::Battle));
    ASSERT_TRUE(deployment);
    // Music changes with the start of the fight, not with the scene: MainBgm plays on through the
    // deployment and BattleBgm takes over within this call.
    deployment->StartBattle();
    EXPECT_FALSE(Playing("MainBgm"));
    engine::AudioSource* music = Playing("BattleBgm");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->loop);
    EXPECT_FLOAT_EQ(music->volume, 0.1f);

    // Taken just before the switch back, so the check counts only the refresh of this one entry.
    const int refreshes = LobbyRefreshes();
    GameEngine::Instance()->ChangedScene(SceneKey::Lobby);
    ASSERT_TRUE(TickUntil([] { return !GameEngine::Instance()->IsLoading; }));
    EXPECT_TRUE(Open(WindowType::Lobby));
    EXPECT_EQ(LobbyRefreshes(), refreshes + 1);
    EXPECT_FALSE(engine::RenderSettings::fog()) << "the lobby switches the fog off";
    EXPECT_FALSE(engine::SceneObject::Find("Game"));
    EXPECT_TRUE(Playing("MainBgm"));
}

TEST_F(SceneSwitchTest, ASwitchDuringAnEntryIsRefused) {
    GameEngine* gameEngine = GameEngine::Instance();
    gameEngine->ChangedScene(SceneKey::Battle);
    // Cleared so that the log checks below see only what the refused calls wrote, not the lines of
    // the running battle entry.
    log.Clear();
    gameEngine->ChangedScene(SceneKey::Lobby);
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_EQ(gameEngine->CurrSceneKey, SceneKey::Battle);
    // A key without a scene is reported by its number, and this happens even while another entry
    // is running.
    gameEngine->ChangedScene(SceneKey::None);
    EXPECT_TRUE(log.Contains("there is no scene 2"));
    ASSERT_TRUE(TickUntil([gameEngine] { return !gameEngine->IsLoading; }));
    // The running entry is finished by now, so a count of zero shows that the refused switch was
    // dropped and not queued for later.
    EXPECT_EQ(log.Count("Scene LobbyScene entry"), 0u);
}

TEST_F(SceneSwitchTest, AnEntryWhoseSceneFailsToLoadStillEnds) {
    GameEngine* gameEngine = GameEngine::Instance();
    // Changes the name on the engine's own scene object, so the next entry asks for a scene that
    // cannot be loaded.
    gameEngine->GetScene(SceneKey::Battle)->SceneName = "NoSuchScene";
    gameEngine->ChangedScene(SceneKey::Battle);
    ASSERT_TRUE(TickUntil([gameEngine] { return !gameEngine->IsLoading; }));
    EXPECT_FALSE(gameEngine->IsEntering());
    EXPECT_FALSE(Open(WindowType::Flash));
    EXPECT_TRUE(Playing("MainBgm"));
    bool reported = false;
    // Level and name have to match on the same line; an unrelated error beside a harmless mention
    // of the scene does not count.
    for (const auto& line : log.Lines())
        reported = reported || (line.level == engine::LogLevel::Error &&
                                line.text.find("NoSuchScene") != std::string::npos);
    EXPECT_TRUE(reported) << "the failure names the scene";

    gameEngine->GetScene(SceneKey::Battle)->SceneName = "BattleScene";
    // A switch is refused while an entry runs, so reaching the lobby here also shows that the
    // failed entry let go of that state.
    gameEngine->ChangedScene(SceneKey::Lobby);
    ASSERT_TRUE(TickUntil([gameEngine] { return !gameEngine->IsLoading; }));
    EXPECT_TRUE(Open(WindowType::Lobby)) << "the game goes on";
}

// Battle() takes the credit and begins the switch in the same call. The new scene key and the
// loading flag are checked without ticking a frame.
TEST_F(SceneSwitchTest, PlayerBattleSpendsACreditAndSwitchesToTheBattleScene) {
    PlayerInfo* player = PlayerInfo::Instance();
    const auto credits = player->basicData.AdCount;
    ASSERT_TRUE(player->Battle());
    EXPECT_EQ(player->basicData.AdCount, credits - 1);
    EXPECT_EQ(GameEngine::Instance()->CurrSceneKey, SceneKey::Battle);
    EXPECT_TRUE(GameEngine::Instance()->IsLoading);
}

}  // namespace
}  // namespace game::testing
