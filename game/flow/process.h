#pragma once

// What the app and every test fixture set up once for the whole game, and what puts it back.

namespace engine {
class TypeRegistry;
}

namespace game {

// Every component type that the game's templates and scenes carry: engine/'s, then each game
// room's RegisterTypes, then the flow's own.
void RegisterTypes(engine::TypeRegistry& registry);

// Every process-wide state of the game and of engine/ back as at process start: the bundle
// loader (its bundles unloaded), the sprite sets and facing table, the battle's scene-loading
// hook, the loading window's counters and the language, then engine::ResetProcessState.
// Nothing on disk is touched.
void ResetProcessState();

}  // namespace game
