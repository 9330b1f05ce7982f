/*
 * Carries units through their life: made from the template of their kind, listed in pawnActors,
 * stepped by the tick, put away in a pool and taken out again, or destroyed once dead. A pooled
 * unit stays in pawnActors and, being inactive, is passed over by the tick. Actors that already
 * belong to a scene object are not listed here; they are only initialised and put on the battle
 * grid, or switched off and taken from it.
 */
#include "game/battle/pawn_manager.h"

#include <algorithm>

#include "engine/assets/template.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "game/battle/game_pawn.h"
#include "game/battle/world_manager.h"
#include "game/core/asset_bundle_manager.h"
#include "game/tables/fighter_data.h"

namespace game {

PawnEntry::PawnEntry(GamePawn* pawn)
    : ref_(pawn),
      object_(pawn ? pawn->gameObject() : nullptr),
      step_(pawn ? pawn->Stepper() : nullptr) {}

// A kind with no table row or no loadable template is stored as a null entry, so later requests
// end at the first lookup without loading or logging again.
const std::shared_ptr<engine::Template>& PawnManager::TemplateOf(PawnKind kind) {
    auto it = pawnTemplates.find(kind);
    if (it != pawnTemplates.end()) return it->second;
    std::shared_ptr<engine::Template> loaded;
    std::string name = engine::ToText(kind);
    if (const FighterInfo* info = FighterData::Find(kind)) {
        name = info->templateName;
        loaded = AssetBundles::AssetBundleManager::LoadAsset<engine::Template>("pawns", name);
    }
    if (!loaded) engine::Log::Error("ActorManager.ActiveActor actor null Name = , " + name);
    pawnPools.try_emplace(kind);
    return pawnTemplates.emplace(kind, std::move(loaded)).first->second;
}

GamePawn* PawnManager::CreateActor(PawnKind kind, engine::Vector3 position,
                                   engine::Quaternion rotation) {
    GamePawn* pawn = nullptr;
    if (auto pool = pawnPools.find(kind); pool != pawnPools.end()) {
        // References whose unit is gone are dropped on the way to the oldest unit still there.
        while (!pawn && !pool->second.empty()) {
            pawn = pool->second.front().get();
            pool->second.pop_front();
        }
        if (pawn) pawn->Init();
    }
    if (!pawn) {
        const std::shared_ptr<engine::Template>& original = TemplateOf(kind);
        if (!original) return nullptr;
        engine::SceneObject* object = engine::Instantiate(*original);
        pawn = object ? object->GetComponent<GamePawn>() : nullptr;
        if (!pawn) {
            engine::Log::Error("PawnManager.CreateActor: the template " + engine::ToText(kind) +
                               " has no unit component; the kind yields no unit");
            if (object) engine::DestroyImmediate(object);
            // With the null entry in place, later calls for this kind stop at the template test
            // instead of instantiating and logging again.
            pawnTemplates[kind] = nullptr;
            return nullptr;
        }
        pawn->PawnType = kind;
        pawn->Init();
        pawnActors.emplace_back(pawn);
    }
    pawn->transform()->SetPositionAndRotation(position, rotation);
    return pawn;
}

void PawnManager::DisableActor(GamePawn* pawn) {
    if (IsSceneLoading && IsSceneLoading()) return;
    // An inactive unit counts as put away already. A second pool entry for it could hand the same
    // unit out twice.
    if (!pawn || !pawn->gameObject()->activeSelf()) return;
    pawn->transform()->SetParent(nullptr, true);
    pawn->gameObject()->SetActive(false);
    pawnPools[pawn->PawnType].emplace_back(pawn);
}

void PawnManager::ReleaseDead(GamePawn* pawn) {
    if (!pawn || pawn->CurrState != PawnState::Death) return;
    const auto it = std::find(pawnActors.begin(), pawnActors.end(), pawn);
    if (it != pawnActors.end()) {
        // No unit leaves the list in the middle of a tick: the slot empties and closes after.
        if (updating_) {
            *it = nullptr;
            holes_ = true;
        } else {
            pawnActors.erase(it);
        }
    }
    engine::Destroy(pawn->gameObject());
}

void PawnManager::UpdateActors() {
    updating_ = true;
    // Only a step can add units to the list (or clear it), so its size is read again after
    // each step alone.
    std::size_t count = pawnActors.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PawnEntry& entry = pawnActors[i];
        if (GamePawn* pawn = entry.Steppable()) {
            // The step may grow or clear the list and so free the entry itself, which is why
            // nothing reads the entry after this call.
            entry.Step(*pawn);
            count = pawnActors.size();
        }
    }
    updating_ = false;
    if (holes_) {
        // Closes the empty slots without reordering, so the remaining units are still stepped in
        // creation order.
        std::erase_if(pawnActors, [](const PawnEntry& pawn) { return !pawn; });
        holes_ = false;
    }
}

void PawnManager::RemoveAll() {
    // Only forgets the units: none is destroyed here, and the loaded templates stay for later
    // requests.
    pawnActors.clear();
    for (auto& [kind, pool] : pawnPools)
        pool.clear();
}

void PawnManager::AddBaseActor(engine::SceneObject* object) {
    if (!object) return;
    // The first actor found ends the descent, so actors nested below it are neither initialised
    // nor listed.
    if (auto* actor = object->GetComponent<GameActor>()) {
        actor->Init();
        if (WorldManager* grid = WorldManager::WorldMgr.get()) grid->AddActor(actor, true);
        return;
    }
    for (std::size_t i = 0; i < object->childCount(); ++i)
        AddBaseActor(object->GetChild(i));
}

// Makes the same walk as AddBaseActor and stops at the same kind of object, so it takes off what
// that call put on.
void PawnManager::SubBaseActor(engine::SceneObject* object) {
    if (!object) return;
    if (auto* actor = object->GetComponent<GameActor>()) {
        object->SetActive(false);
        if (WorldManager* grid = WorldManager::WorldMgr.get()) grid->RemoveActor(actor);
        return;
    }
    for (std::size_t i = 0; i < object->childCount(); ++i)
        SubBaseActor(object->GetChild(i));
}

std::size_t PawnManager::PooledCount() const {
    std::size_t count = 0;
    for (const auto& [kind, pool] : pawnPools)
        count += pool.size();
    return count;
}

}  // namespace game
