/*
 * Adds the localized text and animation components to the registry, each under a name equal to its
 * class name; Add calls are chained in pairs.
 */
#include "game/ui/ui_types.h"

#include "engine/assets/type_registry.h"
#include "game/ui/animation/go_animation.h"
#include "game/ui/animation/sprite_animation.h"
#include "game/ui/localize_text.h"

namespace game::ui {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<LocalizeText>("LocalizeText").Add<LocalizeString>("LocalizeString");
    registry.Add<SAnimationController>("SAnimationController").Add<SAnimation>("SAnimation");
    registry.Add<GOAnimation>("GOAnimation");
}

}  // namespace game::ui
