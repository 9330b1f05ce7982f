/*
 * Checks how a single effect behaves from hand-out to release: counting its lifetime, following a
 * target, going back to the pool or being destroyed, and driving its radial movers. Follow obtains
 * the effect from the manager, and Step runs a frame and then the manager's pass, so each step
 * advances time once. Most tests move the shared target between steps and compare the pose that
 * results. The last test drives a mover alone, with scripted random draws.
 */
#include "game/effects/game_effect.h"

#include "engine/runtime/random.h"
#include "engine/scene/scene.h"
#include "game/effects/effect_manager.h"
#include "game/effects/radial_mover.h"
#include "support/core_fixture.h"
#include "support/math_expect.h"

namespace core_test {
namespace {

using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using game::EffectManager;
using game::GameEffect;
using game::RadialMover;
using Attach = EffectManager::EffectAttach;

// Frames of a quarter second, the pool stepped after each as the battle controller does.
class GameEffectTest : public CoreTest {
protected:
    void SetUp() override {
        InitializeLoader();
        LoadBundles({"effects"});
        pool = EffectManager::Instance();
        // A quarter is exact in binary, so times summed from it can be compared for equality; the
        // test that changes the step to 0.1 needs a tolerance.
        engine().SetFrameStep(0.25f);
        target = SceneObject::Create("Target");
        target->transform()->SetPosition({10, 0, 0});
    }
    // The frame comes first, so that the pass works with the time of that frame. Objects destroyed
    // during a pass go only in the next Tick.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Tick();
            pool->UpdateEffects();
        }
    }
    // Null when the manager hands nothing out. Asking for Follow does not make every effect
    // follow: Steady stays where it was placed.
    GameEffect* Follow(const std::string& name, Vector3 offset = {}) {
        SceneObject* object =
            pool->ActiveEffect(name, nullptr, target->transform(), offset, Attach::Follow);
        return object ? object->GetComponent<GameEffect>() : nullptr;
    }

    EffectManager* pool = nullptr;
    SceneObject* target = nullptr;
};

TEST_F(GameEffectTest, AHandOutRecordsTheTemplatePoseWithoutMovingIt) {
    SceneObject* object = pool->ActiveEffect("Spark", nullptr, {});
    auto* effect = object->GetComponent<GameEffect>();
    EXPECT_EQ(effect->tf, object->transform());
    // The template's own position, kept because the effect is put back there when it returns to
    // the pool.
    ExpectNear(effect->SpawnPosition, {0, 1, 0});
    ExpectSameRotation(effect->SpawnRotation, Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(effect->CurrentTime, 0.0f);
}

// Spark lives 0.5 s. The first step brings it to 0.25 and it follows; the second reaches 0.5 and
// ends it in that same step.
TEST_F(GameEffectTest, ALifetimeEndsOnTheStepThatReachesIt) {
    GameEffect* effect = Follow("Spark", {0, 0, 1});
    ASSERT_TRUE(effect);
    target->transform()->SetPosition({20, 0, 0});
    Step();
    EXPECT_EQ(effect->CurrentTime, 0.25f);
    // While following, the position is target plus offset, {20, 0, 0} + {0, 0, 1}; the template's
    // height of 1 is not added.
    ExpectNear(effect->tf->position(), {20, 0, 1});  // follows the target, not its spawn point

    target->transform()->SetPosition({30, 0, 0});
    Step();  // 0.5 s: back to the pool without following
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->CurrentTime, 0.0f);
    ExpectNear(effect->tf->position(), effect->SpawnPosition);
    EXPECT_EQ(pool->effectPools["Spark"].size(), 1u);
    EXPECT_EQ(pool->activeEffects.size(), 1u);

    // Idle, it is not stepped; handed out again, it counts from 0.
    Step(3);
    EXPECT_EQ(effect->CurrentTime, 0.0f);
    // The same instance comes back from the pool, so its time must have been reset on the way.
    EXPECT_EQ(Follow("Spark"), effect);
    Step();
    EXPECT_EQ(effect->CurrentTime, 0.25f);
}

TEST_F(GameEffectTest, AnEffectThatDeletesItselfLeavesThePool) {
    GameEffect* effect = Follow("Boom");
    // Taken while the effect is alive: after the Tick below the plain pointer could no longer be
    // used to ask whether the object is gone.
    const engine::Ref<SceneObject> object = effect->gameObject();
    // One step is enough to end this effect. It leaves the list during the pass and never enters a
    // pool, but its object lasts until the next Tick.
    Step();
    EXPECT_TRUE(pool->activeEffects.empty());
    EXPECT_TRUE(pool->effectPools["Boom"].empty());
    Tick();
    EXPECT_EQ(object, nullptr);

    // Ended early: off the list at once, destroyed at the end of the frame.
    GameEffect* early = Follow("Boom");
    const engine::Ref<SceneObject> earlyObject = early->gameObject();
    early->DeleteEffect();
    EXPECT_TRUE(pool->activeEffects.empty());
    Tick();
    EXPECT_EQ(earlyObject, nullptr);
    EXPECT_TRUE(pool->effectPools["Boom"].empty());
}

TEST_F(GameEffectTest, WithoutALifetimeAnEffectRunsUntilReleased) {
    GameEffect* effect = Follow("Steady");
    ASSERT_TRUE(effect);
    target->transform()->SetPosition({50, 0, 0});
    // 20 steps make 5 s, and the time still reads 0: without a lifetime nothing is counted.
    Step(20);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_EQ(effect->CurrentTime, 0.0f);
    ExpectNear(effect->tf->position(), {10, 0, 0});  // placed once, never follows

    // Releases to the pool, where the same call on Boom destroys the object.
    effect->DeleteEffect();
    EXPECT_FALSE(effect->gameObject()->activeSelf());
    EXPECT_EQ(pool->effectPools["Steady"].size(), 1u);
}

