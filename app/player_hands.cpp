/*
 * Finds controls on the open windows by window type and child path, and works them with simulated
 * touches. A press is first checked against the window, the node, the game's state and what lies
 * on top at the point; then a tap goes through the input layer over several frames, and the event
 * system's record of the last tap tells what came of it. Lookups and checks report failure through
 * a `problem` text meant for messages. Gestures advance one part per Step, so they need one call
 * after each engine frame.
 */
#include "app/player_hands.h"

#include <sstream>

#include "engine/input/input.h"
#include "engine/runtime/enum_names.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/flow/game_engine.h"
#include "game/player/player_info.h"
#include "game/ui/gui_controller.h"

namespace app {

namespace {

// The finger the players' touches use.
constexpr int kFinger = 0;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The type an open window is registered under, for messages.
std::string OwningName(game::WindowBase* window) {
    // Relies on WindowType counting up from 0 with None as its end; a type placed after None would
    // not be found.
    for (int value = 0; value < static_cast<int>(game::WindowType::None); ++value) {
        const auto type = static_cast<game::WindowType>(value);
        if (game::GUIController::Instance()->GetOpenWindow(type) == window)
            return "the open window " + engine::ToText(type);
    }
    return "another window";
}

// The path of `node` below the window's own object, for messages.
std::string PathBelow(game::WindowBase* window, engine::Transform* node) {
    std::string path;
    // Climbs from the node and puts each name in front: "Ok", then "Row/Ok", then "Panel/Row/Ok".
    // The window's own name is left out, so the window's own node gives an empty path.
    for (engine::Transform* at = node; at && at != window->transform(); at = at->parent())
        path = at->gameObject()->name() + (path.empty() ? "" : "/" + path);
    return path;
}

// Where a finger presses the button: the centre of its rectangle, else (a backdrop button
// whose middle lies under its window's own panel) the first point of a grid over it where the
// button takes the pointer. None, with the problem the centre meets, when no point does.
std::optional<engine::Vector2> PressPoint(game::WindowBase* window, engine::Button* button,
                                          const std::string& path, std::string& problem) {
    const engine::EventSystem* events = engine::EventSystem::current();
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!events) {
        problem = "no event system takes the pointer";
        return std::nullopt;
    }
    if (!rect) {
        problem = "the button " + Quoted(path) + " has no place on the screen";
        return std::nullopt;
    }
    const engine::ScreenRect area = rect->screenRect();
    const engine::Vector2 centre = area.center();
    // The usual case ends here; what follows finds out what is in the way and whether another
    // point will do.
    if (events->ButtonAt(centre) == button) return centre;
    const engine::Graphic* top = events->RaycastTop(centre);
    // Null when the graphic on top belongs to no window; the message then names its object
    // instead.
    game::WindowBase* owner =
        top ? top->gameObject()->GetComponentInParent<game::WindowBase>() : nullptr;
    if (!top) {
        problem = "nothing of the button " + Quoted(path) + " catches the pointer";
    } else if (owner != window) {
        // A cover from outside the window ends the search: the grid is tried only when the
        // window's own content is in the way.
        problem = "the button " + Quoted(path) + " is covered by " +
                  (owner ? OwningName(owner) : Quoted(top->gameObject()->name()));
    } else {
        // Set before the search and cleared on a hit, so that it is still there when the whole
        // grid fails.
        problem = "the centre of the button " + Quoted(path) + " is covered by " +
                  Quoted(PathBelow(window, top->transform()));
        constexpr int kGrid = 5;
        for (int row = 0; row < kGrid; ++row) {
            for (int column = 0; column < kGrid; ++column) {
                // Takes the middles of 5 by 5 cells, which keeps the points off the edges: on a
                // button 200 wide the columns lie 20, 60, 100, 140 and 180 from its minimum.
                const engine::Vector2 at =
                    area.min + engine::Vector2{area.size.x * (column + 0.5f) / kGrid,
                                               area.size.y * (row + 0.5f) / kGrid};
                if (events->ButtonAt(at) == button) {
                    problem.clear();
                    return at;
                }
            }
        }
    }
    return std::nullopt;
}

// The button the checks allow a press on and where to press it, or none with the problem.
engine::Button* PressableButton(game::WindowType type, const std::string& path,
                                std::string& problem, engine::Vector2* at = nullptr) {
    // The first check that fails gives the message. Each refusal has to set `problem`, since
    // CheckPressable looks at nothing else; on success the text may be left as the caller passed
    // it.
    engine::Transform* node = FindOnOpenWindow(type, path, problem);
    if (!node) return nullptr;
    auto* button = node->gameObject()->GetComponent<engine::Button>();
    if (!button) {
        problem = Quoted(path) + " is not a button";
    } else if (!node->gameObject()->activeInHierarchy()) {
        problem = "the button " + Quoted(path) + " is hidden";
    } else if (!button->IsInteractable()) {
        problem = "the button " + Quoted(path) + " is inactive";
    } else if (std::string refused = PressRefusal(); !refused.empty()) {
        // Asked before the search for a point, so that during a scene switch the message names the
        // switch and not whatever covers the button.
        problem = "the windows take no press: " + refused;
    } else if (const auto point = PressPoint(game::GUIController::Instance()->GetOpenWindow(type),
                                             button, path, problem)) {
        if (at) *at = *point;
        return button;
    }
    return nullptr;
}

}  // namespace

