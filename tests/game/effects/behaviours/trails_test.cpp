/*
 * Checks how trails lay, age, drift and clear their vertices, and how an emitter's particles get
 * such trails as child objects. The first fixture drives one TrailTurbulence beside a
 * LineRenderer, moving the object by hand between ticks and reading the vertex lists. The second
 * sets particles by hand on a silent emitter and follows the map from rotation key to trail. In
 * both, the make helper comes first, since it fills the pointers that the tests use, and fields
 * are changed before the tick that is to read them.
 */
#include <cmath>
#include <vector>

#include "behaviour_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/effects/behaviours/particle_trail_turbulence.h"
#include "game/effects/behaviours/shader_color_gradient.h"
#include "game/effects/behaviours/trail_turbulence.h"

namespace behaviours_test {
namespace {

using engine::LineRenderer;
using engine::Particle;
using engine::ParticleSystem;
using engine::ParticleSystemSimulationSpace;
using game::ParticleTrailTurbulence;
using game::TrailTurbulence;

// Frames of 0.1 s; with no amplitude and no gravity the vertices stay where they are laid.
class TrailTurbulenceTest : public BehaviourTest {
protected:
    TrailTurbulenceTest() : BehaviourTest(0.1f) {}
    // The line renderer is added before the behaviour, and the object becomes active last. Tests
    // may still set fields on the returned trail, as long as they do so before the first Tick.
    // Each call overwrites object and line, so a test that loops destroys the old object first.
    TrailTurbulence* MakeTrail() {
        object = Make("Trail");
        line = object->AddComponent<LineRenderer>();
        auto* trail = object->AddComponent<TrailTurbulence>();
        trail->Amplitude = 0;
        object->SetActive(true);
        return trail;
    }
    // Moves along x only, so a change in y or z must come from the behaviour itself.
    void MoveBy(float x) {
        const Vector3 p = object->transform()->position();
        object->transform()->SetPosition({p.x + x, p.y, p.z});
    }
    SceneObject* object = nullptr;
    LineRenderer* line = nullptr;
};

TEST_F(TrailTurbulenceTest, TheFirstVertexLiesAtTheObjectWithTheTrailTimeAsItsLifetime) {
    TrailTurbulence* trail = MakeTrail();
    object->transform()->SetPosition({1, 2, 3});
    Tick();
    ASSERT_EQ(trail->positions.size(), 1u);
    EXPECT_EQ(trail->positions[0], Vector3(1, 2, 3));
    // The first vertex does not get VertexLifeTime: its lifetime is the trail time after one frame
    // of 0.1 s.
    EXPECT_FLOAT_EQ(trail->lifetimes[0], 0.1f);
    EXPECT_EQ(line->positions(), trail->positions);
}

TEST_F(TrailTurbulenceTest, VerticesAreLaidOnceTheObjectIsTwoSpacingsAway) {
    struct Case {
        float move;
        std::size_t vertices;
    };
    // The longer move adds one vertex to the first, and the shorter one adds none, although it is
    // also longer than one spacing.
    for (const Case c : {Case{0.25f, 2}, Case{0.15f, 1}}) {
        TrailTurbulence* trail = MakeTrail();
        Tick();
        MoveBy(c.move);
        Tick();
        ASSERT_EQ(trail->positions.size(), c.vertices) << c.move;
        if (c.vertices == 2) {
            // n = 2: one vertex at half the way, its lifetime half-way from the newest vertex's
            // 0.1 s to the full second, then aged by this frame.
            ExpectNear(trail->positions[1], {0.125f, 0, 0});
            EXPECT_FLOAT_EQ(trail->lifetimes[1], 0.55f - 0.1f);
        }
        // Destroyed at once, so that the trail of this case does not run on through the frames of
        // the next one.
        engine::DestroyImmediate(object);
    }
}

TEST_F(TrailTurbulenceTest, AJumpOrAZeroSpacingLaysABoundedNumberOfVertices) {
    struct Case {
        float spacing;
        float jump;
    };
    // The first case would need ten million vertices at its spacing. The other three have no
    // usable spacing and fall back to 0.01, where a jump of 5 is 500 spacings, still enough to
    // reach the cap.
    for (const Case c : {Case{0.1f, 1e6f}, Case{0, 5}, Case{-1, 5}, Case{std::nanf(""), 5}}) {
        TrailTurbulence* trail = MakeTrail();
        trail->MinVertexDistance = c.spacing;
        // New vertices take lifetimes between the first vertex's 0.1 s and this value, and those
        // laid nearest the first get the least. A long lifetime keeps even these alive for the few
        // frames counted here.
        trail->VertexLifeTime = 100;
        Tick();
        MoveBy(c.jump);
        Tick();
        // The total includes the first vertex, so the jump itself adds one less than the cap, as n
        // = 2 adds one vertex in the test above.
        EXPECT_EQ(trail->positions.size(), std::size_t{TrailTurbulence::kMaxVerticesPerFrame})
            << c.spacing;
        // Spread evenly over the jump, the newest one spacing short of the object.
        const float share = c.jump / TrailTurbulence::kMaxVerticesPerFrame;
        // The tolerance grows with the jump, because a float near a million cannot hold small
        // fractions.
        EXPECT_NEAR(trail->positions.back().x, c.jump - share, c.jump * 1e-5f) << c.spacing;
        // Standing still, it catches up a capped number of vertices a frame.
        for (int frame = 0; frame < 3; ++frame) {
            const std::size_t before = trail->positions.size();
            Tick();
            // The subtraction is unsigned: if the trail lost vertices, the result would wrap to a
            // huge number and fail the check too.
            EXPECT_LT(trail->positions.size() - before,
                      std::size_t{TrailTurbulence::kMaxVerticesPerFrame});
        }
        engine::DestroyImmediate(object);
    }
    // The trail with zero spacing ran for five frames, yet this text is logged once and not once a
    // frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "TrailTurbulence on \"Trail\": MinVertexDistance 0 is not above 0; "
                        "using 0.01"),
              1u);
}

