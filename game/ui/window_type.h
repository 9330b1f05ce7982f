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

// The member's name, for the log; "None" for any other value.
constexpr const char* WindowTypeName(WindowType type) {
    switch (type) {
        case WindowType::Login:
            return "Login";
        case WindowType::Lobby:
            return "Lobby";
        case WindowType::Planets:
            return "Planets";
        case WindowType::Battle:
            return "Battle";
        case WindowType::Result:
            return "Result";
        case WindowType::Reward:
            return "Reward";
        case WindowType::Flash:
            return "Flash";
        case WindowType::MessageBox:
            return "MessageBox";
        case WindowType::Loading:
            return "Loading";
        case WindowType::Waiting:
            return "Waiting";
        case WindowType::Languages:
            return "Languages";
        case WindowType::State:
            return "State";
        case WindowType::Shop:
            return "Shop";
        case WindowType::Advertising:
            return "Advertising";
        case WindowType::None:
            break;
    }
    return "None";
}

}  // namespace game
