#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/player_hands.h"

namespace app {

// A player driven from the command line: a first choice at the login window, then one trip
// from the lobby to a battle fought to its result and back. Stepped once per frame, after the
// frame.
class ScriptedPlayer {
public:
    enum class Choice { None, Guest, SignIn };

    ScriptedPlayer(Choice choice, bool battle, bool hangar = false)
        : choice_(choice), battle_(battle), hangar_(hangar) {}

    void Step();
    // Whether everything asked for has been done (or found impossible).
    bool Done() const { return stage_ == Stage::Done; }

private:
    enum class Stage { Choose, Hangar, ToBattle, InBattle, ToLobby, Done };

    void Choose();
    void Hangar();
    // Starts the press of the button `name` on the open window, as a touch would; `refused`
    // runs with the problem when it cannot be made or presses nothing.
    void PressButton(game::WindowType window, const std::string& name,
                     std::function<void()> refused);

    Choice choice_;
    bool battle_;
    bool hangar_;
    bool chosen_ = false;
    bool started_ = false;
    Stage stage_ = Stage::Choose;
    // The press under way and what follows when it is refused.
    std::optional<ButtonPress> press_;
    std::function<void()> refused_;
};

}  // namespace app
