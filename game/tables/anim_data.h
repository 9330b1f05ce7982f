#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/task.h"

namespace game {

// The description of one sprite set.
struct AnimInfo {
    AnimInfo(std::string animIndex, std::string animName, std::int32_t animCount,
             std::int32_t rotCount)
        : animIndex(std::move(animIndex)),
          animName(std::move(animName)),
          animCount(animCount),
          rotCount(rotCount) {}

    std::string animIndex;
    std::string animName;
    std::int32_t animCount;
    std::int32_t rotCount;
};

// The units' sprite sets: per set name, one list of frames per facing direction.
class AnimData {
public:
    using Frames = std::vector<std::shared_ptr<engine::Sprite>>;
    using SpriteSet = std::vector<Frames>;

    // Loads the seven atlas bundles and cuts the 46 sets from them, one set per frame. A set
    // built before is kept as it is, so what callers hold stays valid.
    static engine::Task InitAnimData();
    // The set stored under the name, or none.
    static const SpriteSet* FindSprites(std::string_view name);
    // Forgets every set, so that tests start clean.
    static void Reset() { AllSprites().clear(); }

private:
    static std::map<std::string, SpriteSet, std::less<>>& AllSprites();
};

}  // namespace game
