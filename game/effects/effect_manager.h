#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/task.h"
#include "game/core/singleton.h"

namespace game {

class GameEffect;
class GamePawn;

// Hands out effect instances by template name, takes them back for reuse and steps the live
// ones once per frame.
class EffectManager final : public Singleton<EffectManager> {
public:
    enum class EffectAttach : std::int32_t {
        Child = 0,           // under the target, with the template's local pose
        Follow = 1,          // placed as StartPosition; the effect follows the target
        StartPosition = 2,   // moved once by the target's position
        StartTransform = 3,  // moved once, and turned by the target's rotation
    };

    engine::SceneObject* ActiveEffect(const std::string& name, const engine::Ref<GamePawn>& owner,
                                      engine::Transform* target, engine::Vector3 offset,
                                      EffectAttach mode);
    engine::SceneObject* ActiveEffect(const std::string& name, const engine::Ref<GamePawn>& owner,
                                      engine::Vector3 position);
    // Back to the pool of the name; an instance already there stays there once.
    void DisableEffect(const std::string& name, engine::SceneObject* effect);
    // The same for an effect that knows it is its object's GameEffect, or may be.
    void DisableEffect(const std::string& name, GameEffect& effect);
    // Forgets an instance that is being destroyed.
    void RemoveEffect(engine::SceneObject* effect);
    // Steps every effect that was running when the pass began, once each. Effects handed out
    // during the pass start with the next one.
    void UpdateEffects();
    // Destroys every instance the pool knows; the templates stay.
    void RemoveAll();
    void CreateEffect(const std::string& name);
    engine::Task CreateEffects(std::vector<std::string> particleKeys);

    // Empty for a name the bundle "effects" lacks.
    std::map<std::string, std::shared_ptr<engine::Template>> effectTemplates;
    // An idle instance and its GameEffect as it was when it came back.
    struct Pooled {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<GameEffect> effect;
        engine::SceneObject* get() const { return object.get(); }
    };
    // Idle instances per name, taken from the front, returned to the back. Names leave only
    // with RemoveAll.
    std::map<std::string, std::deque<Pooled>> effectPools;
    // Every instance made and not destroyed, in creation order, idle ones too.
    std::vector<engine::Ref<GameEffect>> activeEffects;

private:
    using Pools = decltype(effectPools);
    GameEffect* GetEffect(const std::string& name, const engine::Ref<GamePawn>& owner);
    // The pool of the name (made when `make`, else end()). A few names ask all the time, so
    // the node each last found is kept by a hash of the name and taken again once its name is
    // seen to be the same.
    Pools::iterator FindPool(const std::string& name, bool make);
    void Release(const std::string& name, engine::SceneObject* object, GameEffect* component);
    void AttachEffect(GameEffect* effect, engine::Transform* target, engine::Vector3 offset,
                      EffectAttach mode);
    void Unlist(GameEffect* effect);
    void Unlist(std::vector<engine::Ref<GameEffect>>::iterator entry);

    struct PoolHint {
        std::uint64_t generation = 0;
        Pools::iterator pool;
    };
    std::array<PoolHint, 64> poolHints_{};
    std::uint64_t poolsGeneration_ = 1;  // moves on when the pools' nodes go
    std::uint64_t pass_ = 0;
    bool inPass_ = false;
    bool unlistedInPass_ = false;
};

}  // namespace game
