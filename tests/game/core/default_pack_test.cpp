#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "support/core_fixture.h"

namespace core_test {
namespace {

// The packed default assets, as the game ships them.
class DefaultPackTest : public CoreTest {
protected:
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

}  // namespace
}  // namespace core_test