TEST_F(TrailTurbulenceTest, OnlyTheNewerVerticesAgeAndAnExpiredOneAnchorsTheTail) {
    engine().SetFrameStep(0.125f);  // exact in binary, so lifetimes reach 0 exactly
    TrailTurbulence* trail = MakeTrail();
    // With this value the second vertex starts half-way between 0.125 and 0.375, at 0.25, which is
    // exactly two frames of life.
    trail->VertexLifeTime = 0.375f;
    Tick();
    Tick(20);  // a single vertex never ages or goes
    ASSERT_EQ(trail->positions.size(), 1u);
    EXPECT_EQ(trail->lifetimes[0], 0.125f);
    MoveBy(0.2f);
    Tick();
    ASSERT_EQ(trail->positions.size(), 2u);
    EXPECT_EQ(trail->lifetimes[0], 0.125f);  // the oldest is never aged
    EXPECT_EQ(trail->lifetimes[1], 0.125f);  // laid at 0.25, aged once
    // The newest expires: the whole line clears at once, and the next frame starts anew at
    // the object.
    Tick();
    EXPECT_TRUE(trail->positions.empty());
    EXPECT_EQ(line->positionCount(), 0);
    Tick();
    ASSERT_EQ(trail->positions.size(), 1u);
    // The object has stood at x = 0.2 since the move, so the new line starts there and not at the
    // old first vertex.
    ExpectNear(trail->positions[0], {0.2f, 0, 0});
}

TEST_F(TrailTurbulenceTest, ATrailLifetimeStopsLayingButVerticesDriftUntilTheLineClears) {
    TrailTurbulence* trail = MakeTrail();
    // The time passes 0.5 in the sixth frame of 0.1 s and stops there, which gives the 0.6 checked
    // below.
    trail->TrailLifeTime = 0.5f;
    trail->Gravity = 1;
    std::size_t laid = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        // Each move is longer than the one that laid a vertex in the spacing test, so only the
        // trail lifetime can be what stops the laying.
        MoveBy(0.35f);
        Tick();
        // Keeps the count of the last frame that may still lay; frames seven and eight must not
        // exceed it.
        if (frame <= 6) laid = trail->positions.size();
    }
    EXPECT_FLOAT_EQ(trail->trailTime, 0.6f);  // no longer advances
    EXPECT_LE(trail->positions.size(), laid);
    // The newest vertex is watched for one frame. A positive Gravity raises y, here by 1 times 0.1
    // s.
    const float y = trail->positions.back().y;
    Tick();
    EXPECT_FLOAT_EQ(trail->positions.back().y, y + 0.1f);  // gravity alone, with no amplitude
    // Two more seconds outlast the vertices' lifetime of one second, so the line clears although
    // the trail time stands still.
    Tick(20);
    EXPECT_TRUE(trail->positions.empty());
}

