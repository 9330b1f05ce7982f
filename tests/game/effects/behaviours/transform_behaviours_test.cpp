/*
 * Checks small behaviours that act on an object over time: delayed showing, turning, following,
 * pinning in the world and freezing particles. Each test sets up an inactive object, activates it,
 * steps frames of fixed length and compares the pose or state. Most then call Reuse, since a
 * pooled effect must start again from its first state. Where no other step is set, a frame lasts
 * 0.25 s, and the expected times and angles are counted in those frames.
 */
#include "behaviour_fixture.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "game/effects/behaviours/follow_transform.h"
#include "game/effects/behaviours/freeze_transform.h"
#include "game/effects/behaviours/local_rotator.h"
#include "game/effects/behaviours/particle_infinite.h"
#include "game/effects/behaviours/rotation_around.h"
#include "game/effects/behaviours/start_delay.h"

namespace behaviours_test {
namespace {

using engine::AnimationCurve;
using game::FollowTransform;
using game::FreezeTransform;
using game::LocalRotator;
using game::ParticleInfinite;
using game::RotationAround;
using game::StartDelay;

class StartDelayTest : public BehaviourTest {};

// The delay is 1 s. The first enabling would show the part at 1 s, which lies inside the three
// frames after Reuse, so the part stays hidden only if the second enabling replaced the first
// schedule. It appears at 1.5 s.
TEST_F(StartDelayTest, EveryEnablingHidesThePartAndOnlyTheLastSchedulingShowsIt) {
    SceneObject* effect = Make("Effect");
    SceneObject* part = SceneObject::Create("Flash", effect->transform());
    auto* delay = effect->AddComponent<StartDelay>();
    delay->ActivatedObject = part;
    effect->SetActive(true);
    // The part was created active, so a false flag here means that the enabling itself hid it.
    EXPECT_FALSE(part->activeSelf());
    Tick(2);  // 0.5 s
    Reuse(effect);
    Tick(3);  // 1.25 s after the first enabling, 0.75 s after the second
    EXPECT_FALSE(part->activeSelf());
    Tick();  // 1 s after the second enabling
    EXPECT_TRUE(part->activeSelf());
}

class LocalRotatorTest : public BehaviourTest {};

// Sets its own turn in the frame step, as another behaviour might.
class Twister : public engine::Component {
protected:
    // Writes a whole rotation and adds nothing to the old one, so whichever behaviour writes last
    // in a frame decides the result.
    void OnUpdate() override { transform()->SetLocalRotation(Quaternion::Euler(0, 0, 10)); }
};

TEST_F(LocalRotatorTest, TheFirstStepReadsTheCurveAtTheOffsetPlusOneStepAndWraps) {
    struct Case {
        float speed;
        int frames;
        float degrees;
    };
    // Offset 0.25, a loop of 1 s, a linear curve from 0 to 1 and 90 degrees at 1.
    const Case cases[] = {{1, 1, 45}, {2, 1, 67.5f}, {1, 4, 22.5f}, {2, 2, 22.5f}};
    for (const Case& c : cases) {
        SceneObject* object = Make();
        object->transform()->SetLocalRotation(Quaternion::Euler(30, 0, 0));
        auto* rotator = object->AddComponent<LocalRotator>();
        rotator->Curve = AnimationCurve::Linear(0, 0, 1, 1);
        rotator->LoopLength = 1;
        rotator->Offset = 0.25f;
        rotator->MaxAngle = 90;
        rotator->Speed = c.speed;
        object->SetActive(true);
        Tick(c.frames);
        // The start tilt stands on the left of the product, so the curve turns the object about
        // its own tilted y axis.
        ExpectSameRotation(object->transform()->localRotation(),
                           Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, c.degrees, 0));
        engine::DestroyImmediate(object);
    }
}

TEST_F(LocalRotatorTest, TheLateStepOverridesTurnsSetDuringTheFrame) {
    for (bool late : {false, true}) {
        SceneObject* object = Make();
        auto* rotator = object->AddComponent<LocalRotator>();
        // A constant curve of 1 makes the turn the full MaxAngle, which is left at its default of
        // 15 degrees.
        rotator->Curve = AnimationCurve::Constant(0, 1, 1);
        rotator->LoopLength = 1;
        rotator->useLateStep = late;
        object->AddComponent<Twister>();
        object->SetActive(true);
        Tick();
        // In the frame step the rotator's turn is lost to the Twister's; in the late step, after
        // the updates, it is the one that remains.
        ExpectSameRotation(object->transform()->localRotation(),
                           late ? Quaternion::Euler(0, 15, 0) : Quaternion::Euler(0, 0, 10));
        engine::DestroyImmediate(object);
    }
}

TEST_F(LocalRotatorTest, ALoopOfNoLengthLeavesNoNumberThatIsNotANumber) {
    SceneObject* object = Make();
    auto* rotator = object->AddComponent<LocalRotator>();
    rotator->Curve = AnimationCurve::Linear(0, 0, 1, 1);
    object->SetActive(true);
    Tick(3);
    // LoopLength keeps its default here, so the time is not wrapped and simply sums three frames.
    // The turn is the full 15 degrees of the curve's end, not the 11.25 that the curve would give
    // at 0.75.
    EXPECT_FLOAT_EQ(rotator->loopTime, 0.75f);
    ExpectSameRotation(object->transform()->localRotation(), Quaternion::Euler(0, 15, 0));
}

class RotationAroundTest : public BehaviourTest {};

TEST_F(RotationAroundTest, SpinsForItsLifetimeAfterEachEnablingFromItsFirstRotation) {
    struct Case {
        float step;
        float lifeTime;
        int frames;
        float degrees;
    };
    // RotateVector is in degrees a second, so a frame of 0.3 s turns 27 degrees. At 0.9 s the
    // lifetime of 1 s is not yet over, so a fourth frame turns too, and 4 times 27 is 108.
    const Case cases[] = {
        {0.25f, 1, 8, 90},   // a quarter turn, then still
        {0.3f, 1, 8, 108},   // the last frame overshoots by one step
        {0.25f, 0, 8, 180},  // no limit
    };
    for (const Case& c : cases) {
        engine().SetFrameStep(c.step);
        SceneObject* object = Make();
        object->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        auto* spin = object->AddComponent<RotationAround>();
        spin->RotateVector = {0, 0, 90};
        spin->LifeTime = c.lifeTime;
        object->SetActive(true);
        // The second round must reach the same angle as the first, which holds only if Reuse
        // restores both the rotation and the clock.
        for (int enabling = 0; enabling < 2; ++enabling) {
            Tick(c.frames);
            ExpectSameRotation(object->transform()->rotation(),
                               Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, c.degrees));
            Reuse(object);
            EXPECT_EQ(spin->CurrentTime, 0);
            ExpectSameRotation(object->transform()->rotation(), Quaternion::Euler(0, 90, 0));
        }
        engine::DestroyImmediate(object);
    }
}

