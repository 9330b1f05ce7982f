// The battle controller's touch input on the battle scene, through the engine's input device.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle_screens_fixture.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
namespace device = engine::InputDevice;

// Starts each test on stage 0 with one squad of kind 0 at x 66, z 66, and turns world points into
// the screen points a finger would touch.
class BattleTouchTest : public testing::BattleScreensTest {
protected:
    void SetUp() override {
        // The reset comes first, or it could overwrite the placement; Enter comes last because it
        // saves and loads that placement.
        player->InitPlayer();
        player->mapData.Pawns = {{0, 66, 66}};
        Enter(0);
        camera = controller->MainCamera;
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // One finger down, moved by `by` in steps, lifted; a frame for each report.
    void Stroke(Vector2 from, Vector2 by, int steps = 4) {
        // The press gets a frame of its own, so the controller sees where the touch began before
        // it moves.
        device::TouchDown(0, from);
        Tick();
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing keeps this in floating point: with by.x = 300 and 4
            // steps the offsets are 75, 150, 225 and 300. With one step the finger jumps the whole
            // way in a single frame.
            device::TouchMove(0, {from.x + by.x * i / steps, from.y + by.y * i / steps});
            Tick();
        }
        device::TouchUp(0);
        Tick(2);
    }
    engine::Camera* camera = nullptr;
};

