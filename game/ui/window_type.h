#pragma once

#include <string_view>
#include <utility>

#include "engine/runtime/enum_names.h"

namespace game {

// The identifier of a window, under which the window manager registers and opens it.
enum class WindowType {
    Login = 0,
    Lobby = 1,
    Planets = 2,
    Battle = 3,
    Result = 4,
    Reward = 5,
    Flash = 6,
    MessageBox = 7,
    Loading = 8,
    Waiting = 9,
    Languages = 10,
    State = 11,
    Shop = 12,
    Advertising = 13,
    // No window; where the search for the top window starts.
    None = 15,
};

}  // namespace game

template <>
struct engine::EnumNames<game::WindowType> {
    using E = game::WindowType;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Login, "Login"},         {E::Lobby, "Lobby"},
        {E::Planets, "Planets"},     {E::Battle, "Battle"},
        {E::Result, "Result"},       {E::Reward, "Reward"},
        {E::Flash, "Flash"},         {E::MessageBox, "MessageBox"},
        {E::Loading, "Loading"},     {E::Waiting, "Waiting"},
        {E::Languages, "Languages"}, {E::State, "State"},
        {E::Shop, "Shop"},           {E::Advertising, "Advertising"},
        {E::None, "None"},
    };
};
