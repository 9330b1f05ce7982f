#pragma once

#include <string_view>
#include <utility>

#include "engine/runtime/enum_names.h"

namespace game {

// The game's two scenes, as the scene switch names them.
enum class SceneKey { Lobby, Battle, None };

}  // namespace game

template <>
struct engine::EnumNames<game::SceneKey> {
    using E = game::SceneKey;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Lobby, "Lobby"},
        {E::Battle, "Battle"},
        {E::None, "None"},
    };
};
