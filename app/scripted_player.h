#pragma once

#include <string>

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

    Choice choice_;
    bool battle_;
    bool hangar_;
    bool chosen_ = false;
    bool started_ = false;
    Stage stage_ = Stage::Choose;
};

}  // namespace app
