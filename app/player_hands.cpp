#include "app/player_hands.h"

#include <sstream>

#include "engine/input/input.h"
#include "engine/runtime/enum_names.h"
#include "engine/scene/scene_object.h"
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
    for (int value = 0; value < static_cast<int>(game::WindowType::None); ++value) {
        const auto type = static_cast<game::WindowType>(value);
        if (game::GUIController::Instance()->GetOpenWindow(type) == window)
            return "the open window " + engine::ToText(type);
    }
    return "another window";
}

// The window an object belongs to: the nearest WindowBase on it or above it.
game::WindowBase* OwningWindow(engine::SceneObject* object) {
    for (engine::Transform* at = object->transform(); at; at = at->parent()) {
        if (auto* window = at->gameObject()->GetComponent<game::WindowBase>()) return window;
    }
    return nullptr;
}

// The open window above `window` whose user interface catches the pointer at the button's
// centre, or none.
game::WindowBase* CoveringWindow(game::WindowBase* window, engine::Button* button) {
    auto* rect = button->GetComponent<engine::RectTransform>();
    if (!rect) return nullptr;
    engine::EventSystem probe;
    for (engine::Graphic* hit : probe.RaycastAll(rect->screenRect().center())) {
        game::WindowBase* owner = OwningWindow(hit->gameObject());
        if (owner == window) return nullptr;
        if (owner && owner->GetDepth() > window->GetDepth()) return owner;
    }
    return nullptr;
}

engine::Transform* FindOnOpenWindow(game::WindowType type, const std::string& path) {
    game::WindowBase* window = game::GUIController::Instance()->GetOpenWindow(type);
    return window ? game::WindowBase::FindChildByTreePath(window->transform(), SplitPath(path))
                  : nullptr;
}

// The button the checks allow a press on, or none with the problem.
engine::Button* PressableButton(game::WindowType type, const std::string& path,
                                std::string& problem) {
    const std::string name = engine::ToText(type);
    game::WindowBase* window = game::GUIController::Instance()->GetOpenWindow(type);
    if (!window) {
        problem = "the window " + name + " is not open (open: " + OpenWindowNames() + ")";
        return nullptr;
    }
    engine::Transform* node =
        game::WindowBase::FindChildByTreePath(window->transform(), SplitPath(path));
    auto* button = node ? node->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!node) {
        problem = name + " has no child " + Quoted(path);
    } else if (!button) {
        problem = Quoted(path) + " is not a button";
    } else if (!node->gameObject()->activeInHierarchy()) {
        problem = "the button " + Quoted(path) + " is hidden";
    } else if (!button->IsInteractable()) {
        problem = "the button " + Quoted(path) + " is inactive";
    } else if (game::WindowBase* cover = CoveringWindow(window, button)) {
        problem = "the button " + Quoted(path) + " is covered by " + OwningName(cover);
    } else {
        return button;
    }
    return nullptr;
}

}  // namespace

std::optional<game::WindowType> WindowTypeFromName(const std::string& name) {
    const auto type = engine::FromText<game::WindowType>(name);
    if (type == game::WindowType::None) return std::nullopt;
    return type;
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> steps;
    std::string step;
    std::istringstream in(path);
    while (std::getline(in, step, '/'))
        steps.push_back(step);
    return steps;
}

std::string OpenWindowNames() {
    std::string names;
    for (int value = 0; value < static_cast<int>(game::WindowType::None); ++value) {
        const auto type = static_cast<game::WindowType>(value);
        if (game::GUIController::Instance()->GetOpenWindow(type))
            names += (names.empty() ? "" : ", ") + engine::ToText(type);
    }
    return names.empty() ? "none" : names;
}

bool GameBusy() {
    if (!game::PlayerInfo::Instance()->IsInit) return true;
    const game::GameEngine* gameEngine = game::GameEngine::Instance();
    return gameEngine->IsEntering() || gameEngine->IsLoading;
}

std::string Press(game::WindowType type, const std::string& path) {
    std::string problem;
    if (engine::Button* button = PressableButton(type, path, problem)) button->Click();
    return problem;
}

std::string CheckPressable(game::WindowType type, const std::string& path) {
    std::string problem;
    PressableButton(type, path, problem);
    return problem;
}

engine::Text* FindLabel(game::WindowType type, const std::string& path, std::string& problem) {
    const std::string name = engine::ToText(type);
    game::WindowBase* window = game::GUIController::Instance()->GetWindow(type);
    engine::Transform* node =
        window ? game::WindowBase::FindChildByTreePath(window->transform(), SplitPath(path))
               : nullptr;
    auto* label = node ? node->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!window) {
        problem = "the window " + name + " is not registered";
    } else if (!label) {
        problem = name + " has no text at " + Quoted(path);
    }
    return label;
}

bool IsShown(game::WindowType type, const std::string& path) {
    engine::Transform* node = FindOnOpenWindow(type, path);
    return node && node->gameObject()->activeInHierarchy();
}

bool Gesture::Step() {
    const int frame = frame_++;
    if (frame == 0) {
        engine::InputDevice::TouchDown(kFinger, from_);
        return false;
    }
    if (drag_ && frame <= kDragFrames) {
        const float share = static_cast<float>(frame) / static_cast<float>(kDragFrames);
        engine::InputDevice::TouchMove(kFinger, from_ + (to_ - from_) * share);
        return false;
    }
    engine::InputDevice::TouchUp(kFinger);
    return true;
}

}  // namespace app