TEST_F(GameEffectTest, ABuffFollowsWithItsSpawnPointAndNeverEnds) {
    target->transform()->SetRotation(Quaternion::Euler({0, 45, 0}));
    GameEffect* aura = Follow("Aura", {1, 0, 0});
    ExpectNear(aura->SpawnPosition, {0, 2, 0});
    target->transform()->SetPosition({20, 0, 0});
    // Turned again after the hand-out, so a rotation taken only once, at 45 degrees, would fail
    // below.
    target->transform()->SetRotation(Quaternion::Euler({0, 90, 0}));
    Step(12);  // 3 s, past its lifetime of 2
    EXPECT_TRUE(aura->gameObject()->activeSelf());
    EXPECT_EQ(aura->CurrentTime, 0.0f);
    // Target, offset and spawn point add up: {20, 0, 0} + {1, 0, 0} + {0, 2, 0}. The target's
    // quarter turn does not turn the offset.
    ExpectNear(aura->tf->position(), {21, 2, 0});
    ExpectSameRotation(aura->tf->rotation(), aura->SpawnRotation * target->transform()->rotation());
}

TEST_F(GameEffectTest, AGoneTargetCountsAsNone) {
    // At this step Spark's 0.5 s leave room for frames both before and after the target goes; at
    // 0.25 it would end on the second.
    engine().SetFrameStep(0.1f);
    GameEffect* spark = Follow("Spark");
    GameEffect* aura = Follow("Aura");
    Step();
    const Vector3 auraAt = aura->tf->position();
    ExpectNear(spark->tf->position(), {10, 0, 0});
    engine::DestroyImmediate(target);
    Step();
    // The reference to the destroyed transform reads as null, so both effects stay where they last
    // were.
    EXPECT_EQ(spark->FollowTF, nullptr);
    ExpectNear(spark->tf->position(), {10, 0, 0});
    ExpectNear(aura->tf->position(), auraAt);
    // The spark still counts down its lifetime.
    EXPECT_NEAR(spark->CurrentTime, 0.2f, 1e-5f);
    // Six steps in all, 0.6 s, one more than the lifetime needs, so rounding in the sum of tenths
    // does not matter.
    Step(4);
    EXPECT_FALSE(spark->gameObject()->activeSelf());
    EXPECT_TRUE(aura->gameObject()->activeSelf());
}

TEST_F(GameEffectTest, RadialMoversGrowToTheirRadiusWhileTheEffectSteps) {
    GameEffect* effect = Follow("Steady");
    ASSERT_EQ(effect->RadialMovers.size(), 1u);  // the inactive part has none gathered
    RadialMover* mover = effect->RadialMovers[0].get();
    EXPECT_EQ(mover->gameObject()->name(), "Orbit");

    struct Case {
        int steps;
        float x;
    };
    // Radius 2 over 0.5 s, with no turning.
    for (const Case c : {Case{1, 1.0f}, Case{1, 2.0f}, Case{4, 2.0f}}) {
        // The cases build on one another: after 0.25 s the part is halfway out at 1, after 0.5 s
        // at the full 2, and after 1.5 s still at 2. The z of 3 is the part's own and stays.
        Step(c.steps);
        ExpectNear(mover->transform()->localPosition(), {c.x, 0, 3});
    }
    // Restarted from the centre when the effect runs again.
    effect->DeleteEffect();
    Follow("Steady");
    // The release put the effect into the pool and Follow took the same one out, so the mover
    // pointer still holds.
    EXPECT_EQ(mover->elapsedTime, 0.0f);
}

TEST_F(GameEffectTest, RadialMoverRandomStartAndSense) {
    // Made inactive so that the fields are set before the first activation, which is when the
    // draws are made.
    auto* object = SceneObject::CreateInactive("Part");
    auto* mover = object->AddComponent<RadialMover>();
    mover->randomStartOffset = true;
    mover->randomDirection = true;
    struct Case {
        double offsetDraw, senseDraw;
        float spin;
    };
    for (const Case c : {Case{0.25, 0.5, -1.0f}, Case{0.75, 0.49, 1.0f}}) {
        // The order of the script matters: the offset is drawn first, then the sense. A sense draw
        // of 0.5 gives -1 and 0.49 gives 1, so the change lies at one half.
        engine::Random::Script({c.offsetDraw, c.senseDraw});
        object->SetActive(true);
        EXPECT_FLOAT_EQ(mover->angleOffset, static_cast<float>(c.offsetDraw));
        EXPECT_EQ(mover->spinDirection, c.spin);
        object->SetActive(false);
    }
    // A template that gives no growing time stands at its radius at once.
    mover->randomStartOffset = mover->randomDirection = false;
    // The last case left 0.75 here, and with both random options off no draw replaces it.
    mover->angleOffset = 0;
    mover->animationDuration = 0;
    mover->fullRadiusTime = 0;
    mover->radius = 3;
    object->SetActive(true);
    // Called directly, with no effect or frame behind it: one update must reach the radius, and
    // angle 0 lies along x, giving {3, 0, 0}.
    mover->MyUpdate();
    ExpectNear(mover->transform()->localPosition(), {3, 0, 0});
}

}  // namespace
}  // namespace core_test
