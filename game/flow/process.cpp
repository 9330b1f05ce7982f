/*
 * Sets up and puts back what the game shares across the whole process. RegisterTypes fills the
 * given registry by handing it to the engine and to each room in turn; ResetProcessState clears
 * the static state of the game's classes and then the engine's. A new static that outlives a scene
 * needs a line in the latter.
 */
#include "game/flow/process.h"

#include "engine/assets/type_registry.h"
#include "engine/process/process.h"
#include "game/battle/battle_types.h"
#include "game/battle/pawn_manager.h"
#include "game/control/control_types.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/language.h"
#include "game/effects/effect_types.h"
#include "game/flow/launcher.h"
#include "game/tables/anim_data.h"
#include "game/ui/animation/sprite_animation.h"
#include "game/ui/ui_types.h"
#include "game/ui/window_loading.h"
#include "game/units/unit_types.h"
#include "game/weapons/weapon_types.h"

namespace game {

void RegisterTypes(engine::TypeRegistry& registry) {
    engine::RegisterTypes(registry);
    effects::RegisterTypes(registry);
    ui::RegisterTypes(registry);
    battle::RegisterTypes(registry);
    weapons::RegisterTypes(registry);
    units::RegisterTypes(registry);
    control::RegisterTypes(registry);
    registry.Add<Launcher>("Launcher");
}

void ResetProcessState() {
    AssetBundles::AssetBundleManager::Reset();
    AnimData::Reset();
    SAnimationController::ResetRotation();
    PawnManager::IsSceneLoading = nullptr;
    Window_Loading::MaxTaskCount = 0;
    Window_Loading::DoneTaskCount = 0;
    Window_Loading::isLoading = false;
    CurrentLanguage().Value(Language::English);
    // Comes last, so that the game's resets above, such as unloading bundles, still find the
    // engine's state in place.
    engine::ResetProcessState();
}

}  // namespace game
