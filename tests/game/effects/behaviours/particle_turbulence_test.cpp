/*
 * Drives ParticleTurbulence frame by frame over an emitter whose own simulation stands still, so a
 * change in a particle comes from the behaviour alone. The fixture's frame step is 0.25 s, and the
 * behaviour cycles through three phases: two that each work on half of the particles and one that
 * rests. The cases compare snapshots taken by Read before and after ticks with values worked out
 * from the same noise function. The last test leaves the engine objects aside and compares the
 * batch form of the noise field with single lookups.
 */
#include <bit>
#include <cstdint>
#include <vector>

#include "behaviour_fixture.h"
#include "engine/math/mathf.h"
#include "engine/render/particle_system.h"
#include "game/effects/behaviours/particle_turbulence.h"
#include "game/effects/behaviours/turbulence_noise.h"

namespace behaviours_test {
namespace {

using engine::Particle;
using engine::ParticleSystem;
using game::Impact;
using game::ParticleTurbulence;

// Particles that the emitter itself neither moves nor ages (simulation speed 0).
class ParticleTurbulenceTest : public BehaviourTest {
protected:
    // Sets the emitter's maximum before activation, because the behaviour sizes its buffer from it
    // at the start, and adds the particles afterwards. Particles get distinct positions and a
    // lifetime of 10. The count should not exceed the maximum of 16.
    ParticleTurbulence* MakeTurbulence(int particles, Vector3 velocity = {}) {
        object = Make("Swirl");
        object->transform()->SetPosition({0.1f, 0.2f, 0.3f});
        emitter = object->AddComponent<ParticleSystem>();
        emitter->rateOverTime = 0;
        emitter->simulationSpeed = 0;
        emitter->SetMaxParticles(16);
        auto* turbulence = object->AddComponent<ParticleTurbulence>();
        object->SetActive(true);
        std::vector<Particle> set(static_cast<std::size_t>(particles));
        for (int i = 0; i < particles; ++i) {
            set[i].position = {0.37f * i + 0.21f, 0.53f * i + 0.66f, 0.29f * i + 0.44f};
            set[i].velocity = velocity;
            set[i].remainingLifetime = set[i].startLifetime = 10;
        }
        emitter->SetParticles(set, particles);
        return turbulence;
    }
    std::vector<Particle> Read() {
        std::vector<Particle> out(static_cast<std::size_t>(emitter->particleCount()));
        emitter->GetParticles(out);
        return out;
    }
    SceneObject* object = nullptr;
    ParticleSystem* emitter = nullptr;
};

TEST_F(ParticleTurbulenceTest, TwoWorkingFramesOutOfThreeSplitTheParticlesInHalves) {
    MakeTurbulence(5);
    // With 5 particles each half has ⌈5/2⌉ = 3, and the second starts at index 5 / 2 = 2, so
    // particle 2 belongs to both. The third frame rests and the fourth is phase 0 again.
    const std::vector<bool> expected[] = {
        {true, true, true, false, false},  // phase 0: 0 to 2
        {false, false, true, true, true},  // phase 1: 2 to 4
        {false, false, false, false, false},
        {true, true, true, false, false},
    };
    for (const auto& moved : expected) {
        const auto before = Read();
        Tick();
        const auto after = Read();
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(before[i].position != after[i].position, moved[i]) << i;
    }
}

TEST_F(ParticleTurbulenceTest, ASurplusBeyondTheBufferSizedAtTheStartGoesWhenWorkedOn) {
    // The buffer takes the emitter's maximum when the behaviour starts (16 here); a later
    // surplus goes when a working frame writes the buffer back, and the rest move as ever.
    MakeTurbulence(5);
    // Uses up phase 0, so the next tick works on the second half.
    Tick();
    // The emitter has to accept all 20 particles for a surplus over the 16-slot buffer to arise.
    emitter->SetMaxParticles(30);
    std::vector<Particle> set(20);
    for (int i = 0; i < 20; ++i) {
        set[i].position = {0.5f * i, 1, 2};
        set[i].remainingLifetime = set[i].startLifetime = 10;
    }
    emitter->SetParticles(set, 20);
    Tick();  // phase 1: the second half of the 16
    ASSERT_EQ(emitter->particleCount(), 16);
    const auto after = Read();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(after[i].position != set[i].position, i >= 8) << i;
}

TEST_F(ParticleTurbulenceTest, PositionModeMovesByTheNoiseAloneWithTheGatheredTime) {
    ParticleTurbulence* turbulence = MakeTurbulence(1, {1, 0, 0});
    turbulence->Amplitude = 2;
    const Vector3 start = Read()[0].position;
    Tick();
    // The field has drifted by one frame before the lookup.
    const Vector3 drift = turbulence->OffsetSpeed * 0.25f;
    // The expected step is the field at the starting position with amplitude 2, times the 0.25 s
    // gathered since the last work.
    const Vector3 step = game::TurbulenceAt(start, {1, 1, 1}, drift, 2) * 0.25f;
    ExpectNear(Read()[0].position, start + step);
    // The velocity of (1, 0, 0) is neither changed nor added to the movement in this mode.
    EXPECT_EQ(Read()[0].velocity, Vector3(1, 0, 0));
    EXPECT_EQ(turbulence->stepTime, 0);
    Tick(2);  // phase 1 works on the same particle (⌈1/2⌉ = 1), phase 2 rests
    // The resting frame still counts its time: 0.25 s waits here for the next working frame, so no
    // movement is lost.
    EXPECT_FLOAT_EQ(turbulence->stepTime, 0.25f);
    Tick();  // phase 0 takes up the frame without work
    EXPECT_EQ(turbulence->stepTime, 0);
}

TEST_F(ParticleTurbulenceTest, RelativeModeScalesByTheSpeedAndBlendsTheVelocity) {
    ParticleTurbulence* turbulence = MakeTurbulence(1, {0, 0, 2});
    turbulence->MoveMethod = game::MoveMethodType::RelativePosition;
    turbulence->UseGlobalOffset = true;
    turbulence->GlobalForce = {0, -4, 0};
    const Vector3 start = Read()[0].position;
    Tick();
    const Vector3 t =
        game::TurbulenceAt(start, {1, 1, 1}, turbulence->OffsetSpeed * 0.25f, 1) * 0.25f;
    // The particle's speed is 2, so the noise step t is doubled.
    ExpectNear(Read()[0].position, start + t * 2);
    // The velocity keeps 85 % of itself and takes 15 % of the direction of the step. The global
    // force then adds -4 × 0.25 = -1 on y.
    ExpectNear(Read()[0].velocity,
               Vector3(0, 0, 2) * 0.85f + t.normalized() * 0.15f + Vector3(0, -1, 0));
}

TEST_F(ParticleTurbulenceTest, AirResistanceAndAgeStrengthFollowTheirCurves) {
    ParticleTurbulence* turbulence = MakeTurbulence(1, {0, 0, 2});
    turbulence->EnvSetup = game::EnvSetupType::Air_Turbulence;
    turbulence->AirResistance = engine::AnimationCurve::Constant(0, 1, 1);
    turbulence->AirStrenght = 2;  // k = 1 × 2 × 0.25 = 0.5
    // Constant takes start time, end time and value, so this curve is 0 at each age and cancels
    // the noise, leaving the air resistance to act alone.
    turbulence->TurbulenceStrengthByTime = engine::AnimationCurve::Constant(0, 1, 0);
    const Vector3 start = Read()[0].position;
    Tick();
    EXPECT_EQ(Read()[0].velocity, Vector3(0, 0, 1));
    EXPECT_EQ(Read()[0].position, start);  // no strength at this age
    // Here k = 1 × 8 × 0.25 = 2. Without a limit the factor 1 - k would be -1 and turn the
    // particle round instead of stopping it.
    turbulence->AirStrenght = 8;           // k ≥ 1 stops the particle
    Tick();
    EXPECT_EQ(Read()[0].velocity, Vector3::zero());
}

TEST_F(ParticleTurbulenceTest, ADelayHoldsEverythingBackAfterEachEnablingAndImpactsReplayPerLoop) {
    ParticleTurbulence* turbulence = MakeTurbulence(1);
    turbulence->TimeDelay = 1;
    turbulence->Duration = 2;
    turbulence->Looping = true;
    turbulence->Impacts = {Impact{0.5f, 1, {0, 0, 0}, 1}};
    for (int enabling = 0; enabling < 2; ++enabling) {
        const Vector3 start = Read()[0].position;
        const int phase = turbulence->phase;
        // Stays below the delay of 1 s. The phase is compared too, because held frames must not
        // advance the cycle.
        Tick(3);  // 0.75 s
        EXPECT_EQ(Read()[0].position, start);
        EXPECT_EQ(turbulence->phase, phase);
        float speed = 0;
        int impacts = 0;
        // 24 frames of 0.25 s are 6 s, the length of three loops of 2 s.
        for (int frame = 0; frame < 24; ++frame) {
            Tick();
            const float now = Read()[0].velocity.magnitude();
            // An impact of this strength adds about 1 to the speed within a frame, so a rise of
            // more than 0.5 marks one.
            if (now > speed + 0.5f) ++impacts;
            speed = now;
        }
        EXPECT_EQ(impacts, 3) << enabling;  // one in each 2-second loop
        Reuse(object);
        EXPECT_EQ(turbulence->CurrentTime, 0);
        EXPECT_EQ(turbulence->impactIndex, 0);
    }
}

TEST_F(ParticleTurbulenceTest, ImpactsDueTogetherFireInSuccessiveWorkingFramesAwayFromTheObject) {
    ParticleTurbulence* turbulence = MakeTurbulence(1);
    // Without noise the particle keeps its place, so the direction worked out below holds for all
    // the ticks.
    turbulence->Amplitude = 0;
    // All three are due at time 0, yet a working frame fires one at a time: the first in phase 0,
    // the second in phase 1, the third after the rest.
    turbulence->Impacts = {Impact{0, 1, {0, 0, 0}, 1}, Impact{0, 1, {0, 0, 0}, 1},
                           Impact{0, 5, {0, -1, 0}, 0}};  // points away from this particle
    const Vector3 away = (Read()[0].position - object->transform()->position()).normalized();
    Tick();
    ExpectNear(Read()[0].velocity, away);
    Tick();
    ExpectNear(Read()[0].velocity, away * 2);
    Tick(2);  // the frame without work, then the third impact, which the direction refuses
    ExpectNear(Read()[0].velocity, away * 2);
    // A refused impact is used up like the others. Otherwise it would be tried again in each
    // working frame and block those after it.
    EXPECT_EQ(turbulence->impactIndex, 3);
}

TEST(TurbulenceFieldTest, ManyPointsAtOnceGiveTheFieldOfEachPointToTheBit) {
    // Longer than one pass of the field, so every point is also in a later pass or among the
    // last few.
    std::vector<Vector3> points;
    for (int i = 0; i < 150; ++i) {
        const float s = static_cast<float>(i);
        points.push_back({s * 0.731f - 40.0f, 13.0f - s * 0.377f, s * s * 0.01f - 9.5f});
    }
    points.push_back({0, 0, 0});
    // Negative zero, a very large coordinate, a tiny one and one just below a whole number are
    // inputs where two ways of computing could round apart.
    points.push_back({-0.0f, 3e6f, -2.5f});
    points.push_back({1e-30f, -1.0f, 255.999f});
    const Vector3 frequency{1.5f, 0.25f, 3.0f}, offset{0.4f, -7.0f, 12.5f};
    const float amplitude = 1.75f;
    auto bits = [](Vector3 v) {
        return std::array{std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                          std::bit_cast<std::uint32_t>(v.z)};
    };
    // Runs with 150, 151, 152 and 153 points, so that the number left over after the full passes
    // varies.
    for (std::size_t count = points.size() - 3; count <= points.size(); ++count) {
        // One element more than there are points, filled with 9s, shows any write past the end.
        std::vector<Vector3> field(count + 1, Vector3(9, 9, 9));
        game::TurbulenceAt(std::span(points).first(count), frequency, offset, amplitude, field);
        for (std::size_t i = 0; i < count; ++i) {
            // The field read sample by sample.
            const Vector3 p = points[i];
            // The small addend keeps a frequency of zero from dividing by zero. It has to be
            // repeated here exactly, since it can change the last bits of the result.
            const float x = p.x / (frequency.x + 0.0000001f) - offset.x;
            const float y = p.y / (frequency.y + 0.0000001f) - offset.y;
            const float z = p.z / (frequency.z + 0.0000001f) - offset.z;
            const Vector3 alone = Vector3(2 * engine::Mathf::PerlinNoise(z, y) - 1,
                                          2 * engine::Mathf::PerlinNoise(x, z) - 1,
                                          2 * engine::Mathf::PerlinNoise(y, x) - 1) *
                                  amplitude;
            // Comparing bit patterns also tells 0 from -0, which an ordinary float comparison
            // takes as equal.
            ASSERT_EQ(bits(field[i]), bits(alone)) << "point " << i << " of " << count;
            ASSERT_EQ(bits(game::TurbulenceAt(p, frequency, offset, amplitude)), bits(alone));
        }
        EXPECT_EQ(field[count], Vector3(9, 9, 9)) << "written past the points";
    }
}

}  // namespace
}  // namespace behaviours_test
