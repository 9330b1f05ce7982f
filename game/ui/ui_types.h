#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::ui {

// Registers the game's own interface component types: localized labels and sprite animation.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::ui