std::optional<game::WindowType> WindowTypeFromName(const std::string& name) {
    const auto type = engine::FromText<game::WindowType>(name);
    // None stands for no window, so it is turned into an empty result and callers need not test
    // for it.
    if (type == game::WindowType::None) return std::nullopt;
    return type;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> steps;
    std::string step;
    std::istringstream in(path);
    // An empty step inside is kept and a trailing slash adds none: "A//B" gives "A", "", "B", and
    // "A/" gives just "A". An empty path gives no steps.
    while (std::getline(in, step, '/'))
        steps.push_back(step);
    return steps;
}

std::string OpenWindowNames() {
    std::string names;
    // The names come in the order of the enumeration, not in the order the windows were opened.
    for (int value = 0; value < static_cast<int>(game::WindowType::None); ++value) {
        const auto type = static_cast<game::WindowType>(value);
        if (game::GUIController::Instance()->GetOpenWindow(type))
            names += (names.empty() ? "" : ", ") + engine::ToText(type);
    }
    return names.empty() ? "none" : names;
}

std::string PressRefusal() {
    // RunFrames also installs this function as the event system's press gate, so the check before
    // a tap and the tap itself follow the same rule. Start-up is tested first, and only the first
    // reason that holds is reported.
    if (!game::PlayerInfo::Instance()->IsInit) return "the start-up is under way";
    const game::GameEngine* gameEngine = game::GameEngine::Instance();
    if (gameEngine->IsEntering()) return "the scene's entry is under way";
    if (gameEngine->IsLoading) return "a scene switch is under way";
    return {};
}

bool GameBusy() {
    return !PressRefusal().empty();
}

// Does not test whether the node is shown; callers that care look at activeInHierarchy themselves.
// `problem` is written only on failure.
engine::Transform* FindOnOpenWindow(game::WindowType type, const std::string& path,
                                    std::string& problem) {
    const std::string name = engine::ToText(type);
    game::WindowBase* window = game::GUIController::Instance()->GetOpenWindow(type);
    if (!window) {
        problem = "the window " + name + " is not open (open: " + OpenWindowNames() + ")";
        return nullptr;
    }
    engine::Transform* node =
        game::WindowBase::FindChildByTreePath(window->transform(), SplitPath(path));
    if (!node) problem = name + " has no child " + Quoted(path);
    return node;
}

std::string CheckPressable(game::WindowType type, const std::string& path) {
    std::string problem;
    // The button is not needed here, only the text; no touch is sent.
    PressableButton(type, path, problem);
    return problem;
}

engine::Text* FindLabel(game::WindowType type, const std::string& path, std::string& problem) {
    engine::Transform* node = FindOnOpenWindow(type, path, problem);
    auto* label = node ? node->gameObject()->GetComponent<engine::Text>() : nullptr;
    // A missing node has already set its own message, which the test of `node` keeps from being
    // overwritten.
    if (node && !label) problem = engine::ToText(type) + " has no text at " + Quoted(path);
    return label;
}

