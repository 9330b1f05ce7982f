/*
 * Runs the curve-driven behaviours and the two particle behaviours on a headless engine and
 * compares what they write into their target components. Objects are built inactive, given their
 * targets and fields, and then activated, because the animators look their targets up at creation.
 * With frames of 0.25 s a pass of one second takes four ticks, which is where the expected numbers
 * come from. The particle tests switch off emission and simulation, so that a change in a particle
 * can come only from the behaviour or from the test.
 */
#include <functional>

#include "behaviour_fixture.h"
#include "engine/audio/audio_source.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/wind_zone.h"
#include "game/effects/behaviours/curve_animators.h"
#include "game/effects/behaviours/particle_gravity_point.h"
#include "game/effects/behaviours/particle_light.h"

namespace behaviours_test {
namespace {

using engine::AnimationCurve;
using engine::Particle;
using engine::ParticleSystem;

class CurveAnimatorsTest : public BehaviourTest {};

TEST_F(CurveAnimatorsTest, AudioVolumeStartsAtTheCurveAndScalesByTheStartVolume) {
    SceneObject* object = Make();
    auto* source = object->AddComponent<engine::AudioSource>();
    // Keeps the source from starting by itself on activation; only its volume matters here.
    source->playOnAwake = false;
    // This volume, set before activation, becomes the factor for the curve, which runs from 0 to
    // 1.
    source->volume = 0.5f;
    auto* audio = object->AddComponent<game::AudioCurves>();
    object->SetActive(true);
    EXPECT_EQ(source->volume, 0);  // the curve at 0, without the factor
    Tick(2);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);  // half a pass: 0.5 × 0.5
    Tick(2);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FALSE(audio->isPlaying);
    Tick(2);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);  // the last value stays
}

TEST_F(CurveAnimatorsTest, ScaleGrowsFromNothingAtEveryEnablingAndSizesAProjector) {
    SceneObject* object = Make();
    // The size the curve scales by: halfway through the pass it gives 0.5 * 2 = 1, and 2 at the
    // end.
    object->transform()->SetLocalScale({2, 2, 2});
    auto* projector = object->AddComponent<engine::Projector>();
    object->AddComponent<game::ScaleCurves>();
    object->SetActive(true);
    for (int enabling = 0; enabling < 2; ++enabling) {
        EXPECT_EQ(object->transform()->localScale(), Vector3::zero());
        Tick(2);
        ExpectNear(object->transform()->localScale(), {1, 1, 1});
        Tick(2);
        ExpectNear(object->transform()->localScale(), {2, 2, 2});
        EXPECT_FLOAT_EQ(projector->orthographicSize, 1);
        // The object goes off and on again, so the second round must start from zero and reach the
        // same full size.
        Reuse(object);
    }
}

// The members that write one number: created, then one frame, then to the end and past it.
TEST_F(CurveAnimatorsTest, ForceLightAndWindWriteTheCurveThenTheCurveTimesTheFactor) {
    struct Member {
        const char* name;
        // Adds the target and then its animator to the object, and returns a reader for the number
        // that the animator writes. The reader holds the target pointer by value, so it may be
        // called until the object is destroyed.
        std::function<std::function<float()>(SceneObject*)> build;
    };
    // Starts at 0.5 rather than 0, so that a first value written without the factor (0.5) can be
    // told from one with it (1.5).
    const AnimationCurve curve = AnimationCurve::Linear(0, 0.5f, 1, 1);
    const Member members[] = {
        {"ForceCurves",
         [&](SceneObject* o) {
             auto* point = o->AddComponent<game::ParticleGravityPoint>();
             auto* a = o->AddComponent<game::ForceCurves>();
             a->ForceCurve = curve;
             a->GraphIntensityMultiplier = 3;
             return std::function<float()>([point] { return point->Force; });
         }},
        {"LightCurves",
         [&](SceneObject* o) {
             auto* light = o->AddComponent<engine::Light>();
             auto* a = o->AddComponent<game::LightCurves>();
             a->LightCurve = curve;
             a->GraphIntensityMultiplier = 3;
             return std::function<float()>([light] { return light->intensity; });
         }},
        {"WindCurves",
         [&](SceneObject* o) {
             auto* wind = o->AddComponent<engine::WindZone>();
             auto* a = o->AddComponent<game::WindCurves>();
             a->WindCurve = curve;
             a->GraphIntensityMultiplier = 3;
             // The only one of the three that loops, which the last check of the loop below relies
             // on.
             a->IsLoop = true;
             return std::function<float()>([wind] { return wind->windMain; });
         }},
    };
    for (const Member& m : members) {
        SCOPED_TRACE(m.name);
        SceneObject* object = Make();
        auto read = m.build(object);
        object->SetActive(true);
        // Activation alone has written the start of the curve, still without the multiplier.
        EXPECT_FLOAT_EQ(read(), 0.5f);
        Tick();
        // A quarter of the way the curve is at 0.5 + 0.25 * 0.5 = 0.625, and from the first frame
        // on it is multiplied by 3.
        EXPECT_FLOAT_EQ(read(), 0.625f * 3);
        Tick(3);
        EXPECT_FLOAT_EQ(read(), 3);
        Tick();  // only the looping wind starts again
        // The fifth frame is 0.25 s into the second pass for the wind, which gives 1.875 again,
        // while the other two hold their final 3.
        EXPECT_FLOAT_EQ(read(), std::string(m.name) == "WindCurves" ? 0.625f * 3 : 3);
        engine::DestroyImmediate(object);
    }
}

