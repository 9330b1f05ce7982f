#include "game/ui/ui_types.h"

#include "engine/assets/type_registry.h"
#include "game/ui/localize_text.h"

namespace game::ui {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<LocalizeText>("LocalizeText").Add<LocalizeString>("LocalizeString");
}

}  // namespace game::ui
