/*
 * Checks how a facing direction, given as a vector, an angle or an index, becomes one of sixteen
 * steps of 22.5 degrees, and how that step reaches the owner and the sprite renderer. Init ties a
 * controller to its owner, its renderer and the animations on the same object; each Rotation
 * afterwards stores the index, tells the owner the angle and shows the first sprite of that
 * direction. The angle table and the sprite sets are shared by all controllers, so the fixture
 * rebuilds or clears them around each test.
 */
#include "game/ui/animation/sprite_animation.h"

#include <limits>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/tables/anim_data.h"
#include "support/core_fixture.h"

namespace core_test {
namespace {

using engine::Vector3;
using game::SAnimation;
using game::SAnimationController;

// Keeps each reported angle, so a test sees repeated calls as well as the last value.
struct Recorder : game::SpriteFacingOwner {
    std::vector<float> angles;
    void OnRotation(float angle) override { angles.push_back(angle); }
};

class FacingTest : public CoreTest {
protected:
    void SetUp() override {
        SAnimationController::ResetRotation();
        SAnimationController::InitRotation();
        game::AnimData::Reset();
        object = engine::SceneObject::Create("Unit");
        controller = object->AddComponent<SAnimationController>();
        renderer = object->AddComponent<engine::SpriteRenderer>();
    }
    void TearDown() override {
        // Clears the sprite sets and builds the angle table again, because one test leaves the
        // table empty and others may rely on it.
        game::AnimData::Reset();
        SAnimationController::ResetRotation();
        SAnimationController::InitRotation();
    }
    // The default pack's sprite sets, cut as the first loading cuts them.
    void CutSprites() {
        engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        InitializeLoader();
        engine::TaskHandle task = host->StartTask(game::AnimData::InitAnimData());
        // Cutting the sprites runs over several frames. The limit of 100 makes a stuck task fail
        // the check below instead of hanging.
        for (int i = 0; i < 100 && task.IsRunning(); ++i)
            Tick();
        ASSERT_FALSE(task.IsRunning());
    }
    engine::SceneObject* object = nullptr;
    SAnimationController* controller = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    Recorder owner;
};

// Sixteen directions plus a closing 360 make 17 entries: entry 8 is 8 * 22.5 = 180 and entry 16 is
// 16 * 22.5 = 360. Building the table again must not append to it.
TEST_F(FacingTest, TheTableHoldsSeventeenAnglesHoweverOftenItIsBuilt) {
    SAnimationController::InitRotation();
    SAnimationController::InitRotation();
    const auto& table = SAnimationController::rotationInfos();
    ASSERT_EQ(table.size(), 17u);
    EXPECT_EQ(table.front(), 0.0f);
    EXPECT_EQ(table[8], 180.0f);
    EXPECT_EQ(table.back(), 360.0f);
}

// The index is the angle from +Z divided by 22.5 and rounded, so 45 degrees gives 2. An angle just
// below 360 would round to 16 and wraps to 0, and the owner then hears 0, not 360. The zero vector
// also faces direction 0.
TEST_F(FacingTest, VectorsTakeTheNearestOfSixteenDirections) {
    controller->Init(&owner, renderer);
    const struct {
        Vector3 direction;
        std::int32_t index;
        float angle;
    } cases[] = {
        {{0, 0, 1}, 0, 0},     {{1, 0, 1}, 2, 45}, {{1, 0, 0}, 4, 90},     {{0, 0, -1}, 8, 180},
        {{-1, 0, 0}, 12, 270}, {{0, 0, 0}, 0, 0},  {{-1e-6f, 0, 1}, 0, 0},  // just below 360
        {{1, 2, 1}, 3, 67.5f},  // the height counts: 66 degrees from +Z, not 45
    };
    for (const auto& c : cases) {
        owner.angles.clear();
        controller->Rotation(c.direction);
        EXPECT_EQ(controller->rotIndex, c.index) << c.direction.x << "," << c.direction.z;
        EXPECT_EQ(owner.angles, std::vector<float>{c.angle});
    }
}

// Compares each turn with the index computed directly from the vector, so a result kept from an
// earlier direction would show. The list has exact repeats, a return after another direction, 0
// beside -0, which compare equal, and NaN, which does not even equal itself. It also sets 135
// degrees, index 6, beside roughly 90 degrees, index 4. The owner is told exactly once per call,
// even for a repeated direction.
TEST_F(FacingTest, ADirectionFacedAgainTakesTheIndexItsOwnAngleGives) {
    controller->Init(&owner, renderer);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector3 directions[] = {
        {1, 0, 0},   {1, 0, 0},     {0, 0, 1}, {1, 0, 0},  {-1, 0, 0},     {-1, 0, 0},
        {0, 0, 0},   {-0.0f, 0, 0}, {0, 0, 0}, {1, 0, -1}, {1, 0, -1e-7f}, {1, 0, -1},
        {nan, 0, 1}, {nan, 0, 1},   {1, 2, 1}, {1, 0, 1},  {-1e-6f, 0, 1}, {-1e-6f, 0, 1},
    };
    for (const Vector3& direction : directions) {
        owner.angles.clear();
        controller->Rotation(direction);
        const std::int32_t want = SAnimationController::GetRotationIndex(direction);
        EXPECT_EQ(controller->rotIndex, want) << direction.x << "," << direction.z;
        EXPECT_EQ(owner.angles,
                  std::vector<float>{
                      SAnimationController::rotationInfos()[static_cast<std::size_t>(want)]});
    }
}

// 11.25 / 22.5 is exactly 0.5 and goes up to 1, while 11.2 stays at 0. 348.75 / 22.5 is 15.5,
// which goes up to 16 and wraps to 0.
TEST_F(FacingTest, AnglesRoundToTheNearestStepAndHalfwayGoesUp) {
    const struct {
        float angle;
        std::int32_t index;
    } cases[] = {{11.2f, 0}, {11.25f, 1}, {22.5f, 1}, {348.7f, 15}, {348.75f, 0}, {359.9f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SAnimationController::IndexOfAngle(c.angle), c.index) << c.angle;
}

// Index 16 lies inside the table, as its closing 360, but is no direction of its own, so it is
// turned into 0 just like 20.
TEST_F(FacingTest, IndexesPastTheTableFaceDirectionZero) {
    controller->Init(&owner, renderer);
    controller->Rotation(8);
    controller->Rotation(16);
    controller->Rotation(20);
    EXPECT_EQ(owner.angles, (std::vector<float>{180, 0, 0}));
    EXPECT_EQ(controller->rotIndex, 0);
}

TEST_F(FacingTest, BeforeTheTableIsBuiltNothingTurns) {
    SAnimationController::ResetRotation();
    controller->Init(&owner, renderer);
    // A marker value: with an empty table neither form of Rotation may change it or tell the
    // owner.
    controller->rotIndex = 5;
    controller->Rotation(3);
    controller->Rotation(Vector3{1, 0, 0});
    EXPECT_EQ(controller->rotIndex, 5);
    EXPECT_TRUE(owner.angles.empty());
}

// With two animations on the object, Init makes the first one current and gives the second its
// controller too. Turning to index 8 then shows the first sprite of that direction from the first
// animation's set.
TEST_F(FacingTest, TheCurrentAnimationShowsTheDirectionsSprite) {
    CutSprites();
    auto* first = object->AddComponent<SAnimation>();
    // The name must be set before Init, which looks the set up by it.
    first->animSetName = "Fighter3_Idle";
    auto* second = object->AddComponent<SAnimation>();
    second->animSetName = "Fighter4_Idle";
    controller->Init(&owner, renderer);
    EXPECT_EQ(controller->currentAnimation, first);
    EXPECT_EQ(second->controller, controller);
    controller->Rotation(8);
    const auto* set = game::AnimData::FindSprites("Fighter3_Idle");
    ASSERT_TRUE(set);
    EXPECT_EQ(renderer->sprite, (*set)[8].front());
    EXPECT_EQ(owner.angles, std::vector<float>{180});
}

// The lookup fails during Init and is logged once. Turning still works without sprites: index 4
// tells the owner 4 * 22.5 = 90, and the renderer is left alone.
TEST_F(FacingTest, AnUnknownSetIsLoggedAndKeepsTheCurrentSprite) {
    auto* animation = object->AddComponent<SAnimation>();
    animation->animSetName = "Nothing";
    controller->Init(&owner, renderer);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "AnimSetNames  = Nothing"), 1u);
    EXPECT_EQ(animation->sprites, nullptr);
    controller->Rotation(4);
    EXPECT_EQ(renderer->sprite, nullptr);
    EXPECT_EQ(owner.angles, std::vector<float>{90});
    // A set with an empty direction keeps the sprite too.
    const game::AnimData::SpriteSet sparse(16);
    animation->sprites = &sparse;
    controller->Rotation(2);
    EXPECT_EQ(renderer->sprite, nullptr);
}

TEST_F(FacingTest, WithoutAnimationsOnlyTheOwnerIsTold) {
    controller->Init(&owner, renderer);
    EXPECT_EQ(controller->currentAnimation, nullptr);
    controller->Rotation(12);
    EXPECT_EQ(owner.angles, std::vector<float>{270});
    // Without Init there is no owner, renderer or animation, yet the index is still stored.
    auto* bare = engine::SceneObject::Create("Bare")->AddComponent<SAnimationController>();
    bare->Rotation(3);  // never initialised: no owner to tell
    EXPECT_EQ(bare->rotIndex, 3);
}

}  // namespace
}  // namespace core_test