TEST_F(TrailTurbulenceTest, NoiseMovesVerticesTheSameWayEveryRunAndReuseStartsEmpty) {
    std::vector<Vector3> runs[2];
    for (auto& run : runs) {
        TrailTurbulence* trail = MakeTrail();
        trail->Amplitude = 2;
        trail->VertexLifeTime = 10;
        object->transform()->SetPosition({0.3f, 0.6f, 0.9f});
        for (int frame = 0; frame < 10; ++frame) {
            MoveBy(0.3f);
            Tick();
        }
        // Copied before Reuse, which empties the component's own list.
        run = trail->positions;
        Reuse(object);
        EXPECT_TRUE(trail->positions.empty());
        EXPECT_EQ(trail->trailTime, 0);
        EXPECT_EQ(trail->noiseOffset, Vector3::zero());
        // Reuse resets the component's state at once but does not touch the renderer, which keeps
        // drawing the old vertices until the component's next step.
        EXPECT_EQ(line->positionCount(), static_cast<int>(run.size()));  // until the next frame
        Tick();
        EXPECT_EQ(line->positionCount(), 1);
        engine::DestroyImmediate(object);
    }
    // The runs use separate objects with the same start and moves, and the points are compared
    // exactly, so noise that depended on a random seed or on the clock would fail here.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_EQ(runs[0][i], runs[1][i]);
    // Off the straight line along x where they were laid.
    EXPECT_GT(std::abs(runs[0].front().y - 0.6f), 1e-3f);
}

// Particles that the emitter neither moves nor ages (simulation speed 0), set by hand.
class ParticleTrailTurbulenceTest : public BehaviourTest {
protected:
    // The emitter stands away from the origin so that local and world placement give different
    // results, and it emits nothing itself, so the particles are just those a test sets. The layer
    // is set so that a test can see it passed on to the trails.
    ParticleTrailTurbulence* MakeTrails(ParticleSystemSimulationSpace space) {
        object = Make("Emitter");
        object->transform()->SetPosition({10, 0, 0});
        object->SetLayer(7);
        emitter = object->AddComponent<ParticleSystem>();
        emitter->rateOverTime = 0;
        emitter->simulationSpeed = 0;
        emitter->simulationSpace = space;
        emitter->SetMaxParticles(8);
        auto* trails = object->AddComponent<ParticleTrailTurbulence>();
        trails->TrailMaterial = MakeMaterial("Smoke");
        trails->TrailMaterial->SetColor("_TintColor", Color::white());
        trails->MinVertexDistance = 0.5f;
        object->SetActive(true);
        return trails;
    }
    // Each pair is a position and a rotation; the rotation decides which trail the particle
    // belongs to. A call replaces the live particles, so passing a shorter list is how a test
    // makes particles disappear.
    void SetParticles(const std::vector<std::pair<Vector3, Vector3>>& positionAndRotation) {
        std::vector<Particle> particles;
        for (const auto& [position, rotation] : positionAndRotation) {
            Particle p;
            p.position = position;
            p.rotation3D = rotation;
            // A positive remaining lifetime makes the particle count as alive, and at simulation
            // speed 0 it stays so for the whole test.
            p.remainingLifetime = p.startLifetime = 5;
            particles.push_back(p);
        }
        emitter->SetParticles(particles, static_cast<int>(particles.size()));
    }
    SceneObject* object = nullptr;
    ParticleSystem* emitter = nullptr;
};

TEST_F(ParticleTrailTurbulenceTest, EachRotationGetsATrailChildSetUpFromTheFields) {
    ParticleTrailTurbulence* trails = MakeTrails(ParticleSystemSimulationSpace::Local);
    trails->IsShaderColor = true;
    trails->ShaderColorLifeTime = 2;
    trails->VertexLifeTime = 3;
    // The first and third particles have the same rotation and so share one trail: three
    // particles, two trails.
    SetParticles({{{1, 0, 0}, {0, 10, 0}}, {{2, 0, 0}, {0, 20, 0}}, {{3, 0, 0}, {0, 10, 0}}});
    Tick();
    ASSERT_EQ(trails->trails.size(), 2u);
    EXPECT_EQ(object->transform()->childCount(), 2);
    const int key = ParticleTrailTurbulence::RotationKey({0, 10, 0});
    // Negative zero equals zero but has other bits, so a key taken from the raw bits would give
    // one rotation two trails.
    EXPECT_EQ(key, ParticleTrailTurbulence::RotationKey({-0.0f, 10, 0}));
    LineRenderer* shared = trails->trails.at(key).get();
    ASSERT_TRUE(shared);
    SceneObject* trail = shared->gameObject();
    EXPECT_EQ(trail->name(), std::to_string(key));
    EXPECT_EQ(trail->parent(), object);
    EXPECT_EQ(trail->layer(), 7);
    // Local space: the later particle's position plus the emitter's.
    EXPECT_EQ(trail->transform()->position(), Vector3(13, 0, 0));
    EXPECT_TRUE(shared->useWorldSpace);
    auto* turbulence = trail->GetComponent<TrailTurbulence>();
    ASSERT_TRUE(turbulence);
    EXPECT_FLOAT_EQ(turbulence->VertexLifeTime, 3);
    EXPECT_FLOAT_EQ(turbulence->MinVertexDistance, 0.5f);
    auto* tint = trail->GetComponent<game::ShaderColorGradient>();
    ASSERT_TRUE(tint);
    // The test sets no property name on the trails; the expected one is the colour property that
    // MakeTrails puts on the material.
    EXPECT_EQ(tint->ShaderColorProperty, "_TintColor");
    EXPECT_FLOAT_EQ(tint->LifeTime, 2);
    EXPECT_FALSE(tint->IsLoop);
    // The child's own behaviours need this further frame: after it the tint holds its own instance
    // of the material and the line has its first vertex.
    Tick();
    EXPECT_EQ(tint->targetMaterial->name(), "Smoke (Instance)");
    EXPECT_EQ(shared->positionCount(), 1);
}

