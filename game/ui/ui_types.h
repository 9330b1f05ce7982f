#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::ui {

// Registers the game's own component types that window layouts carry.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace game::ui
