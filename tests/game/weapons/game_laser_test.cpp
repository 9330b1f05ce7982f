/*
 * Checks the beam weapon frame by frame: how often it hurts its target, where it ends, what it
 * draws and what becomes of its hit effect. A test builds a beam with Beam() or takes one from the
 * effect pool, then alternates engine().Tick(dt), which lets time pass, with MyUpdate(), which
 * moves the beam and deals its damage. The health of the shared target pawn shows how many ticks
 * fell due. DeleteEffect() ends a beam, and a released one is made active again before it is fired
 * again. The last test covers the lightning weapon, which only stores its two ends.
 */
#include "game/weapons/game_laser.h"

#include <cmath>
#include <limits>

#include "engine/render/particle_system.h"
#include "game/effects/effect_manager.h"
#include "support/math_expect.h"
#include "support/units_fixture.h"

namespace units_test {
namespace {

using engine::testing::ExpectNear;
using game::GameLaser;
using game::GameLightning;

// Sets an owner and an enemy eight tiles apart. With AttackPower 10, a tick takes ten times the
// beam's amp: 30 for Beam()'s default of 3.
class LaserTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        owner = Unit(10, 10, ActorSide::Player);
        owner->AttackPower = 10;
        // A child of the owner, so moving the owner carries the muzzle along, and the beam has to
        // read its position anew in each update.
        muzzle = SceneObject::Create("Muzzle", owner->transform())->transform();
        muzzle->SetLocalPosition({0, 0.5f, 0});
        // Far more health than a few ticks can use up. Lost() subtracts from the same 100000, so
        // the two figures must change together.
        target = Unit(10, 18, ActorSide::Enemy, 100000);
    }

    // A beam made by code, handed out as the pool hands it out, and fired.
    GameLaser* Beam(const std::string& collisionKey = "HitSpark", std::int32_t amp = 3) {
        // The fields are set before Init, and the object is active before Fire. Firing hands out
        // the hit effect, so LiveHitEffect() can be read as soon as this returns.
        SceneObject* object = SceneObject::Create("Beam");
        auto* laser = object->AddComponent<GameLaser>();
        laser->CollisionKey = collisionKey;
        laser->AttackAmp = amp;
        laser->Init("Beam", owner);
        object->SetActive(true);
        laser->Fire(muzzle, target);
        return laser;
    }

    // Holds only for a target that started from 100000; a test that sets other health has to
    // compare CurrHP itself.
    float Lost() const { return 100000.0f - target->CurrHP.Value(); }

    GamePawn* owner = nullptr;
    engine::Transform* muzzle = nullptr;
    GamePawn* target = nullptr;
};

// The countdown starts at 0.1 s, and a tick falls due each time it runs out. A step of 0.25 s
// passes 0.1 and 0.2 s, so it deals two ticks and leaves 0.05 s; two steps of 0.04 s deal none and
// leave 0.02 s.
TEST_F(LaserTest, TicksTenTimesASecondWithoutDefenceAtTheAmpTimesAttackPower) {
    const struct {
        std::vector<float> frames;
        int ticks;
        float timerLeft;
    } cases[] = {
        {{0.04f, 0.04f}, 0, 0.02f},                 // 0.08 s summed: not yet
        {{0.04f, 0.04f, 0.04f}, 1, 0.08f},          // the third step reaches 0.12 s
        {{0.25f}, 2, 0.05f},                        // a long first step deals two ticks
        {{0.1f}, 1, 0.1f},                          // exactly 0 ticks
        {std::vector<float>(27, 0.04f), 10, 0.0f},  // 1.08 s: ten ticks
    };
    target->DefensePower = 1000;  // beams bypass defence
    for (const auto& c : cases) {
        // The cases share one target, so without this the ticks of earlier cases would be counted
        // again.
        target->CurrHP.Value(100000.0f);
        GameLaser* laser = Beam();
        SteadyHits();
        for (float dt : c.frames) {
            engine().Tick(dt);
            EXPECT_TRUE(laser->MyUpdate());
        }
        EXPECT_FLOAT_EQ(Lost(), 30.0f * static_cast<float>(c.ticks)) << c.frames.size();
        // A timerLeft of 0 stands for "not compared": after 27 summed steps only the number of
        // ticks is checked.
        if (c.timerLeft > 0) EXPECT_NEAR(laser->damageTimer, c.timerLeft, 1e-4f);
        laser->DeleteEffect();
    }
}