TEST_F(ParticleTrailTurbulenceTest, WorldSpaceParticlesPlaceTheirTrailsAsTheyAre) {
    ParticleTrailTurbulence* trails = MakeTrails(ParticleSystemSimulationSpace::World);
    SetParticles({{{1, 2, 3}, {5, 0, 0}}});
    Tick();
    ASSERT_EQ(trails->trails.size(), 1u);
    // The emitter is at x = 10, so adding its position would give 11 here.
    EXPECT_EQ(trails->trails.begin()->second->transform()->position(), Vector3(1, 2, 3));
}

TEST_F(ParticleTrailTurbulenceTest, LocalTrailsFollowTheEmitterAsItMovesAndTurns) {
    MakeTrails(ParticleSystemSimulationSpace::Local);
    SetParticles({{{1, 2, 3}, {5, 0, 0}}});
    engine::Transform* emitterPlace = object->transform();
    // Still, moved, still again, turned and scaled, and back: each frame's trail stands where
    // the current world matrix puts the particle.
    const struct {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    } places[] = {{{10, 0, 0}, {0, 0, 0}, {1, 1, 1}},  {{10, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                  {{4, -2, 7}, {0, 0, 0}, {1, 1, 1}},  {{4, -2, 7}, {0, 0, 0}, {1, 1, 1}},
                  {{4, -2, 7}, {0, 90, 0}, {2, 2, 2}}, {{10, 0, 0}, {0, 0, 0}, {1, 1, 1}}};
    for (const auto& place : places) {
        emitterPlace->SetPosition(place.position);
        emitterPlace->SetRotation(
            engine::Quaternion::Euler(place.euler.x, place.euler.y, place.euler.z));
        emitterPlace->SetLocalScale(place.scale);
        Tick();
        engine::Transform* trail = emitterPlace->GetChild(0);
        // The expected world place is the particle's position plus the emitter's, without the
        // emitter's turn or scale. At (4, -2, 7) that is (5, 0, 10). Under the turned and doubled
        // emitter the child's local position is therefore (1, 2, 3) turned back and halved.
        const Vector3 expected = emitterPlace->worldToLocalMatrix().MultiplyPoint3x4(
            Vector3(1, 2, 3) + emitterPlace->position());
        EXPECT_EQ(trail->localPosition(), expected) << place.position.x << " " << place.euler.y;
    }
}

TEST_F(ParticleTrailTurbulenceTest, TrailsOfGoneParticlesAndAllTrailsAtDisablingAreDestroyed) {
    ParticleTrailTurbulence* trails = MakeTrails(ParticleSystemSimulationSpace::Local);
    SetParticles({{{1, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {2, 0, 0}}, {{3, 0, 0}, {3, 0, 0}}});
    Tick();
    ASSERT_EQ(trails->trails.size(), 3u);
    // A trail destroyed elsewhere keeps its key, and its particle gets none, until clean-up.
    engine::DestroyImmediate(
        trails->trails.at(ParticleTrailTurbulence::RotationKey({2, 0, 0}))->gameObject());
    Tick();
    // The map still holds the key of the destroyed trail, while the emitter has only two children
    // left.
    EXPECT_EQ(trails->trails.size(), 3u);
    EXPECT_EQ(object->transform()->childCount(), 2);
    SetParticles({{{1, 0, 0}, {1, 0, 0}}});
    Tick(2);
    // The stale key of the destroyed trail has gone together with the third particle's, which is
    // why rotation (2, 0, 0) can get a new trail below.
    EXPECT_EQ(trails->trails.size(), 1u);
    EXPECT_EQ(object->transform()->childCount(), 1);
    SetParticles({{{1, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {2, 0, 0}}});
    Tick();
    EXPECT_EQ(trails->trails.size(), 2u);
    object->SetActive(false);
    // The map is empty as soon as the object is disabled; the child objects are counted only after
    // a frame has passed.
    EXPECT_TRUE(trails->trails.empty());
    Tick();
    EXPECT_EQ(object->transform()->childCount(), 0);
    object->SetActive(true);
    Tick();
    EXPECT_EQ(trails->trails.size(), 2u);  // rebuilt from the live particles
}

}  // namespace
}  // namespace behaviours_test
