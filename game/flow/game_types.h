#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers every component type that the game's templates and scenes carry.
void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