// A step of 1e9 s would hold ten thousand million ticks, so one update has to stop at
// kMaxTicksPerStep and still leave a countdown that the next step can use.
TEST_F(LaserTest, AHugeOrNonFiniteFrameNeverLoopsOnAndLeavesTheCountdownSound) {
    engine::Time::SetFixedDeltaTime(0);  // no fixed steps to catch up on
    const float frames[] = {1e9f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), -5.0f};
    for (float dt : frames) {
        target->CurrHP.Value(1e9f);
        GameLaser* laser = Beam("HitSpark", 1);
        SteadyHits();
        engine().Tick(dt);
        laser->MyUpdate();
        // A NaN let into the countdown would stay there through every later subtraction, so it has
        // to be kept out in the same update.
        EXPECT_TRUE(std::isfinite(laser->damageTimer)) << dt;
        EXPECT_GT(laser->damageTimer, 0.0f) << dt;
        EXPECT_LE(1e9f - target->CurrHP.Value(), 10.0f * GameLaser::kMaxTicksPerStep) << dt;
        laser->DeleteEffect();
    }
}

// 250 frames of 0.04 s are 10 s, about 100 ticks of 30, which bring 50 health to roughly -2950.
// The bound of -2000 leaves room for rounding in the summed time.
TEST_F(LaserTest, NeverEndsByItselfAndGoesOnHittingADeadTargetUntilReleased) {
    target->CurrHP.Value(50.0f);
    int deaths = 0;
    target->OnDeath = [&](PawnKind, std::uint8_t) { ++deaths; };
    GameLaser* laser = Beam();
    SteadyHits();
    for (int frame = 0; frame < 250; ++frame) {
        engine().Tick(0.04f);
        ASSERT_TRUE(laser->MyUpdate());
    }
    EXPECT_TRUE(laser->gameObject()->activeSelf());
    EXPECT_EQ(deaths, 1);
    EXPECT_LT(target->CurrHP.Value(), -2000.0f);
}

TEST_F(LaserTest, AUnitWhoseSquadWasRemovedTakesNoTickInItsPool) {
    target->CurrHP.Value(1.0f);
    int deaths = 0;
    target->OnDeath = [&](PawnKind, std::uint8_t) { ++deaths; };
    GameLaser* laser = Beam();
    // The pawn object still exists but is inactive, so a null test alone would not stop the ticks.
    // Ten frames give 0.4 s, time for several, and at 1 health the first would kill.
    target->EndGame();
    ASSERT_FALSE(target->gameObject()->activeSelf());
    for (int frame = 0; frame < 10; ++frame) {
        engine().Tick(0.04f);
        laser->MyUpdate();
    }
    EXPECT_EQ(target->CurrHP.Value(), 1.0f);
    EXPECT_NE(target->CurrState, PawnState::Death);
    EXPECT_EQ(deaths, 0);
}

TEST_F(LaserTest, AUnitHandedOutAgainInTheSameFrameTakesNoTickAndTheBeamStands) {
    GameLaser* laser = Beam();
    // The new unit has the same address as the old one, so comparing pointers cannot tell the beam
    // that its target has gone.
    GamePawn* fresh = HandOutAgain(target, grid->GetCenterPosition(10, 14));
    ASSERT_EQ(fresh, target);
    fresh->CurrHP.Value(100000.0f);
    // Read after the new unit was placed at (10, 14): a beam that still followed the pointer would
    // end there instead.
    const Vector3 end = laser->EndPoint;
    for (int frame = 0; frame < 10; ++frame) {
        engine().Tick(0.04f);
        EXPECT_TRUE(laser->MyUpdate());
    }
    EXPECT_EQ(Lost(), 0.0f) << "the new unit is not what the beam was fired at";
    ExpectNear(laser->EndPoint, end);
}

