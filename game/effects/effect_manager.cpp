#include "game/effects/effect_manager.h"

#include <algorithm>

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
    effectPools.insert_or_assign(name, std::deque<engine::Ref<SceneObject>>{});
}

engine::Task EffectManager::CreateEffects(std::vector<std::string> particleKeys) {
    for (const std::string& key : particleKeys) {
        if (!effectTemplates.contains(key)) CreateEffect(key);
    }
    co_await engine::NextFrame{};
}

SceneObject* EffectManager::GetEffect(const std::string& name, const engine::Ref<GamePawn>& owner) {
    SceneObject* instance = nullptr;
    GameEffect* effect = nullptr;
    auto pool = effectPools.find(name);
    if (pool != effectPools.end() && !pool->second.empty()) {
        instance = pool->second.front().get();
        pool->second.pop_front();
        effect = instance ? instance->GetComponent<GameEffect>() : nullptr;
        if (effect) effect->pooled_ = false;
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
                activeEffects.emplace_back(effect);
                effect->listed_ = true;
            }
        }
    }
    if (!instance || !effect || instance->IsDestroyRequested()) return nullptr;
    effect->Init(name, owner);
    effect->handedOutInPass_ = inPass_ ? pass_ : 0;
    return instance;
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
    SceneObject* instance = GetEffect(name, owner);
    if (!instance) {
        engine::Log::Error("EffectManager.ActiveEffect Effect null Name = " + name);
        return nullptr;
    }
    if (target) AttachEffect(instance->GetComponent<GameEffect>(), target, offset, mode);
    instance->SetActive(true);
    return instance;
}

SceneObject* EffectManager::ActiveEffect(const std::string& name,
                                         const engine::Ref<GamePawn>& owner,
                                         engine::Vector3 position) {
    SceneObject* instance = GetEffect(name, owner);
    if (!instance) {
        engine::Log::Error("EffectManager.ActiveEffect Effect null Name = " + name);
        return nullptr;
    }
    instance->GetComponent<GameEffect>()->tf->SetPosition(position);
    instance->SetActive(true);
    return instance;
}

void EffectManager::DisableEffect(const std::string& name, SceneObject* effect) {
    if (!effect) return;
    effect->transform()->SetParent(nullptr, false);
    effect->SetActive(false);
    GameEffect* component = effect->GetComponent<GameEffect>();
    // Listing an idle instance twice would hand the same object to two users.
    if (component && component->pooled_) return;
    if (component) component->pooled_ = true;
    effectPools[name].emplace_back(effect);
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
    // during it are appended, so the first `count` entries are the list as it began.
    std::erase_if(activeEffects, [](const auto& effect) { return !effect; });
    ++pass_;
    inPass_ = true;
    unlistedInPass_ = false;
    const std::size_t count = activeEffects.size();
    // Clearing the list (RemoveAll) during the pass shortens it.
    for (std::size_t i = 0; i < count && i < activeEffects.size(); ++i) {
        GameEffect* effect = activeEffects[i].get();
        if (!effect || !effect->listed_ || effect->handedOutInPass_ == pass_) continue;
        SceneObject* object = effect->gameObject();
        if (!object->activeSelf() || object->IsDestroyRequested()) continue;
        if (!effect->MyUpdate()) Unlist(effect);
    }
    inPass_ = false;
    if (unlistedInPass_) {
        std::erase_if(activeEffects, [](const auto& e) { return e && !e->listed_; });
        unlistedInPass_ = false;
    }
}

void EffectManager::RemoveAll() {
    for (auto& [name, pool] : effectPools) {
        for (const auto& instance : pool) {
            if (instance) engine::Destroy(instance.get());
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
    activeEffects.clear();
}

}  // namespace game
