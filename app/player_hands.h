#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "game/ui/window_type.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {
class WindowBase;
}  // namespace game

namespace app {

// What the scripted and the automatic player do and see: they press buttons, read labels and
// touch the screen the way a player would, through these helpers only.

std::optional<game::WindowType> WindowTypeFromName(const std::string& name);
// "A/B/C" as the steps of a child path.
std::vector<std::string> SplitPath(const std::string& path);
// The open windows' names, "Login, Lobby", or "none".
std::string OpenWindowNames();

// The start-up has not opened the lobby yet, or a scene's entry (its flash) is still running:
// presses then are refused or lost.
bool GameBusy();

// Presses the button at `path` on the open window `type` as a finger would: it must be there,
// shown, interactable and not under a higher window. Returns the problem; empty once pressed.
std::string Press(game::WindowType type, const std::string& path);
// The same checks without the press: empty when the button could be pressed now.
std::string CheckPressable(game::WindowType type, const std::string& path);

// The label at `path` on the window `type` (open or not); none with the problem in `problem`.
engine::Text* FindLabel(game::WindowType type, const std::string& path, std::string& problem);
// Whether the child at `path` of the open window `type` is shown.
bool IsShown(game::WindowType type, const std::string& path);

// One touch gesture, played a frame at a time after each frame: a tap is down in one frame and
// up in the next; a drag is down, a move a frame over kDragFrames frames, then up at its end.
class Gesture {
public:
    static constexpr int kDragFrames = 10;

    static Gesture Tap(engine::Vector2 at) { return Gesture(at, at, false); }
    static Gesture Drag(engine::Vector2 from, engine::Vector2 to) {
        return Gesture(from, to, true);
    }

    // Sends this frame's part; true once the finger has been lifted.
    bool Step();

private:
    Gesture(engine::Vector2 from, engine::Vector2 to, bool drag)
        : from_(from), to_(to), drag_(drag) {}

    engine::Vector2 from_;
    engine::Vector2 to_;
    bool drag_;
    int frame_ = 0;
};

}  // namespace app
