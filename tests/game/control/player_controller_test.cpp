/*
 * Tests the player controller through the phases of a battle: deployment after Init, fighting
 * after OnStart, and the end after OnResult. The fixture gives it fake windows that record what
 * they are told, one unit that counts its updates and one running effect, so a phase can be told
 * by which of the two moves on. Sounds and result messages are checked through the log. Order
 * matters: OnStart does nothing before Init, and a result takes effect only once its routine is
 * handed to StartTask.
 */
#include "game/control/player_controller.h"

#include "engine/assets/template.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/sound_manager.h"
#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "game/player/player_info.h"
#include "game/ui/gui_controller.h"
#include "support/battle_fixture.h"

namespace battle_test {
namespace {

using game::PlayerController;
using Mode = PlayerController::ControlMode;

// Tests set the answers the controller asks for and read back what it stored. The backup is
// optional, so that no call at all can be told from a call with the zero position.
struct FakeBattleWindow : game::WindowBase, game::BattleWindowLink {
    PawnGroup* selected = nullptr;
    bool reserve = false;
    bool placeable = true;
    std::optional<Vector3> backup;
    PawnGroup* SelectedGroup() const override { return selected; }
    bool IsReserve() const override { return reserve; }
    void SetBackupPosition(Vector3 position) override { backup = position; }
    bool IsAddPawnGroup(PawnGroup*) override { return placeable; }
    void SelectedFighterGroup(PawnGroup* group, bool isReserve) override {
        selected = group;
        reserve = isReserve;
        ++selections;
    }
    int selections = 0;
};

struct FakeResultWindow : game::WindowBase, game::ResultWindowLink {
    // Keeps every report, not just the last, so a second result would show as a second entry.
    std::vector<std::pair<std::uint32_t, bool>> results;
    void Result(std::uint32_t reward, bool isResult) override {
        results.emplace_back(reward, isResult);
    }
};

// Shared by all CountingPawns and kept from one test to the next, so SetUp puts it back to 0.
int ticks = 0;
struct CountingPawn : GamePawn {
    void MyUpdate() override { ++ticks; }
};

class ControllerTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        LoadBundles({"sounds"});
        game::SoundManager::Instance()->LoadSound({"MainBgm", "BattleBgm", "Win", "Lost"});
        gui = game::GUIController::Instance();
        // Gives every window a layout without components, so no layout asset is needed. It is set
        // before the windows below are registered.
        gui->LoadLayout = [](const std::string& name) {
            return engine::ReadTemplate(R"({"components": []})", name);
        };
        battle = gui->RegistWindow<FakeBattleWindow>("Battle", game::WindowType::Battle, false);
        result = gui->RegistWindow<FakeResultWindow>("Result", game::WindowType::Result, false);
        SceneObject* game = SceneObject::Create("Game");
        controller = game->AddComponent<PlayerController>();
        for (auto* slot : {&controller->Green, &controller->Red, &controller->Terrain}) {
            *slot = SceneObject::Create("Part", game->transform());
        }
        // Terrain and the camera start switched off, so finding them on after Init shows that Init
        // did it.
        controller->Terrain->SetActive(false);
        SceneObject* camera = SceneObject::Create("Camera", game->transform());
        camera->SetActive(false);
        controller->MainCamera = camera->AddComponent<engine::Camera>();
        ticks = 0;
        unit = SceneObject::Create("Unit")->AddComponent<CountingPawn>();
        // Entered in the registry by hand: the unit is neither started nor on a grid, which is
        // enough to count updates.
        PawnManager::Instance()->pawnActors.emplace_back(unit);
        effect = game::EffectManager::Instance()
                     ->ActiveEffect("Explosion", nullptr, {})
                     ->GetComponent<game::GameEffect>();
        Tick();  // the controller's start step
    }
    bool Logged(const std::string& line) const { return log.Count(line) > 0; }

