#include "game/tables/anim_data.h"

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "game/core/asset_bundle_manager.h"

namespace game {

namespace {

constexpr int kAtlasCount = 7;

std::string BundleName(int n) {
    return "fighters/fighter" + std::to_string(n);
}
std::string AtlasName(int n) {
    return "Fighter" + std::to_string(n);
}

// The sprites of atlas n; an absent or empty atlas is logged and gives none.
std::vector<std::shared_ptr<engine::Sprite>> TakeAtlas(int n) {
    auto sprites =
        AssetBundles::AssetBundleManager::LoadAtlas<engine::Sprite>(BundleName(n), AtlasName(n));
    if (sprites.empty()) {
        engine::Log::Error(
            engine::Format("The sprite atlas {0} in {1} is missing or empty; the unit sprite "
                           "sets from it on stay absent",
                           AtlasName(n), BundleName(n)));
    }
    return sprites;
}

}  // namespace

std::map<std::string, AnimData::SpriteSet, std::less<>>& AnimData::AllSprites() {
    static std::map<std::string, SpriteSet, std::less<>> allSprites;
    return allSprites;
}

const AnimData::SpriteSet* AnimData::FindSprites(std::string_view name) {
    const auto& all = AllSprites();
    const auto it = all.find(name);
    return it == all.end() ? nullptr : &it->second;
}

engine::Task AnimData::InitAnimData() {
    std::vector<AnimInfo> animInfos;
    for (int k = 1; k <= 46; ++k)
        animInfos.emplace_back("Fighter" + std::to_string(k), "Idle", 1, 16);

    for (int n = 1; n <= kAtlasCount; ++n) {
        co_await AssetBundles::AssetBundleManager::LoadAssetBundleAsync(BundleName(n));
    }

    int spriteIndex = 1;
    std::size_t spriteCount = 0;
    auto sprites = TakeAtlas(spriteIndex);
    if (sprites.empty()) co_return;
    for (const AnimInfo& info : animInfos) {
        SpriteSet set;
        for (int d = 0; d < info.rotCount; ++d) {
            set.emplace_back();
            for (int frame = 0; frame < info.animCount; ++frame) {
                // An atlas is opened only when the one before it is used up.
                if (spriteCount >= sprites.size()) {
                    if (spriteIndex >= kAtlasCount) {
                        // Too few sprites: the sets not cut yet stay absent.
                        engine::Log::Error(engine::Format(
                            "The sprite atlases ran out at set {0}_{1}: fewer than 736 sprites",
                            info.animIndex, info.animName));
                        co_return;
                    }
                    ++spriteIndex;
                    spriteCount = 0;
                    sprites = TakeAtlas(spriteIndex);
                    if (sprites.empty()) co_return;
                }
                set[static_cast<std::size_t>(d)].push_back(sprites[spriteCount]);
                ++spriteCount;
            }
        }
        // Sets stay valid for the whole run: a second build keeps the lists handed out.
        AllSprites().try_emplace(info.animIndex + "_" + info.animName, std::move(set));
        co_await engine::NextFrame{};
    }
}

}  // namespace game
