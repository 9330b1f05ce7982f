/*
 * Opens the shipped effect and sound bundles and uses them as the game would, so that a missing or
 * misbehaving asset shows up. The fixture points the loader at the packed folder, initialises it
 * and opens both bundles before each test. One test looks up clips and effects by name, and the
 * other plays effects through the pool frame by frame and accepts nothing but information in the
 * log.
 */
#include "game/effects/behaviours/particle_light.h"
#include "game/effects/behaviours/particle_trail_turbulence.h"
#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "support/core_fixture.h"

namespace core_test {
namespace {

// The packed default assets, as the game ships them.
class DefaultPackTest : public CoreTest {
protected:
    // The path has to be set first, because the loader takes its location from it. Both bundles
    // must be open before the tests, as LoadAsset does not open them.
    void SetUp() override {
        engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        InitializeLoader();
        LoadBundles({"effects", "sounds"});
    }
};

TEST_F(DefaultPackTest, HoldsTheSixClipsAndEffectsThePoolCanUse) {
    for (const char* clip : {"Click1", "Collection", "MainBgm", "BattleBgm", "Win", "Lost"}) {
        auto loaded = AssetBundleManager::LoadAsset<engine::AudioClip>("sounds", clip);
        ASSERT_TRUE(loaded) << clip;
        EXPECT_GT(loaded->length(), 0.0f) << clip;
    }
    for (const char* effect :
         {"HitSpark", "MuzzleFlash", "Explosion", "DeathBlast", "ShieldAura"}) {
        engine::SceneObject* object =
            game::EffectManager::Instance()->ActiveEffect(effect, nullptr, {});
        ASSERT_TRUE(object) << effect;
        EXPECT_TRUE(object->GetComponent<game::GameEffect>()) << effect;
    }
    EXPECT_FALSE(log.Contains("AddEffect"));
}

TEST_F(DefaultPackTest, EveryEffectPlaysItsBehavioursTwiceWithoutAProblem) {
    auto* pool = game::EffectManager::Instance();
    // The second round uses the same pool, so an effect that does not reset itself after its first
    // use is caught.
    for (int round = 0; round < 2; ++round) {
        std::vector<engine::SceneObject*> shown;
        for (const char* effect : {"HitSpark", "MuzzleFlash", "Explosion", "DeathBlast", "Aim",
                                   "BeamHit", "ShieldAura"}) {
            shown.push_back(pool->ActiveEffect(effect, nullptr, engine::Vector3(1, 0, 2)));
        }
        // Reset for each round, so that success in the first cannot hide a failure in the second.
        bool trails = false, lights = false;
        for (int frame = 0; frame < 45; ++frame) {
            Tick();
            pool->UpdateEffects();
            if (frame == 10) {
                // The index follows the order of the names above: 2 is Explosion, and 5 and 6
                // below are BeamHit and ShieldAura. Reordering the list requires changing them.
                engine::SceneObject* explosion = shown[2];
                auto* smoke = explosion->transform()->Find("Smoke")->gameObject();
                trails = !smoke->GetComponent<game::ParticleTrailTurbulence>()->trails.empty();
                auto* sparks = explosion->transform()->Find("Sparks")->gameObject();
                lights = sparks->GetComponent<game::ParticleLight>()->lights.size() == 4;
            }
        }
        EXPECT_TRUE(trails) << round;
        EXPECT_TRUE(lights) << round;
        // The beam's hit mark and the buff end only when released.
        for (engine::SceneObject* held : {shown[5], shown[6]})
            held->GetComponent<game::GameEffect>()->DeleteEffect();
    }
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

}  // namespace
}  // namespace core_test
