#pragma once

namespace game {

// The game's two scenes, as the scene switch names them.
enum class SceneKey { Lobby, Battle, None };

}  // namespace game