TEST_F(LaserTest, EndsOnTheTargetsHitVolumeThroughOthersAndAtItsPositionBeyondReach) {
    // Stands on the line to the target. Five ticks fall due in the 0.5 s below, and none of them
    // may touch it.
    GamePawn* between = Unit(10, 14, ActorSide::Enemy, 1000);
    GameLaser* laser = Beam();
    engine().Tick(0.5f);
    laser->MyUpdate();
    // The target's sphere (radius 0.8 around height 0.5) is met on its near side.
    const Vector3 centre = target->transform()->position() + Vector3{0, 0.5f, 0};
    EXPECT_NEAR(Vector3::Distance(laser->EndPoint, centre), 0.8f, 1e-3f);
    EXPECT_LT(laser->EndPoint.z, centre.z);
    ExpectNear(laser->StartPoint, muzzle->position());
    ExpectNear(laser->transform()->position(), muzzle->position());
    ExpectNear(laser->LiveHitEffect()->transform()->position(), laser->EndPoint);
    EXPECT_FLOAT_EQ(between->CurrHP.Value(), 1000.0f);

    // Too far off for the beam to meet the sphere, so the end falls back on the target's position
    // at height 0, not on the sphere's centre at 0.5.
    target->transform()->SetPosition({10, 0, 150});
    engine().Tick(0.04f);
    const float before = target->CurrHP.Value();
    laser->MyUpdate();
    ExpectNear(laser->EndPoint, Vector3{10, 0, 150});
    EXPECT_LE(target->CurrHP.Value(), before);
}

TEST_F(LaserTest, ThePacksBeamsDrawTheirLinesAndStretchTheirGlowAlongTheBeam) {
    for (const char* key : {"Laser1", "Laser2"}) {
        SCOPED_TRACE(key);
        engine::SceneObject* object =
            game::EffectManager::Instance()->ActiveEffect(key, owner, muzzle->position());
        ASSERT_NE(object, nullptr);
        auto* laser = object->GetComponent<GameLaser>();
        ASSERT_NE(laser, nullptr);
        ASSERT_FALSE(laser->BeamLines.empty());
        ASSERT_FALSE(laser->ParticleScales.empty());
        laser->Fire(muzzle, target);
        // Fire draws the lines at once, to the target's plain position; the struck point takes its
        // place in the first MyUpdate, as the second loop checks.
        for (const auto& line : laser->BeamLines) {
            ASSERT_EQ(line->positionCount(), 2);
            ExpectNear(line->GetPosition(0), target->transform()->position());
            ExpectNear(line->GetPosition(1), muzzle->position());
        }

        // The owner turns and moves: the lines follow the muzzle to the struck point.
        owner->transform()->SetPosition({12, 0, 11});
        engine().Tick(0.04f);
        laser->MyUpdate();
        const Vector3 m = muzzle->position();
        ExpectNear(laser->StartPoint, m);
        for (const auto& line : laser->BeamLines) {
            ExpectNear(line->GetPosition(0), laser->EndPoint);
            ExpectNear(line->GetPosition(1), m);
        }
        // Half the beam's length is the parent's z scale, and each unit of it adds 15 particles a
        // second.
        const float half = Vector3::Distance(m, laser->EndPoint) / 2;
        ASSERT_GT(half, 1.0f);
        for (const auto& system : laser->ParticleScales) {
            engine::Transform* parent = system->transform()->parent();
            ExpectNear(parent->localScale(), Vector3{0, 0, half});
            // The stretched parent points its z along the beam, from the muzzle to the end.
            ExpectNear(parent->localRotation() * Vector3::forward(),
                       (laser->EndPoint - m).normalized());
            EXPECT_FLOAT_EQ(system->rateOverTime, half * 15);
        }
        laser->DeleteEffect();
    }
}

TEST_F(LaserTest, EightUnitsFromTheEndEmitsSixtyASecondOverAParentScaledToFour) {
    SceneObject* object = SceneObject::Create("Beam");
    auto* laser = object->AddComponent<GameLaser>();
    SceneObject* parent = SceneObject::Create("Stretch", object->transform());
    parent->transform()->SetLocalScale({1, 1, 1});
    auto* system =
        SceneObject::Create("Glow", parent->transform())->AddComponent<engine::ParticleSystem>();
    laser->ParticleScales = {system};
    laser->CollisionKey = "HitSpark";
    laser->Init("Beam", owner);
    object->SetActive(true);
    // With no hit volume met, the beam ends on the target's position.
    target->gameObject()->GetComponentInChildren<engine::SphereCollider>()->gameObject()->SetActive(
        false);
    target->transform()->SetPosition({10, 0, 150});
    // With the same x and height as the target, the beam runs straight along z and is exactly 150
    // - 142 = 8 long: half is 4, and 4 times 15 gives 60.
    muzzle->SetPosition({10, 0, 142});
    laser->Fire(muzzle, target);
    engine().Tick(0.04f);
    laser->MyUpdate();
    ExpectNear(parent->transform()->localScale(), Vector3{0, 0, 4});
    ExpectNear(parent->transform()->localRotation() * Vector3::forward(), Vector3{0, 0, 1});
    EXPECT_FLOAT_EQ(system->rateOverTime, 60.0f);
}

