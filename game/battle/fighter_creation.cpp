// Unit creation of the unit-kind table: it needs the registry, which lives on this floor.
#include "engine/assets/template.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_group.h"
#include "game/battle/pawn_manager.h"
#include "game/core/asset_bundle_manager.h"
#include "game/tables/fighter_data.h"

namespace game {

// Returns null when the registry yields no unit. CurrHP is not touched here: GamePawn::StartGame
// fills it from HitPoint.
GamePawn* FighterData::CreatePawn(PawnKind kind, engine::Vector3 position) {
    GamePawn* pawn =
        PawnManager::Instance()->CreateActor(kind, position, engine::Quaternion::identity());
    if (!pawn) return nullptr;
    if (pawn->sAnimator) pawn->sAnimator->Rotation(0);
    // A kind without a table entry keeps the statistics the unit already carries. For the others
    // these are plain base values, overwriting any that SetLevel raised in place, so a level has
    // to be applied after this step.
    if (const FighterInfo* info = Find(kind)) {
        pawn->AttackDistance = info->attackRange;
        pawn->AttackPower = info->strikingPower;
        pawn->DefensePower = info->defensePower;
        pawn->AttackSpeed = info->attackSpeed;
        pawn->HitPoint = info->hitPoint;
    }
    return pawn;
}

// Loads the group's template from the pawns bundle, instantiates it and starts its PawnGroup; a
// failure at any of these steps gives null, so callers must test the result.
PawnGroup* FighterData::CreatePawnGroup(PawnKind kind, engine::Vector3 position) {
    const std::string name = GroupTemplateName(kind);
    if (name.empty()) return nullptr;
    const auto original =
        AssetBundles::AssetBundleManager::LoadAsset<engine::Template>("pawns", name);
    if (!original) {
        // FirstMissing decides only whether the error is logged; the result is null either way.
        if (PawnManager::Instance()->FirstMissing(name))
            engine::Log::Error("FighterData.CreatePawnGroup: no group template " + name);
        return nullptr;
    }
    engine::SceneObject* object =
        engine::Instantiate(*original, position, engine::Quaternion::identity());
    auto* group = object ? object->GetComponent<PawnGroup>() : nullptr;
    if (!group) {
        if (PawnManager::Instance()->FirstMissing(name))
            engine::Log::Error("FighterData.CreatePawnGroup: the template " + name +
                               " has no PawnGroup");
        // The instance is already in the scene, so without this a template lacking the component
        // would leave an object behind on each call.
        if (object) engine::DestroyImmediate(object);
        return nullptr;
    }
    group->InitPawnGroup(kind);
    return group;
}

}  // namespace game