TEST(BattleTouchRules, TheGlideFactorStaysBetweenZeroAndOne) {
    struct Case {
        float deltaTime, factor;
    };
    // The cases fit 1 - 4 * deltaTime held to 0..1: 0.04 gives 0.84, 0.25 reaches 0 and longer
    // frames stay there, while a negative time gives 1 and so cannot speed the glide up.
    const Case cases[] = {{0, 1},    {0.04f, 0.84f}, {0.2f, 0.2f}, {0.25f, 0},
                          {1.0f, 0}, {30.0f, 0},     {-1.0f, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerController::GlideFactor(c.deltaTime), c.factor, 1e-6f) << c.deltaTime;
    // NaN needs its own check because it fails every ordered comparison and can slip through a
    // plain clamp; here it must stop the glide.
    EXPECT_EQ(PlayerController::GlideFactor(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(BattleTouchRules, ADragMovesByWholeCells) {
    struct Case {
        float distance;
        int cells;
    };
    // The cases fit (distance + 6) / 12 cut toward zero, which is not symmetric. 6 gives 12 / 12 =
    // 1 cell, but -17.9 gives -11.9 / 12, cut to 0, so the first backward cell comes at -18.
    const Case cases[] = {{0, 0},  {5.9f, 0},   {6, 1},    {17.9f, 1},   {18, 2},
                          {-6, 0}, {-17.9f, 0}, {-18, -1}, {-29.9f, -1}, {-30, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerController::CellsOf(c.distance), c.cells) << c.distance;
}

TEST_F(BattleTouchTest, ATapSelectsUnderTheThresholdAndADragDoesNot) {
    PawnGroup* placed = battle->playerGroups[0].get();
    const Vector2 on = ScreenOf(At(placed));
    // Exactly 20 pixels is still a tap.
    Stroke(on, {20, 0}, 1);
    EXPECT_EQ(battle->SelectedGroup(), placed);
    // The tap also records where the squad stands, which is the place a refused move returns it
    // to.
    EXPECT_EQ(battle->BackupPosition, At(placed));
    EXPECT_EQ(controller->controlMode, PlayerController::ControlMode::Idle);
    // A tap on empty ground clears the selection.
    Stroke(ScreenOf({78, 0, 102}), {0, 0}, 1);
    EXPECT_FALSE(battle->SelectedGroup());
    // 21 pixels on empty ground is a pan, not a tap.
    battle->SelectedFighterGroup(placed, false);
    Stroke(ScreenOf({78, 0, 102}), {0, 21}, 1);
    // Had the stroke counted as a tap on empty ground, the selection would be gone, as it was
    // after the tap above.
    EXPECT_EQ(battle->SelectedGroup(), placed);
}

TEST_F(BattleTouchTest, TheSelectedSquadFollowsTheFingerCellByCell) {
    PawnGroup* placed = battle->playerGroups[0].get();
    // The squad must be selected by a tap first; the drag that follows then moves it and not the
    // camera.
    Stroke(ScreenOf(At(placed)), {0, 0}, 1);
    ASSERT_EQ(battle->SelectedGroup(), placed);
    const Vector2 from = ScreenOf(At(placed));
    // Two cells along x and one along z, so the squad should go from (66, 66) to (90, 78).
    const Vector2 to = ScreenOf(At(placed) + Vector3{24, 0, 12});
    // The drag begins once the finger has gone 21 pixels; it is measured from there.
    device::TouchDown(0, from);
    Tick();
    device::TouchMove(0, {from.x + 21, from.y});
    Tick(2);
    EXPECT_EQ(controller->controlMode, PlayerController::ControlMode::PawnMove);
    // The extra 21 pixels cancel the stretch spent on starting the drag, leaving exactly the way
    // from the squad to its target.
    device::TouchMove(0, {to.x + 21, to.y});
    Tick(2);
    EXPECT_EQ(At(placed), (Vector3{90, 0, 78}));
    device::TouchUp(0);
    Tick(2);
    EXPECT_EQ(controller->controlMode, PlayerController::ControlMode::Idle);
    // Clearing the selection settles the move; the saved record is checked after this step.
    battle->SelectedFighterGroup(nullptr, false);
    EXPECT_EQ(player->mapData.Pawns[0], (PawnInfo{0, 90, 78})) << "settled on a free cell";
}

TEST_F(BattleTouchTest, APanGlidesAndStaysInTheRectangle) {
    const Vector3 start = camera->transform()->position();
    device::TouchDown(0, {600, 300});
    Tick();
    // 30 pixels is past the tap threshold, so this report turns the touch into a pan and the next
    // one measures its speed.
    device::TouchMove(0, {630, 300});
    Tick(2);
    device::TouchMove(0, {640, 300});
    Tick();
    EXPECT_EQ(controller->controlMode, PlayerController::ControlMode::CameraMove);
    const Vector3 afterPan = camera->transform()->position();
    EXPECT_GT(afterPan.x, start.x);
    // The last report moved 10 pixels sideways, giving 10 * 0.04 = 0.4 on both x and z: a level
    // finger stroke carries the camera diagonally through the world.
    EXPECT_NEAR(controller->cameraVelocity.x, 10 * 0.04f, 1e-5f);
    EXPECT_NEAR(controller->cameraVelocity.z, 10 * 0.04f, 1e-5f);
    device::TouchUp(0);
    Tick(3);
    EXPECT_GT(camera->transform()->position().x, afterPan.x) << "it glides on";
    Tick(100);
    EXPECT_LT(std::abs(controller->cameraVelocity.x) + std::abs(controller->cameraVelocity.z),
              0.01f);
    // Pushed far out, it stops at the edge.
    controller->cameraVelocity = {1000, 0, -1000};
    // Called directly, so a single idle update has to apply the huge velocity and hold the camera
    // at the edge.
    controller->UpdateIdle();
    EXPECT_EQ(camera->transform()->position().x, controller->cameraMaxX);
    EXPECT_EQ(camera->transform()->position().z, controller->cameraMinZ);
    EXPECT_FALSE(std::isnan(camera->transform()->position().x));
}

// The battle scene's camera is turned so that the pan fits it: the ground under the finger goes
// with the finger, whichever way it moves.
TEST_F(BattleTouchTest, APanCarriesTheGroundUnderTheFingerWithIt) {
    struct Case {
        Vector2 from, by;
    };
    const Case cases[] = {{{400, 300}, {400, 0}},
                          {{640, 200}, {0, 400}},
                          {{900, 600}, {-300, -300}},
                          {{300, 550}, {350, -250}}};
    const Vector3 home = camera->transform()->position();
    // Casts from the camera as it stands at the call, so the same screen point yields different
    // ground once the camera has moved.
    const auto groundUnder = [this](Vector2 point) {
        const auto hit =
            engine::Physics::Raycast(camera->ScreenPointToRay({point.x, point.y, 0}),
                                     PlayerController::kRayLength, PlayerController::kGroundMask);
        EXPECT_TRUE(hit);
        return hit ? hit->point : Vector3{};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.by.x << ", " << c.by.y);
        // Each case starts from the same place, so travel does not add up and run into the edge of
        // the rectangle.
        camera->transform()->SetPosition(home);
        const Vector3 held = groundUnder(c.from);
        device::TouchDown(0, c.from);
        Tick();
        // Ten steps make every first move longer than 20 pixels, for example 400 / 10 = 40, so the
        // pan starts with the first report.
        constexpr int kSteps = 10;
        for (int i = 1; i <= kSteps; ++i) {
            const Vector2 finger = c.from + c.by * (static_cast<float>(i) / kSteps);
            device::TouchMove(0, finger);
            Tick();
            // Checked after every step, so ground that slips along the way fails even if the end
            // point happens to fit.
            EXPECT_LT(Vector3::Distance(groundUnder(finger), held), PlayerController::kCell / 2)
                << "step " << i;
        }
        EXPECT_EQ(controller->controlMode, PlayerController::ControlMode::CameraMove);
        EXPECT_GT(Vector3::Distance(camera->transform()->position(), home), 15.0f);
        device::TouchUp(0);
        // A glide still running would move the camera off home while the next case measures its
        // ground.
        Tick(40);  // the glide runs out
    }
}

TEST_F(BattleTouchTest, APinchZoomsWithinItsLimits) {
    device::TouchDown(0, {500, 300});
    device::TouchDown(1, {600, 300});
    Tick(2);
    ASSERT_EQ(controller->controlMode, PlayerController::ControlMode::CameraZoom);
    // The fingers go from 100 to 200 pixels apart. A result of 15 means the zoom began at 19.
    device::TouchMove(1, {700, 300});  // 100 pixels wider: 4 closer, from the scene's size
    Tick();
    EXPECT_FLOAT_EQ(controller->zoomSize, 15);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 15);
    // The gap grows from 200 to 1000; at the same rate that is 32 closer, which would pass below
    // zero, so the lower limit of 10 holds.
    device::TouchMove(1, {1500, 300});
    Tick();
    EXPECT_FLOAT_EQ(controller->zoomSize, 10);
    // The fingers meet, closing a gap of 1000 pixels: 40 farther out, from 10 to 50.
    device::TouchMove(1, {500, 300});
    Tick();
    EXPECT_FLOAT_EQ(controller->zoomSize, 50);
    device::TouchUp(0);
    device::TouchUp(1);
    Tick(2);
    EXPECT_EQ(controller->controlMode, PlayerController::ControlMode::Idle);
    EXPECT_FALSE(controller->lastTouches[0]);
}

TEST_F(BattleTouchTest, ATouchThatBeginsOnTheWindowNeverReachesTheBattle) {
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    PawnGroup* placed = battle->playerGroups[0].get();
    battle->SelectedFighterGroup(placed, false);
    const Vector3 start = camera->transform()->position();
    const Vector2 back{80, 670};  // the window's Back button
    // Down on Back, then across the field: neither a pan nor a press.
    Stroke(back, {300, -300});
    // Where the touch began decides who owns it, so crossing 300 pixels of open field still moves
    // nothing.
    EXPECT_EQ(camera->transform()->position(), start);
    EXPECT_FALSE(Gui()->GetOpenWindow(WindowType::MessageBox));
    EXPECT_FALSE(controller->touchOnUI) << "every finger is lifted";
    // A tap there presses Back, and the squad stays selected.
    Stroke(back, {0, 0}, 1);
    EXPECT_TRUE(Gui()->GetOpenWindow(WindowType::MessageBox));
    // Without that ownership the same tap would also count as one on empty ground and clear the
    // selection.
    EXPECT_EQ(battle->SelectedGroup(), placed);
    EXPECT_EQ(camera->transform()->position(), start);
    // The same stroke from the open field pans.
    Gui()->CloseWindow(WindowType::MessageBox);
    Stroke({600, 300}, {300, -300});
    EXPECT_NE(camera->transform()->position(), start);
}

TEST_F(BattleTouchTest, TheSelectedSquadsButtonsTakeTheFingerWhereTheyAreDrawn) {
    engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    PawnGroup* placed = battle->playerGroups[0].get();
    battle->SelectedFighterGroup(placed, false);
    // The buttons are placed over the squad during a frame, so one has to pass before they are
    // measured.
    Tick();
    const Vector3 at = placed->transform()->position();
    // The buttons hang over a point 10 above the ground at the squad's position.
    const Vector2 drawn = ScreenOf({at.x, 10, at.z});
    engine::SceneObject* remove = Child(battle, {"Remove"});
    ASSERT_TRUE(remove);
    const Vector3 placedAt = remove->transform()->position();
    EXPECT_EQ((Vector2{placedAt.x, placedAt.y}), drawn);
    // The rectangle that takes touches must agree with the drawn position, or a press would miss a
    // button the player can see.
    EXPECT_EQ(remove->GetComponent<engine::RectTransform>()->screenRect().center(), drawn);
    engine::SceneObject* cancel = Child(battle, {"Remove", "Cancle"});
    ASSERT_TRUE(cancel);
    Stroke(cancel->GetComponent<engine::RectTransform>()->screenRect().center(), {0, 0}, 1);
    EXPECT_FALSE(battle->SelectedGroup()) << "Cancle pressed where it is drawn";
}

TEST_F(BattleTouchTest, TheResultModeTakesNoInput) {
    battle->StartBattle();
    // Runs the result task by hand, so no side has to be killed first.
    controller->StartTask(controller->OnResult(0, true));
    const Vector3 start = camera->transform()->position();
    // 100 pixels is well past the tap threshold, so outside the result mode this would pan.
    Stroke({600, 300}, {100, 0});
    EXPECT_EQ(camera->transform()->position(), start);
}

}  // namespace
}  // namespace game
