/*
 * Checks the life of particles and trail points: emission at a rate, ageing, dropping the spent
 * ones and keeping the rest in order. Many tests set the frame step to a quarter of a second,
 * which floats hold exactly, so counts and remaining lifetimes can be foretold and compared
 * without a tolerance. Two tests run the fast way of dropping spent items beside a simpler one and
 * demand the same result after every frame. That matters because spent items may stay at the front
 * of the storage for a while, and a reader must not see them.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "engine/render/live_run.h"
#include "engine/render/trail_renderer.h"
#include "engine/scene/time.h"
#include "render_fixture.h"
#include "support/math_expect.h"

namespace render_test {
namespace {

using engine::Particle;
using engine::ParticleSystem;
using engine::SceneObject;
using engine::Vector3;

class ParticleSystemTest : public RenderTest {
protected:
    ParticleSystem* MakeEmitter(float rate, int max) {
        // Created inactive, so that the rate, maximum, lifetime and speed are in place before the
        // system first runs. Activating it comes last for that reason.
        SceneObject* object = SceneObject::CreateInactive("Emitter");
        // Away from the world's origin, so that particle positions in local space can be told from
        // world ones.
        object->transform()->SetPosition({5, 0, 0});
        auto* system = object->AddComponent<ParticleSystem>();
        system->rateOverTime = rate;
        system->SetMaxParticles(max);
        system->startLifetime = 1;
        system->startSpeed = 2;
        object->SetActive(true);
        return system;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsMaximumAndAgesParticlesOut) {
    engine().SetFrameStep(0.25f);
    // 8 a second over a quarter second is 2 a frame: 2, then 4, then 6 cut to the maximum of 5.
    ParticleSystem* system = MakeEmitter(8, 5);
    Tick();
    EXPECT_EQ(system->particleCount(), 2);
    Tick();
    EXPECT_EQ(system->particleCount(), 4);
    Tick();
    EXPECT_EQ(system->particleCount(), 5);  // capped
    // Stopping ends the emission but leaves the living alone; the youngest need up to four more
    // frames to use up their one second.
    system->Stop();
    Tick(4);
    EXPECT_EQ(system->particleCount(), 0);  // lived out their second
}

TEST_F(ParticleSystemTest, ParticlesAreReadAndWrittenBackAndStandStillAtSpeedZero) {
    // A rate of 0 leaves Emit as the one source of particles, so the count is known.
    ParticleSystem* system = MakeEmitter(0, 3);
    system->Emit(2);
    std::vector<Particle> buffer(3);
    ASSERT_EQ(system->GetParticles(buffer), 2);
    EXPECT_NEAR(buffer[0].velocity.magnitude(), 2, 1e-5f);
    EXPECT_EQ(buffer[0].position, Vector3::zero());  // local space: the object's origin
    buffer[0].position = {1, 2, 3};
    buffer[0].velocity = {1, 0, 0};
    // Only two entries were filled by the read; the third is made here, and writing back three
    // raises the system's count from 2 to 3.
    buffer[2] = buffer[0];
    system->SetParticles(buffer, 3);
    EXPECT_EQ(system->particleCount(), 3);

    // At speed 0 frames pass but no simulated time does: neither the position nor the remaining
    // lifetime may change.
    system->simulationSpeed = 0;
    Tick(5);
    ASSERT_EQ(system->GetParticles(buffer), 3);
    EXPECT_EQ(buffer[0].position, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 1);

    system->simulationSpeed = 1;
    Tick();
    system->GetParticles(buffer);
    // One frame at a velocity of 1 adds 0.04, the length of the fixture's usual step in seconds.
    engine::testing::ExpectNear(buffer[0].position, {1.04f, 2, 3});

    // Lowering the maximum drops the newest.
    system->SetMaxParticles(1);
    EXPECT_EQ(system->particleCount(), 1);
}

TEST_F(ParticleSystemTest, SpentParticlesAnywhereDropOutAndTheRestKeepTheirOrder) {
    engine().SetFrameStep(0.25f);
    ParticleSystem* system = MakeEmitter(0, 6);
    // After a step of 0.25 the entries 1, 3 and 5 are spent. Entry 1 ends at exactly 0, which
    // counts as spent. Entries 0, 2 and 4 keep 0.75, 0.25 and 1.75, so the gaps lie between
    // survivors and not just at the front.
    const float lifetimes[] = {1, 0.25f, 0.5f, 0.1f, 2, 0.2f};
    std::vector<Particle> set(6);
    for (int i = 0; i < 6; ++i) {
        set[i].position = {static_cast<float>(i), 0, 0};
        set[i].velocity = {0, 4, 0};
        set[i].remainingLifetime = lifetimes[i];
    }
    system->SetParticles(set, 6);
    Tick();
    std::vector<Particle> left(6);
    ASSERT_EQ(system->GetParticles(left), 3);
    const float xs[] = {0, 2, 4};
    const float remaining[] = {0.75f, 0.25f, 1.75f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(left[i].position, Vector3(xs[i], 1, 0)) << i;
        EXPECT_EQ(left[i].remainingLifetime, remaining[i]) << i;
    }
}

TEST_F(ParticleSystemTest, ParticlesSpentAtTheFrontAreGoneAsIfTheRestHadMovedDown) {
    // The twin starts every frame from particles written back, so it holds no spent ones at the
    // front; both must give the same particles to the bit through emission, deaths at the front
    // and further in (lifetimes changed on the way), a lowered maximum and all dying at once.
    engine().SetFrameStep(0.25f);
    ParticleSystem* system = MakeEmitter(8, 40);
    ParticleSystem* twin = MakeEmitter(8, 40);
    const float lifetimes[] = {1, 3, 0.5f, 2, 0.25f, 1.5f};
    std::vector<Particle> out(40), twins(40);
    for (int frame = 0; frame < 60; ++frame) {
        SCOPED_TRACE(frame);
        if (frame % 5 == 0) {
            // Every five frames the next lifetime applies, and 60 frames go through the six of
            // them twice. Short lives after long ones make later particles die before earlier
            // ones.
            system->startLifetime = twin->startLifetime = lifetimes[frame / 5 % 6];
        }
        if (frame == 31) {
            system->SetMaxParticles(3);
            twin->SetMaxParticles(3);
        }
        if (frame == 33) {
            system->SetMaxParticles(40);
            twin->SetMaxParticles(40);
        }
        // The longest lives still running began by frame 39 and last 3 seconds, 12 frames. Both
        // systems are thus empty before they play again at frame 52, which covers a restart from
        // nothing.
        if (frame == 45) system->Stop(), twin->Stop();
        if (frame == 52) system->Play(), twin->Play();
        Tick();
        const int n = system->GetParticles(out);
        ASSERT_EQ(n, system->particleCount());
        ASSERT_EQ(twin->GetParticles(twins), n);
        // The span looks straight into the system's storage, so it must start at the first living
        // particle and leave out the spent ones before it.
        const std::span<Particle> live = system->liveParticles();
        ASSERT_EQ(live.size(), static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Compares bytes, so even 0 and -0, which are equal as floats, would count as a
            // difference.
            ASSERT_EQ(std::memcmp(&out[i], &twins[i], sizeof(Particle)), 0) << "particle " << i;
            ASSERT_EQ(std::memcmp(&out[i], &live[i], sizeof(Particle)), 0) << "particle " << i;
        }
        // Has to follow the comparison: it replaces the twin's storage with the living particles
        // alone, ready for the next frame.
        twin->SetParticles(twins, n);
    }
}

TEST_F(ParticleSystemTest, EmittedParticlesTakeTheStartColourOfTheirEmission) {
    ParticleSystem* system = MakeEmitter(0, 64);
    // Colours told again, and colours a last bit apart that convert apart (127.5 rounds up).
    const engine::Color colours[] = {{1, 1, 1, 1},        {0.5f, 0.25f, 0, 1},
                                     {0.5f, 0.25f, 0, 1}, {0.49999997f, 0.25f, 0, 1},
                                     {0.5f, 0.25f, 0, 1}, {-0.0f, 2, 0.1f, 0.3f},
                                     {0, 2, 0.1f, 0.3f},  {1, 1, 1, 1}};
    std::vector<engine::Color32> expected;
    for (const engine::Color& colour : colours) {
        // Changed between emissions, while earlier particles are alive; those must keep the colour
        // they were born with. The list includes -0.0 followed by 0, which compare equal, and
        // neighbours near one half that must become 128 and 127.
        system->startColor = colour;
        system->Emit(2);
        // Emitting none must add no particle and leave the next colour change unharmed.
        system->Emit(0);
        expected.insert(expected.end(), 2, engine::Color32(colour));
    }
    std::vector<Particle> out(64);
    ASSERT_EQ(system->GetParticles(out), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(out[i].startColor, expected[i]) << i;
}

TEST_F(ParticleSystemTest, TheSameSeedEmitsTheSameParticles) {
    ParticleSystem* a = MakeEmitter(0, 4);
    ParticleSystem* b = MakeEmitter(0, 4);
    // Neither seed is touched, so both systems draw the same random directions, while within one
    // system the draws move on and differ from particle to particle.
    a->Emit(4);
    b->Emit(4);
    std::vector<Particle> pa(4), pb(4);
    a->GetParticles(pa);
    b->GetParticles(pb);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pa[i].velocity, pb[i].velocity);
    EXPECT_NE(pa[0].velocity, pa[1].velocity);
}

TEST_F(ParticleSystemTest, ColourAndSizeFollowTheParticlesAge) {
    ParticleSystem* system = MakeEmitter(0, 1);
    system->colorOverLifetimeEnabled = true;
    // The alpha keys are value first, then time: 1 at birth and 0 at death.
    system->colorOverLifetime.SetKeys({{engine::Color::white(), 0}}, {{1, 0}, {0, 1}});
    system->sizeOverLifetimeEnabled = true;
    system->sizeOverLifetime = engine::AnimationCurve::Linear(0, 1, 1, 3);
    Particle p;
    p.startLifetime = 2;
    // One of two seconds is left, so the age is 0.5. The alpha of 0.5 is 127.5 out of 255 and
    // rounds to 128; the size curve from 1 to 3 gives 2, times the start size of 2 is 4.
    p.remainingLifetime = 1;
    p.startSize = 2;
    EXPECT_EQ(system->GetCurrentColor(p).a, 128);
    EXPECT_FLOAT_EQ(system->GetCurrentSize(p), 4);
}

TEST_F(ParticleSystemTest, ATrailLaysPointsAsItsObjectMovesAndDropsOldOnes) {
    engine().SetFrameStep(0.25f);
    auto* trail = SceneObject::Create("T")->AddComponent<engine::TrailRenderer>();
    // Points live 0.6 s. The first is laid in the first frame and is 0.5 s old in the third, still
    // kept, then 0.75 s old in the fourth and dropped.
    trail->time = 0.6f;
    trail->minVertexDistance = 0.5f;
    Tick();
    EXPECT_EQ(trail->positionCount(), 1);
    trail->transform()->SetPosition({0.4f, 0, 0});
    Tick();
    EXPECT_EQ(trail->positionCount(), 1);  // not far enough
    trail->transform()->SetPosition({1, 0, 0});
    Tick();
    EXPECT_EQ(trail->positionCount(), 2);
    Tick();
    EXPECT_EQ(trail->positionCount(), 1);  // the first point is 0.75 s old
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));
    trail->SetEnabled(false);
    Tick(10);
    EXPECT_EQ(trail->positionCount(), 1);  // switched off: nothing ages
}

TEST_F(ParticleSystemTest, ATrailReadsItsPointsOldestFirstAfterTheOldestAreDropped) {
    engine().SetFrameStep(0.25f);
    auto* trail = SceneObject::Create("T")->AddComponent<engine::TrailRenderer>();
    // With steps of 0.25 s a point is kept at ages 0 to 1.0 and dropped at 1.25, so five are held
    // at once.
    trail->time = 1.1f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 8; ++i) {
        trail->transform()->SetPosition({static_cast<float>(i), 0, 0});
        Tick();
        // Each point lives five frames; the newest is the last.
        const int count = std::min(i + 1, 5);
        ASSERT_EQ(trail->positionCount(), count) << i;
        // In the last round i is 7 and count 5, so the points run from x = 3 to x = 7. Index 0
        // must be the oldest one kept, wherever it lies in the storage.
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(trail->GetPosition(k), Vector3(static_cast<float>(i - count + 1 + k), 0, 0));
        // One past the newest point reads as zero, not as a dropped point.
        EXPECT_EQ(trail->GetPosition(count), Vector3::zero());
    }
}

// Lives counted down by a step a frame, dying at zero, with new ones added each frame: the live
// run must hold what a plain pass that moves the survivors down holds, in order.
TEST(LiveRunTest, StepsAndDropsAsAPlainPassOverTheLiveOnesDoes) {
    struct Item {
        // The id rises with each item added and so shows the order; the life is counted in frames.
        int id, life;
    };
    // Lives are dealt out by id over the whole run, not anew each frame: {5, 5, 2} with 3 added
    // gives every frame the same mix, {2, 7} with 4 added two of each. A life of 0 is spent at its
    // first step.
    const struct {
        std::vector<int> lives;  // of the items added, a frame's worth at a time
        int added;               // items added each frame
    } cases[] = {
        {{3}, 1},    {{5, 5, 2}, 3}, {{1}, 2}, {{4, 1, 6, 2, 3}, 2}, {{9, 9, 9, 9, 1, 1}, 1},
        {{2, 7}, 4}, {{0, 3}, 1}};
    for (const auto& c : cases) {
        std::vector<Item> run, plain;
        // Counts the spent items still lying at the front of the run; the live ones are those from
        // this index to the end.
        std::size_t first = 0;
        int id = 0;
        for (int frame = 0; frame < 40; ++frame) {
            SCOPED_TRACE(testing::Message()
                         << "case with " << c.lives.size() << " lives, frame " << frame);
            // Changes the item as well as judging it, so it must be called exactly once a frame
            // for each live item. A second call would age it twice, and the lives would no longer
            // match.
            auto step = [](Item& item) { return --item.life > 0; };
            first = engine::StepLiveRun(run, first, step);
            std::vector<Item> kept;
            for (Item& item : plain) {
                if (step(item)) kept.push_back(item);
            }
            plain = kept;
            ASSERT_EQ(run.size() - first, plain.size());
            for (std::size_t i = 0; i < plain.size(); ++i) {
                ASSERT_EQ(run[first + i].id, plain[i].id) << i;
                ASSERT_EQ(run[first + i].life, plain[i].life) << i;
            }
            // Spent items may wait at the front only while they are fewer than the live ones: 3
            // need at least 4 live. That keeps the storage below twice what is alive, and an
            // emptied run must start again at 0.
            ASSERT_TRUE(first == 0 || first < run.size() - first) << "left behind: " << first;
            // Adding stops after 30 frames. The longest life is 9, so the ten frames left are
            // enough for everything to run out.
            if (frame < 30) {
                for (int k = 0; k < c.added; ++k, ++id) {
                    const Item item{id, c.lives[static_cast<std::size_t>(id) % c.lives.size()]};
                    run.push_back(item);
                    plain.push_back(item);
                }
            }
        }
        EXPECT_TRUE(plain.empty());
    }
}

}  // namespace
}  // namespace render_test
