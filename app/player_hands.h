#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/object.h"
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

// Why the windows take no press now: the start-up has not opened the lobby yet, a scene
// switch or a scene's entry (its flash) is under way; empty when they take one. The event
// system asks it at every tap.
std::string PressRefusal();
// Whether the game is in one of those moments.
bool GameBusy();

// The node at `path` on the open window `type`; none with the problem in `problem`.
engine::Transform* FindOnOpenWindow(game::WindowType type, const std::string& path,
                                    std::string& problem);
// The checks a press of the button at `path` on the open window `type` must pass: it is there,
// shown, interactable, presses are taken now, and at its centre it is the button that takes
// the pointer (no higher window or other control over it). The problem; empty when it passes.
std::string CheckPressable(game::WindowType type, const std::string& path);

// The label at `path` on the open window `type`; none with the problem in `problem`.
engine::Text* FindLabel(game::WindowType type, const std::string& path, std::string& problem);
// Whether the child at `path` of the open window `type` is shown.
bool IsShown(game::WindowType type, const std::string& path);

// One touch gesture, played a frame at a time after each frame: a tap is down in one frame and
// up in the next; a drag is down, a move a frame over kDragFrames frames, then up at its end.
// It ends once a frame has seen the finger lifted, so that what the lift does has been done.
class Gesture {
public:
    static constexpr int kDragFrames = 10;

    static Gesture Tap(engine::Vector2 at) { return Gesture(at, at, false); }
    static Gesture Drag(engine::Vector2 from, engine::Vector2 to) {
        return Gesture(from, to, true);
    }

    // Sends this frame's part; true once the lift has been seen.
    bool Step();
    engine::Vector2 from() const { return from_; }

private:
    Gesture(engine::Vector2 from, engine::Vector2 to, bool drag)
        : from_(from), to_(to), drag_(drag) {}

    engine::Vector2 from_;
    engine::Vector2 to_;
    bool drag_;
    int frame_ = 0;
};

// A press of a button as a finger makes it: a tap at the centre of the button's rectangle on
// the screen, through the input layer and the event system, so that it meets the tests a
// finger meets.
class ButtonPress {
public:
    // The press of the button at `path` on the open window `type`, once CheckPressable passes;
    // none with the problem in `problem`.
    static std::optional<ButtonPress> Start(game::WindowType type, const std::string& path,
                                            std::string& problem);
    // Plays this frame's part of the tap; true once it has ended, with `problem` empty when the
    // button was pressed and saying why otherwise.
    bool Step(std::string& problem);

private:
    ButtonPress(engine::Button* button, engine::Vector2 at);

    engine::Ref<engine::Button> button_;
    Gesture tap_;
    std::uint64_t startFrame_;
};

// A swipe across the control at `path` on the open window `type`: a drag over the middle third
// of its rectangle, the finger moving toward `left` or right; none with the problem.
std::optional<Gesture> Swipe(game::WindowType type, const std::string& path, bool left,
                             std::string& problem);

}  // namespace app
