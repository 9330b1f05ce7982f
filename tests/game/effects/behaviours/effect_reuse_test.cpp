/*
 * Plays the pooled "Glow" effect frame by frame and checks that a reused one looks the same as in
 * its earlier use, and that bad frame times leave no lasting damage. A test takes the effect from
 * EffectManager, advances engine and pool together with Step, and takes snapshots with LookOf.
 * ExpectSame then compares the snapshots of two uses. The effect returns to the pool when its
 * lifetime has passed, and only then can the same object be handed out again.
 */
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "game/effects/behaviours/particle_light.h"
#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "support/core_fixture.h"
#include "support/math_expect.h"

namespace core_test {
namespace {

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using game::EffectManager;

// What a player would see of the "Glow" effect.
struct Look {
    engine::Color tint;
    Vector2 tile;
    Vector3 scale;
    engine::Quaternion spin;
    // A copy of the line's points, so a snapshot keeps its values while the effect runs on.
    std::vector<Vector3> trail;
    bool flash = false;
};

// Equal but for the rounding of a later, larger game time.
void ExpectSame(const Look& a, const Look& b, std::size_t frame) {
    // Adds the frame number to each failure reported from here on, since the caller compares many
    // frames in a loop.
    SCOPED_TRACE("frame " + std::to_string(frame));
    constexpr float e = 1e-4f;
    EXPECT_NEAR(a.tint.a, b.tint.a, e);
    EXPECT_EQ(a.tint.r, b.tint.r);
    EXPECT_NEAR(a.tile.x, b.tile.x, e);
    EXPECT_NEAR(a.tile.y, b.tile.y, e);
    engine::testing::ExpectNear(a.scale, b.scale, e);
    engine::testing::ExpectSameRotation(a.spin, b.spin);
    // Stops this comparison when the lengths differ, because the loop below indexes both lists by
    // the length of the first.
    ASSERT_EQ(a.trail.size(), b.trail.size());
    for (std::size_t k = 0; k < a.trail.size(); ++k)
        engine::testing::ExpectNear(a.trail[k], b.trail[k], 1e-3f);
    EXPECT_EQ(a.flash, b.flash);
}

class EffectReuseTest : public CoreTest {
protected:
    void SetUp() override {
        InitializeLoader();
        LoadBundles({"effects"});
        pool = EffectManager::Instance();
        engine().SetFrameStep(0.1f);
    }
    // The engine's frame runs first and the pool's update after it; the pool is updated by hand
    // here, once per frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Tick();
            pool->UpdateEffects();
        }
    }
    // The effect must contain Flame, Spin, Spin/Trail and Flash, as the results of Find are used
    // unchecked. The values are listed in the order of Look's fields, and changing that order
    // means changing both.
    static Look LookOf(SceneObject* effect) {
        auto part = [effect](const char* name) {
            return effect->transform()->Find(name)->gameObject();
        };
        auto* flame = part("Flame")->GetComponent<engine::MeshRenderer>()->sharedMaterial().get();
        return {flame->GetColor("_TintColor"),
                flame->GetTextureOffset("_MainTex"),
                part("Flame")->transform()->localScale(),
                part("Spin")->transform()->rotation(),
                part("Spin/Trail")->GetComponent<engine::LineRenderer>()->positions(),
                part("Flash")->activeSelf()};
    }
    EffectManager* pool = nullptr;
};

TEST_F(EffectReuseTest, AReusedEffectStartsAllItsBehavioursAfresh) {
    SceneObject* first = pool->ActiveEffect("Glow", nullptr, Vector3(3, 0, 0));
    ASSERT_TRUE(first);
    // Twelve frames of 0.1 s make 1.2 s. This first use is not recorded, so both recorded ones
    // start from a used object.
    Step(12);  // past its lifetime: back in the pool
    ASSERT_FALSE(first->activeSelf());

    std::vector<Look> looks[2];
    for (auto& seen : looks) {
        SceneObject* effect = pool->ActiveEffect("Glow", nullptr, Vector3(3, 0, 0));
        // Proves that the pool handed back the same object; a new one would start fresh anyway and
        // show nothing about reuse.
        ASSERT_EQ(effect, first);
        SceneObject* flash = effect->transform()->Find("Flash")->gameObject();
        EXPECT_FALSE(flash->activeSelf());
        EXPECT_EQ(effect->transform()->Find("Flame")->localScale(), Vector3::zero());
        for (int frame = 0; frame < 8; ++frame) {
            Step();
            seen.push_back(LookOf(effect));
        }
        EXPECT_TRUE(flash->activeSelf());
        auto* lights =
            effect->transform()->Find("Sparks")->gameObject()->GetComponent<game::ParticleLight>();
        // Still 20 and not 40 or 60: enabling the effect again must not add another set of lights.
        EXPECT_EQ(lights->lights.size(), 20u);
        // Eight recorded frames and these four again make 1.2 s, which returns the effect to the
        // pool before the next round asks for it.
        Step(4);
        ASSERT_FALSE(effect->activeSelf());
    }
    // Frame by frame the same as the hand-out before.
    ASSERT_EQ(looks[0].size(), looks[1].size());
    for (std::size_t i = 0; i < looks[0].size(); ++i)
        ExpectSame(looks[0][i], looks[1][i], i);
    // And it did animate.
    EXPECT_NE(looks[0].front().tint, looks[0].back().tint);
    // Without these checks an effect that never moved would pass the frame comparison as well.
    EXPECT_NE(looks[0].front().scale, looks[0].back().scale);
    EXPECT_GT(looks[0].back().trail.size(), 1u);
}

TEST_F(EffectReuseTest, FrameTimesThatAreNotFiniteLeaveNoNumberThatIsNotANumber) {
    SceneObject* effect = pool->ActiveEffect("Glow", nullptr, Vector3(3, 0, 0));
    Step(3);
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity()}) {
        // Passes its own frame time in place of the fixed step, first NaN and then infinity.
        engine().Tick(bad);
        pool->UpdateEffects();
    }
    // Ordinary frames follow, so that a bad value kept in some running total would spread into
    // what is read below.
    Step(3);
    const Look look = LookOf(effect);
    auto finite = [](Vector3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    };
    EXPECT_TRUE(std::isfinite(look.tint.a));
    EXPECT_TRUE(std::isfinite(look.tile.x) && std::isfinite(look.tile.y));
    EXPECT_TRUE(finite(look.scale));
    EXPECT_TRUE(std::isfinite(look.spin.w));
    for (const Vector3& v : look.trail)
        EXPECT_TRUE(finite(v));
    auto* sparks =
        effect->transform()->Find("Sparks")->gameObject()->GetComponent<engine::ParticleSystem>();
    std::vector<engine::Particle> particles(30);
    // Returns how many entries were filled; the loop stops there, since the rest are untouched
    // defaults.
    const int n = sparks->GetParticles(particles);
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(finite(particles[i].position) && finite(particles[i].velocity));
}

}  // namespace
}  // namespace core_test