TEST_F(CurveAnimatorsTest, WithoutItsTargetAnAnimatorDoesNothing) {
    SceneObject* object = Make();
    auto* light = object->AddComponent<game::LightCurves>();
    auto* audio = object->AddComponent<game::AudioCurves>();
    auto* force = object->AddComponent<game::ForceCurves>();
    auto* wind = object->AddComponent<game::WindCurves>();
    object->SetActive(true);
    EXPECT_FALSE(light->targetLight);
    EXPECT_FALSE(audio->audioSource);
    EXPECT_FALSE(force->gravityPoint);
    EXPECT_FALSE(wind->targetWind);
    // The targets are looked for once, at creation: ones that come later keep their values.
    auto* lamp = object->AddComponent<engine::Light>();
    lamp->intensity = 7;
    auto* source = object->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->volume = 0.3f;
    auto* point = object->AddComponent<game::ParticleGravityPoint>();
    point->Force = 4;
    auto* zone = object->AddComponent<engine::WindZone>();
    zone->windMain = 2;
    Tick(2);
    // Half a second in, all four passes are still running even though none has a target to write
    // to.
    EXPECT_TRUE(light->canUpdate && audio->isPlaying && force->isPlaying && wind->isPlaying);
    // Six frames make 1.5 s in all, past the end of the one-second passes.
    Tick(4);
    EXPECT_EQ(lamp->intensity, 7);
    EXPECT_EQ(source->volume, 0.3f);
    EXPECT_EQ(point->Force, 4);
    EXPECT_EQ(zone->windMain, 2);
    // The passes still run their time out.
    EXPECT_FALSE(light->canUpdate || audio->isPlaying || force->isPlaying || wind->isPlaying);
}

// Particles that the emitter itself neither moves nor ages.
class ParticleGravityPointTest : public BehaviourTest {
protected:
    // Creates the target and an emitter that is activated only after Target and Force are set. The
    // simulation space decides whether particle positions are read as world or as local ones. Each
    // call replaces the three pointers of the fixture, so a test that calls it repeatedly destroys
    // the earlier pair first.
    game::ParticleGravityPoint* MakePoint(engine::ParticleSystemSimulationSpace space) {
        target = SceneObject::Create("Target");
        object = Make("Emitter");
        emitter = object->AddComponent<ParticleSystem>();
        emitter->rateOverTime = 0;
        // Time stands still inside the emitter, so a placed particle keeps its position and age
        // while the behaviour changes its velocity.
        emitter->simulationSpeed = 0;
        emitter->simulationSpace = space;
        auto* point = object->AddComponent<game::ParticleGravityPoint>();
        point->Target = target;
        point->Force = 2;
        object->SetActive(true);
        return point;
    }
    // Makes the given particle the emitter's only one. The lifetime must be above zero for it to
    // count as alive.
    void Place(Vector3 position, Vector3 velocity) {
        Particle p;
        p.position = position;
        p.velocity = velocity;
        p.remainingLifetime = p.startLifetime = 5;
        emitter->SetParticles(std::span<const Particle>(&p, 1), 1);
    }
    // Reads back a single particle, which is enough because Place puts in just one.
    Particle Read() {
        Particle p;
        emitter->GetParticles(std::span<Particle>(&p, 1));
        return p;
    }
    SceneObject* target = nullptr;
    SceneObject* object = nullptr;
    ParticleSystem* emitter = nullptr;
};