    game::GUIController* gui = nullptr;
    FakeBattleWindow* battle = nullptr;
    FakeResultWindow* result = nullptr;
    PlayerController* controller = nullptr;
    CountingPawn* unit = nullptr;
    game::GameEffect* effect = nullptr;
};

TEST_F(ControllerTest, NothingTicksBeforeInitAndOnlyEffectsDuringDeployment) {
    controller->OnStart();  // before Init: nothing to start
    EXPECT_FALSE(controller->isPlaying);
    Tick(3);
    EXPECT_EQ(effect->CurrentTime, 0.0f);
    EXPECT_EQ(ticks, 0);

    controller->Init();
    EXPECT_EQ(controller->battleWindow(), battle);
    EXPECT_TRUE(controller->MainCamera->gameObject()->activeSelf());
    EXPECT_TRUE(controller->Terrain->activeSelf());
    Tick(2);
    EXPECT_GT(effect->CurrentTime, 0.0f);
    EXPECT_EQ(ticks, 0);

    controller->OnStart();
    EXPECT_TRUE(controller->isPlaying);
    EXPECT_EQ(controller->controlMode, Mode::Idle);
    // The stop is required only if MainBgm ever played; otherwise there is nothing to stop.
    EXPECT_TRUE(Logged("Sound MainBgm stopped") || !Logged("Sound MainBgm plays"));
    EXPECT_TRUE(Logged("Sound BattleBgm plays, looping, at volume 0.1"));
    Tick(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(ControllerTest, ThePinchStartsFromFiftyWhateverSizeTheCameraHas) {
    controller->Init();
    // Far from 50 on purpose: a pinch that started from the camera's own size would end at 5 - 4 =
    // 1, not at 46.
    controller->MainCamera->orthographicSize = 5;
    Tick();
    EXPECT_EQ(controller->MainCamera->orthographicSize, 5) << "only a pinch sets the size";
    namespace device = engine::InputDevice;
    device::TouchDown(0, {500, 300});
    device::TouchDown(1, {600, 300});
    // Brings the controller into zoom mode with the fingers 100 pixels apart, the gap from which
    // the next move is measured.
    Tick(2);
    ASSERT_EQ(controller->controlMode, Mode::CameraZoom);
    device::TouchMove(1, {700, 300});  // 100 pixels wider: 4 closer
    Tick();
    EXPECT_FLOAT_EQ(controller->zoomSize, 46);
    EXPECT_FLOAT_EQ(controller->MainCamera->orthographicSize, 46);
}

TEST_F(ControllerTest, TheMarkersTakeTheDeploymentZonesSize) {
    // Stages on both sides of each step: up to 19 the size is 48, from 20 to 199 it is 72, and
    // from 200 on it is 96.
    const std::pair<std::uint16_t, float> cases[] = {{0, 48},   {19, 48},  {20, 72},
                                                     {199, 72}, {200, 96}, {2999, 96}};
    for (const auto& [stage, size] : cases) {
        game::PlayerInfo::Instance()->basicData.BattleStage = stage;
        controller->Init();
        for (SceneObject* marker : {controller->Green, controller->Red}) {
            const Vector3 scale = marker->transform()->localScale();
            EXPECT_EQ(scale.x, size) << stage;
            EXPECT_EQ(scale.y, size) << stage;
            EXPECT_EQ(scale.z, 0.0f) << stage;
        }
    }
    controller->OnMovement(false);
    EXPECT_FALSE(controller->Green->activeSelf());
    EXPECT_FALSE(controller->Red->activeSelf());
    controller->OnMovement(true);
    EXPECT_TRUE(controller->Green->activeSelf() && controller->Red->activeSelf());
}

TEST_F(ControllerTest, TheFirstResultEndsTheFightAndTheWindowOpensHalfASecondLater) {
    controller->Init();
    controller->OnStart();
    // Calling OnResult only makes the routine. StartTask runs it up to its first wait, which is
    // why the checks right after that call already see the fight ended.
    engine::Task routine = controller->OnResult(120, true);
    EXPECT_TRUE(controller->isPlaying) << "nothing runs before the routine is started";
    controller->StartTask(std::move(routine));
    EXPECT_FALSE(controller->isPlaying);
    EXPECT_EQ(controller->controlMode, Mode::Result);
    // Later requests (a shot in flight killing the last player unit) change nothing.
    controller->StartTask(controller->OnResult(500, false));
    // The late request is refused at once: the stored win stays, and its 500 iron never reaches
    // the window.
    EXPECT_TRUE(log.Contains("A second battle result (lost) is ignored"));
    EXPECT_EQ(controller->result(), std::optional<bool>(true));
    // Both values are taken after the result, so any growth comes from frames that follow it.
    const int unitTicks = ticks;
    const float effectTime = effect->CurrentTime;
    Tick(11);  // 0.44 s
    EXPECT_EQ(ticks, unitTicks) << "units stop";
    EXPECT_GT(effect->CurrentTime, effectTime) << "effects go on";
    EXPECT_FALSE(Logged("Sound BattleBgm stopped"));
    EXPECT_TRUE(result->results.empty());
    // Now 13 frames or 0.52 s have passed, just over the half second, so the music changes and the
    // window opens.
    Tick(2);
    EXPECT_TRUE(Logged("Sound BattleBgm stopped"));
    EXPECT_TRUE(Logged("Sound Win plays, looping, at volume 0.1"));
    EXPECT_FALSE(Logged("Sound Lost plays, looping, at volume 0.1"));
    EXPECT_EQ(result->results, (std::vector<std::pair<std::uint32_t, bool>>{{120, true}}));
    Tick(20);
    EXPECT_EQ(result->results.size(), 1u);
    // The time is 0.00 s because no frame ran between OnStart and the result.
    EXPECT_EQ(log.Count("Battle over: the player won after 0.00 s of game time; iron 120"), 1u);
}

TEST_F(ControllerTest, ADefeatPlaysLost) {
    controller->Init();
    controller->OnStart();
    controller->StartTask(controller->OnResult(7, false));
    // 15 frames are 0.6 s, enough to pass the half second's wait.
    Tick(15);
    EXPECT_TRUE(Logged("Sound Lost plays, looping, at volume 0.1"));
    EXPECT_EQ(result->results, (std::vector<std::pair<std::uint32_t, bool>>{{7, false}}));
}

// Three things must hold together: a squad is selected, it is not from the reserve, and the window
// accepts it where it stands. Each call but the last breaks one of them; the last stores the
// squad's position.
TEST_F(ControllerTest, TheBackupPositionIsKeptOnlyForAPlacedSquadWhereItMayStand) {
    controller->Init();
    controller->BackupPosition();
    EXPECT_FALSE(battle->backup) << "nothing selected";
    auto* group = SceneObject::Create("Squad")->AddComponent<PawnGroup>();
    group->transform()->SetPosition({66, 0, 78});
    battle->selected = group;
    battle->reserve = true;
    controller->BackupPosition();
    EXPECT_FALSE(battle->backup) << "a new squad";
    battle->reserve = false;
    battle->placeable = false;
    controller->BackupPosition();
    EXPECT_FALSE(battle->backup) << "where it may not stand";
    battle->placeable = true;
    controller->BackupPosition();
    ASSERT_TRUE(battle->backup);
    EXPECT_EQ(*battle->backup, (Vector3{66, 0, 78}));
}

TEST_F(ControllerTest, WithoutABattleWindowNothingTicks) {
    // The windows go before Init looks for them. Without a battle window even the effects stand
    // still, though they would otherwise run from Init on.
    gui->RemoveAll(true);
    controller->Init();
    EXPECT_EQ(controller->battleWindow(), nullptr);
    controller->OnStart();
    Tick(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(effect->CurrentTime, 0.0f);
}

}  // namespace
}  // namespace battle_test
