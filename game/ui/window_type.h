#pragma once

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