TEST_F(LaserTest, ReleaseReturnsTheHitEffectFirstAndARefireHandsOutANewOne) {
    GameLaser* laser = Beam();
    // Kept in a variable because LiveHitEffect() gives null once the beam is released.
    game::GameEffect* hit = laser->LiveHitEffect();
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->gameObject()->activeSelf());
    laser->DeleteEffect();
    EXPECT_FALSE(hit->gameObject()->activeSelf());
    EXPECT_FALSE(laser->gameObject()->activeSelf());
    EXPECT_EQ(laser->LiveHitEffect(), nullptr);
    laser->gameObject()->SetActive(true);
    laser->Fire(muzzle, target);
    ASSERT_TRUE(laser->LiveHitEffect());
    EXPECT_TRUE(laser->LiveHitEffect()->gameObject()->activeSelf());
}

TEST_F(LaserTest, AHitEffectHandedToAnotherUserIsNoLongerTheBeamsToMoveOrRelease) {
    GameLaser* laser = Beam();
    game::GameEffect* hit = laser->LiveHitEffect();
    ASSERT_TRUE(hit);
    hit->DeleteEffect();  // back to its pool by another hand
    SceneObject* again =
        game::EffectManager::Instance()->ActiveEffect("HitSpark", nullptr, Vector3{5, 0, 5});
    ASSERT_EQ(again, hit->gameObject()) << "the pool hands the same object out again";
    EXPECT_EQ(laser->LiveHitEffect(), nullptr);
    engine().Tick(0.04f);
    // A beam that still held on to the effect would move it to its own end here and deactivate it
    // in DeleteEffect(); the two checks below would show either.
    laser->MyUpdate();
    laser->DeleteEffect();
    EXPECT_TRUE(again->activeSelf());
    ExpectNear(again->transform()->position(), Vector3{5, 0, 5});
}

TEST_F(LaserTest, WithoutAHitEffectOrWithItsEndsGoneTheBeamStillRunsSafely) {
    // With no effect under this key nothing is shown at the beam's end, yet the tick of 30 still
    // falls due after 0.1 s.
    GameLaser* laser = Beam("NoSuchEffect");
    EXPECT_EQ(laser->LiveHitEffect(), nullptr);
    SteadyHits();
    engine().Tick(0.1f);
    laser->MyUpdate();
    EXPECT_FLOAT_EQ(Lost(), 30.0f);
    laser->DeleteEffect();

    laser = Beam();
    // Destroyed, not sent back to a pool: the beam loses one end for good and has to go on without
    // it.
    engine::DestroyImmediate(target->gameObject());
    engine().Tick(0.1f);
    EXPECT_TRUE(laser->MyUpdate());
    laser->DeleteEffect();
}

TEST_F(LaserTest, LightningKeepsWhatItIsFiredWithAndDoesNothingElse) {
    SceneObject* object = SceneObject::Create("Lightning");
    auto* lightning = object->AddComponent<GameLightning>();
    lightning->Init("Lightning", owner);
    object->SetActive(true);
    object->transform()->SetPosition({3, 0, 3});
    lightning->Fire(muzzle, target);
    EXPECT_EQ(lightning->muzzle.get(), muzzle);
    EXPECT_EQ(lightning->Target.get(), target);
    // Two seconds pass, in which a laser would have ticked about 20 times.
    for (int frame = 0; frame < 50; ++frame) {
        engine().Tick(0.04f);
        EXPECT_TRUE(lightning->MyUpdate());
    }
    ExpectNear(object->transform()->position(), Vector3{3, 0, 3});
    EXPECT_FLOAT_EQ(target->CurrHP.Value(), 100000.0f);
}

}  // namespace
}  // namespace units_test
