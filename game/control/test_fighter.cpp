#include "game/control/test_fighter.h"

#include "engine/assets/field_codec.h"
#include "game/battle/game_pawn.h"
#include "game/battle/world_manager.h"
#include "game/core/asset_bundle_manager.h"
#include "game/effects/effect_manager.h"
#include "game/tables/anim_data.h"
#include "game/tables/fighter_data.h"
#include "game/ui/animation/sprite_animation.h"

namespace game {

void TestFighter::Register(engine::TypeBuilder<TestFighter>& t) {
    t.Field("Pawn", &TestFighter::Pawn)
        .Field("Target", &TestFighter::Target)
        .Field("Targets", &TestFighter::Targets);
}

void TestFighter::OnStart() {
    StartTask(StartRoutine());
}

void TestFighter::OnUpdate() {
    EffectManager::Instance()->UpdateEffects();
    if (!Pawn) return;
    // Until the start task has run Init and StartGame the unit has no grid place, no hit
    // points and no facing table: a tick then would decide on nothing.
    if (!started_) {
        ++skippedFrames_;
        return;
    }
    ++tickedFrames_;
    Pawn->MyUpdate();
}

engine::Task TestFighter::StartRoutine() {
    co_await AssetBundles::AssetBundleManager::LoadAssetBundleAsync("effects");
    SAnimationController::InitRotation();
    FighterData::InitFighterData();
    co_await AnimData::InitAnimData();

    WorldManager* grid = WorldManager::WorldMgr.get();
    if (Pawn) Pawn->Init();
    if (Target) Target->Init();
    if (Target && grid) grid->AddActor(Target, true);
    // StartGame drops the Comeout subscribers, so the unit is registered after it.
    if (Pawn) {
        Pawn->StartGame();
        if (grid) grid->AddActor(Pawn, true);
        started_ = true;
    }
    for (GamePawn* target : Targets) {
        if (!target) continue;
        target->Init();
        if (grid) grid->AddActor(target, true);
    }
}

}  // namespace game