class FollowTransformTest : public BehaviourTest {
protected:
    // With this step the delay falls between the second frame, at 0.08 s, and the third, at 0.12
    // s.
    FollowTransformTest() : BehaviourTest(0.04f) {}
};

TEST_F(FollowTransformTest, TheTrailComesOnWhenTheDelayIsReachedAndTheCopyOneFrameLater) {
    SceneObject* leader = SceneObject::Create("Leader");
    leader->transform()->SetPosition({5, 1, 0});
    leader->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    SceneObject* object = Make();
    auto* trail = object->AddComponent<engine::TrailRenderer>();
    auto* follow = object->AddComponent<FollowTransform>();
    follow->Trail = trail;
    follow->CopiedTransform = leader;
    object->SetActive(true);
    Tick(2);
    EXPECT_FALSE(trail->enabled());
    EXPECT_FALSE(follow->isFollowing);
    Tick();  // 0.12 s
    EXPECT_TRUE(follow->isFollowing);
    EXPECT_TRUE(trail->enabled());
    // The frame that switches the following on does not copy yet, so the object is still where it
    // was created.
    EXPECT_EQ(object->transform()->position(), Vector3::zero());
    Tick();  // one jump to the leader; its rotation is not copied
    EXPECT_EQ(object->transform()->position(), Vector3(5, 1, 0));
    ExpectSameRotation(object->transform()->rotation(), Quaternion::identity());
    // Reused, it follows at once.
    Reuse(object);
    // The object already stands at the old place, so the leader must move for the check to prove a
    // new copy. A single frame is enough, as the delay is not waited for again.
    leader->transform()->SetPosition({7, 1, 0});
    Tick();
    EXPECT_EQ(object->transform()->position(), Vector3(7, 1, 0));
}