bool IsShown(game::WindowType type, const std::string& path) {
    // The message is dropped: a closed window or a missing child simply counts as not shown.
    std::string problem;
    engine::Transform* node = FindOnOpenWindow(type, path, problem);
    return node && node->gameObject()->activeInHierarchy();
}

bool Gesture::Step() {
    // A tap takes three calls: down, up, then true. A drag takes thirteen: down, ten moves, up,
    // then true. Calls after that send nothing and return true again.
    const int frame = frame_++;
    if (frame == 0) {
        engine::InputDevice::TouchDown(kFinger, from_);
        return false;
    }
    const int moves = drag_ ? kDragFrames : 0;
    if (frame <= moves) {
        // Runs from 0.1 to 1.0 over the ten moves, so the finger has reached `to_` before the
        // lift, which is given no position of its own.
        const float share = static_cast<float>(frame) / static_cast<float>(kDragFrames);
        engine::InputDevice::TouchMove(kFinger, from_ + (to_ - from_) * share);
        return false;
    }
    if (frame == moves + 1) {
        engine::InputDevice::TouchUp(kFinger);
        return false;
    }
    // Reported one call after the lift, when the engine has had a frame to handle it;
    // ButtonPress::Step depends on this to read the tap's result.
    return true;
}

// The frame is noted so that Step can tell this tap from an earlier one.
ButtonPress::ButtonPress(engine::Button* button, engine::Vector2 at)
    : button_(button), tap_(Gesture::Tap(at)), startFrame_(engine::Time::frameCount()) {}

std::optional<ButtonPress> ButtonPress::Start(game::WindowType type, const std::string& path,
                                              std::string& problem) {
    // Filled only when a button comes back. The touch itself starts with the first Step, not here.
    engine::Vector2 at;
    engine::Button* button = PressableButton(type, path, problem, &at);
    if (!button) return std::nullopt;
    return ButtonPress(button, at);
}

bool ButtonPress::Step(std::string& problem) {
    if (!tap_.Step()) return false;
    std::optional<engine::EventSystem::TapResult> tap;
    if (const engine::EventSystem* events = engine::EventSystem::current()) tap = events->lastTap();
    // Only a tap newer than the start counts: for a press started in frame 100, one recorded in
    // frame 100 or before belongs to something earlier. `pressed` is tested by itself as well,
    // because an empty one could otherwise equal a `button_` that has gone empty.
    if (tap && tap->frame > startFrame_ && tap->pressed && tap->pressed == button_) {
        problem.clear();
    } else if (tap && tap->frame > startFrame_ && !tap->refused.empty()) {
        problem = "the press was refused: " + tap->refused;
    } else {
        // Also reached when there is no event system or no tap newer than the start.
        const engine::Vector2 at = tap_.from();
        problem = engine::Format("the tap at ({0}, {1}) pressed nothing", at.x, at.y);
    }
    // True means ended, not succeeded; the caller tells the two apart by whether `problem` is
    // empty.
    return true;
}

std::optional<Gesture> Swipe(game::WindowType type, const std::string& path, bool left,
                             std::string& problem) {
    engine::Transform* node = FindOnOpenWindow(type, path, problem);
    if (!node) return std::nullopt;
    auto* rect = node->gameObject()->GetComponent<engine::RectTransform>();
    // Asks only for a shown node with a rectangle; neither PressRefusal nor what covers the
    // control is looked at here.
    if (!node->gameObject()->activeInHierarchy()) {
        problem = Quoted(path) + " is hidden";
    } else if (!rect) {
        problem = Quoted(path) + " has no place on the screen";
    } else {
        const engine::ScreenRect area = rect->screenRect();
        // Holds a sixth of the width, so that going from one side of the centre to the other
        // covers a third: on a control 600 wide, a swipe to the left runs from 400 to 200. The
        // height stays at the centre.
        const engine::Vector2 third{area.size.x / 6, 0};
        const engine::Vector2 centre = area.center();
        return left ? Gesture::Drag(centre + third, centre - third)
                    : Gesture::Drag(centre - third, centre + third);
    }
    return std::nullopt;
}

}  // namespace app