TEST_F(ParticleGravityPointTest, ParticlesGainSpeedTowardsTheTargetOrStopNearIt) {
    // The gain is Force times the frame time, 2 * 0.25 = 0.5, along the direction to the target
    // and regardless of the distance. With a stop distance of 2 the particle at 1.5 is inside it
    // and loses its whole velocity, the sideways part included.
    struct Case {
        float stopDistance;
        Vector3 velocity;  // after one 0.25 s frame
    };
    // A particle 1.5 units from the target, moving at (0, 1, 0).
    const Case cases[] = {{0, {0.5f, 1, 0}}, {0.001f, {0.5f, 1, 0}}, {2, {0, 0, 0}}};
    for (const Case& c : cases) {
        game::ParticleGravityPoint* point = MakePoint(engine::ParticleSystemSimulationSpace::World);
        point->StopDistance = c.stopDistance;
        target->transform()->SetPosition({1.5f, 0, 0});
        Place({0, 0, 0}, {0, 1, 0});
        Tick();
        ExpectNear(Read().velocity, c.velocity);
        engine::DestroyImmediate(object);
        engine::DestroyImmediate(target);
    }
}

TEST_F(ParticleGravityPointTest, LocalSpaceReadsTheTargetThroughTheObjectsWholePlacement) {
    game::ParticleGravityPoint* point = MakePoint(engine::ParticleSystemSimulationSpace::Local);
    object->transform()->SetPosition({10, 0, 0});
    object->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    object->transform()->SetLocalScale({2, 2, 2});
    // The target is 4 units along world -z, which the 90 degree turn makes the object's own +x,
    // and the scale of 2 halves it to 2.
    target->transform()->SetPosition({10, 0, -4});  // local (2, 0, 0)
    Place({0, 0, 0}, {0, 0, 0});
    Tick();
    // The pull is along local +x, not along the world direction (0, 0, -1).
    ExpectNear(Read().velocity, {0.5f, 0, 0});
    // The velocity gained so far must remain: losing the target ends the pull without stopping the
    // particle.
    point->Target = nullptr;
    Tick();
    ExpectNear(Read().velocity, {0.5f, 0, 0});  // no target: nothing
}

class ParticleLightTest : public BehaviourTest {};

TEST_F(ParticleLightTest, TwentyLightsAtMostFollowTheLiveParticles) {
    SceneObject* object = Make("Sparks");
    object->transform()->SetPosition({50, 0, 0});
    auto* emitter = object->AddComponent<ParticleSystem>();
    emitter->rateOverTime = 0;
    emitter->simulationSpeed = 0;
    // More than the behaviour allows, so the 20 read back below shows that it lowers the limit
    // itself.
    emitter->SetMaxParticles(50);
    auto* lights = object->AddComponent<game::ParticleLight>();
    lights->LightIntencityMultiplayer = 2;
    lights->Shadows = engine::LightShadows::Soft;
    object->SetActive(true);
    Tick();
    EXPECT_EQ(emitter->maxParticles(), 20);
    ASSERT_EQ(lights->lights.size(), 20u);
    EXPECT_EQ(object->transform()->childCount(), 20);
    // No particle exists yet, so the lights are there but dark.
    EXPECT_EQ(lights->lights[0]->intensity, 0);
    EXPECT_EQ(lights->lights[0]->shadows, engine::LightShadows::Soft);

    std::vector<Particle> particles(7);
    for (int i = 0; i < 7; ++i) {
        // The x position equals the index, which makes it possible to check that light 6 belongs
        // to particle 6.
        particles[i].position = {static_cast<float>(i), 1, 0};
        particles[i].startColor = {255, 0, 0, 128};
        particles[i].startSize = 3;
        particles[i].remainingLifetime = particles[i].startLifetime = 5;
    }
    emitter->SetParticles(particles, 7);
    Tick();
    // Lights beyond the number of live particles are switched off, not destroyed, so all 20 remain
    // in the list.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(lights->lights[i]->gameObject()->activeSelf(), i < 7) << i;
    engine::Light* light = lights->lights[6].get();
    // At the particle's stored position: the emitting object's is not added.
    EXPECT_EQ(light->transform()->position(), Vector3(6, 1, 0));
    // The colour's alpha times the multiplier: 128 / 255 * 2, about 1.004. The range below is the
    // particle's size.
    EXPECT_FLOAT_EQ(light->intensity, 128.0f / 255.0f * 2);
    EXPECT_FLOAT_EQ(light->range, 3);
    EXPECT_EQ(light->color, Color(1, 0, 0, 128.0f / 255.0f));
    // The lights stay on their particles as the object moves and turns under them.
    object->transform()->SetPosition({-20, 4, 9});
    Tick();
    // The lights are children of the object and would be carried along with it, so their positions
    // have to be set anew each frame.
    ExpectNear(light->transform()->position(), {6, 1, 0});
    object->transform()->SetEulerAngles({0, 90, 0});
    Tick();
    ExpectNear(light->transform()->position(), {6, 1, 0});
}

}  // namespace
}  // namespace behaviours_test
