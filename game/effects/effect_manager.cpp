#include "game/effects/effect_manager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/assets/template.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene.h"
#include "game/core/asset_bundle_manager.h"
#include "game/effects/game_effect.h"

namespace game {

using engine::SceneObject;
using engine::Transform;

void EffectManager::CreateEffect(const std::string& name) {
    auto effect = AssetBundles::AssetBundleManager::LoadAsset<engine::Template>("effects", name);
    if (!effect) engine::Log::Error("------------- AddEffect  key = " + name);
    effectTemplates.insert_or_assign(name, std::move(effect));
    effectPools.insert_or_assign(name, std::deque<Pooled>{});
}

engine::Task EffectManager::CreateEffects(std::vector<std::string> particleKeys) {
    for (const std::string& key : particleKeys) {
        if (!effectTemplates.contains(key)) CreateEffect(key);
    }
    co_await engine::NextFrame{};
}

namespace {

// Where the hint of a name is kept. Any spread does, since a hint is taken only once its name
// is seen to be the one asked; names are short, so their length and a few bytes do.
std::size_t HintSlot(const std::string& name, std::size_t slots) {
    const std::size_t n = name.size();
    std::uint64_t head = 0;
    std::uint64_t tail = 0;
    if (n >= 8) {
        std::memcpy(&head, name.data(), 8);
        std::memcpy(&tail, name.data() + n - 8, 8);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            head = head << 8 | static_cast<unsigned char>(name[i]);
    }
    const std::uint64_t mixed = (head ^ tail * 0x9E3779B97F4A7C15ull ^ n) * 0xBF58476D1CE4E5B9ull;
    return static_cast<std::size_t>(mixed >> 40) % slots;
}

}  // namespace

EffectManager::Pools::iterator EffectManager::FindPool(const std::string& name, bool make) {
    PoolHint& hint = poolHints_[HintSlot(name, poolHints_.size())];
    if (hint.generation == poolsGeneration_ && hint.pool->first == name) return hint.pool;
    auto pool = make ? effectPools.try_emplace(name).first : effectPools.find(name);
    if (pool != effectPools.end()) hint = {poolsGeneration_, pool};
    return pool;
}

GameEffect* EffectManager::GetEffect(const std::string& name, const engine::Ref<GamePawn>& owner) {
    SceneObject* instance = nullptr;
    GameEffect* effect = nullptr;
    auto pool = FindPool(name, false);
    if (pool != effectPools.end() && !pool->second.empty()) {
        const Pooled& idle = pool->second.front();
        instance = idle.object.get();
        GameEffect* known = idle.effect.get();
        pool->second.pop_front();
        if (known && known->gameObject() == instance && known->IsObjectsEffect()) {
            effect = known;
        } else {
            effect = instance ? instance->GetComponent<GameEffect>() : nullptr;
        }
        if (effect) {
            effect->objectsEffect_ = true;
            effect->pooled_ = false;
        }
    } else {
        if (!effectTemplates.contains(name)) CreateEffect(name);
        if (const auto& original = effectTemplates[name]) {
            instance = engine::Instantiate(*original);
            effect = instance ? instance->GetComponent<GameEffect>() : nullptr;
            if (!effect && instance) {
                engine::Log::Error(
                    engine::Format("The effect template {0} has no GameEffect on its root", name));
                engine::DestroyImmediate(instance);
                instance = nullptr;
            }
            if (effect) {
                effect->objectsEffect_ = true;
                activeEffects.emplace_back(effect);
                effect->listed_ = true;
            }
        }
    }
    if (!instance || !effect || instance->IsDestroyRequested()) return nullptr;
    effect->Init(name, owner);
    effect->handedOutInPass_ = inPass_ ? pass_ : 0;
    return effect;
}

void EffectManager::AttachEffect(GameEffect* effect, Transform* target, engine::Vector3 offset,
                                 EffectAttach mode) {
    Transform* own = effect->tf;
    if (mode == EffectAttach::Child) {
        own->SetParent(target, false);
        return;
    }
    if (mode == EffectAttach::Follow) {
        effect->FollowTF = target;
        effect->Offset = offset;
    }
    own->SetPosition(own->position() + (target->position() + offset));
    if (mode == EffectAttach::StartTransform)
        own->SetRotation(own->rotation() * target->rotation());
}

SceneObject* EffectManager::ActiveEffect(const std::string& name,
                                         const engine::Ref<GamePawn>& owner, Transform* target,
                                         engine::Vector3 offset, EffectAttach mode) {
    GameEffect* effect = GetEffect(name, owner);
    if (!effect) {
        engine::Log::Error("EffectManager.ActiveEffect Effect null Name = " + name);
        return nullptr;
    }
    SceneObject* instance = effect->gameObject();
    // Init deactivated the instance, and what that ran may have asked the effect to go.
    if (!effect->IsObjectsEffect()) effect = instance->GetComponent<GameEffect>();
    if (target) AttachEffect(effect, target, offset, mode);
    instance->SetActive(true);
    return instance;
}

SceneObject* EffectManager::ActiveEffect(const std::string& name,
                                         const engine::Ref<GamePawn>& owner,
                                         engine::Vector3 position) {
    GameEffect* effect = GetEffect(name, owner);
    if (!effect) {
        engine::Log::Error("EffectManager.ActiveEffect Effect null Name = " + name);
        return nullptr;
    }
    SceneObject* instance = effect->gameObject();
    if (!effect->IsObjectsEffect()) effect = instance->GetComponent<GameEffect>();
    effect->tf->SetPosition(position);
    instance->SetActive(true);
    return instance;
}

void EffectManager::DisableEffect(const std::string& name, SceneObject* effect) {
    if (!effect) return;
    Release(name, effect, nullptr);
}

void EffectManager::DisableEffect(const std::string& name, GameEffect& effect) {
    if (SceneObject* object = effect.gameObject()) Release(name, object, &effect);
}

void EffectManager::Release(const std::string& name, SceneObject* object, GameEffect* component) {
    object->transform()->SetParent(nullptr, false);
    object->SetActive(false);
    if (!component || !component->IsObjectsEffect()) {
        component = object->GetComponent<GameEffect>();
        if (component) component->objectsEffect_ = true;
    }
    // Listing an idle instance twice would hand the same object to two users.
    if (component && component->pooled_) return;
    if (component) component->pooled_ = true;
    FindPool(name, true)->second.push_back({engine::Ref<SceneObject>(object), component});
}

void EffectManager::Unlist(GameEffect* effect) {
    auto found = std::find(activeEffects.begin(), activeEffects.end(), effect);
    if (found == activeEffects.end()) return;
    Unlist(found);
}

void EffectManager::Unlist(std::vector<engine::Ref<GameEffect>>::iterator entry) {
    (*entry)->listed_ = false;
    // A pass walks the list by index, so it leaves its entries in place until it ends.
    if (inPass_) {
        unlistedInPass_ = true;
    } else {
        activeEffects.erase(entry);
    }
}

void EffectManager::RemoveEffect(SceneObject* effect) {
    if (!effect) return;
    auto found = std::find_if(activeEffects.begin(), activeEffects.end(), [effect](const auto& e) {
        return e && e->listed_ && e->gameObject() == effect;
    });
    if (found == activeEffects.end()) return;
    Unlist(found);
}

void EffectManager::UpdateEffects() {
    // Effects may release, destroy or hand out others (and themselves) while they step, so the
    // pass walks the list as it stood when it began and checks each entry as its turn comes.
    // Entries unlisted during the pass stay in place until it ends and entries handed out
    // during it are appended, so the first `count` entries are the list as it began. Entries
    // whose effect is gone are passed over and dropped when it ends.
    ++pass_;
    inPass_ = true;
    unlistedInPass_ = false;
    bool gone = false;
    const std::size_t count = activeEffects.size();
    // Clearing the list (RemoveAll) during the pass shortens it.
    for (std::size_t i = 0; i < count && i < activeEffects.size(); ++i) {
        GameEffect* effect = activeEffects[i].get();
        if (!effect) {
            gone = true;
            continue;
        }
        // The object first: it alone tells the idle instances, most of those passed over.
        SceneObject* object = effect->gameObject();
        if (!object->activeSelf() || object->IsDestroyRequested()) continue;
        if (!effect->listed_ || effect->handedOutInPass_ == pass_) continue;
        if (!effect->MyUpdate()) Unlist(effect);
    }
    inPass_ = false;
    if (unlistedInPass_ || gone) {
        std::erase_if(activeEffects, [](const auto& e) { return !e || !e->listed_; });
        unlistedInPass_ = false;
    }
}

void EffectManager::RemoveAll() {
    for (auto& [name, pool] : effectPools) {
        for (const Pooled& idle : pool) {
            if (idle.object) engine::Destroy(idle.object.get());
        }
        pool.clear();
    }
    for (const auto& effect : activeEffects) {
        // Entries a running pass unlisted are no longer the pool's.
        if (!effect || !effect->listed_) continue;
        effect->listed_ = false;
        effect->pooled_ = false;
        engine::Destroy(effect->gameObject());
    }
    effectPools.clear();
    ++poolsGeneration_;
    activeEffects.clear();
}

}  // namespace game