class FreezeTransformTest : public BehaviourTest {};

// Two frames are needed for a new object, one to activate it and one whose late step records, but
// a single frame for a reused one.
TEST_F(FreezeTransformTest, WithNoDelayTheFirstLateStepRecordsAndTheNextPins) {
    struct Case {
        Vector3 startEuler;
        Vector3 pinnedEuler;
    };
    // The start local angles are added on top of the world angles.
    for (const Case c : {Case{{0, 0, 0}, {0, 40, 0}}, Case{{0, 30, 0}, {0, 100, 0}}}) {
        SceneObject* parent = SceneObject::Create("Carrier");
        parent->transform()->SetPosition({1, 0, 0});
        parent->transform()->SetRotation(Quaternion::Euler(0, 40, 0));
        SceneObject* object = SceneObject::CreateInactive("Smoke", parent->transform());
        object->transform()->SetLocalPosition({0, 0, 2});
        object->transform()->SetLocalEulerAngles(c.startEuler);
        auto* freeze = object->AddComponent<FreezeTransform>();
        // Handed out new during a frame, as the pool does: its steps begin the next frame, and
        // that first late step records.
        engine().Post([object] { object->SetActive(true); });
        Tick(2);
        const Vector3 recorded = object->transform()->position();
        ExpectNear(freeze->frozenPosition, recorded);
        // Guards the check above, which would also pass if both positions were still zero.
        EXPECT_NE(recorded, Vector3::zero());
        // The parent's move would carry the child along by 8; the late step has to put it back at
        // the recorded place.
        parent->transform()->SetPosition({9, 0, 0});
        Tick();
        ExpectNear(object->transform()->position(), recorded);
        // In the second case the parent's 40 and the local 30 make 70 in the world, and the start
        // angle added once more gives 100.
        ExpectSameRotation(object->transform()->rotation(), Quaternion::Euler(c.pinnedEuler));

        // Reused: back to the start local pose; the late step of the same frame records (the
        // time difference is 0), and from the next frame it is pinned there.
        object->SetActive(false);
        // The parent moves while the object is inactive, so the place recorded next differs from
        // the first, and an old frozen position would show.
        parent->transform()->SetPosition({-3, 0, 0});
        engine().Post([object] { object->SetActive(true); });
        Tick();
        ExpectNear(object->transform()->localPosition(), {0, 0, 2});
        const Vector3 again = object->transform()->position();
        parent->transform()->SetPosition({5, 5, 5});
        Tick();
        ExpectNear(object->transform()->position(), again);
        // Destroying the parent takes the child with it, so the next case starts without either.
        engine::DestroyImmediate(parent);
    }
}

class ParticleInfiniteTest : public BehaviourTest {};

TEST_F(ParticleInfiniteTest, ParticlesFreezeAfterTheDelayAndMoveAgainAtTheFirstSpeed) {
    SceneObject* object = Make();
    auto* emitter = object->AddComponent<engine::ParticleSystem>();
    // A speed other than 1, so that restoring the recorded speed can be told from setting a fixed
    // one.
    emitter->simulationSpeed = 1.5f;
    object->AddComponent<ParticleInfinite>();
    object->SetActive(true);
    // The delay is 3 s, twelve frames, and the second round shows that it starts afresh at each
    // enabling.
    for (int enabling = 0; enabling < 2; ++enabling) {
        Tick(11);  // 2.75 s
        EXPECT_FLOAT_EQ(emitter->simulationSpeed, 1.5f);
        Tick();  // 3 s
        EXPECT_EQ(emitter->simulationSpeed, 0);
        const int count = emitter->particleCount();
        Tick(8);
        EXPECT_EQ(emitter->particleCount(), count);  // they neither age nor leave
        emitter->simulationSpeed = 4;  // changed meanwhile: the first speed comes back
        Reuse(object);
        // Checked without a Tick in between: the speed is back as soon as the object is enabled
        // again.
        EXPECT_FLOAT_EQ(emitter->simulationSpeed, 1.5f);
    }
}

}  // namespace
}  // namespace behaviours_test
