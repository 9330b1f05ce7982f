/*
 * Shows, hides and orders one window and resolves the children of its layout by name. Init has to
 * come before the depth methods, since it fetches the canvas they work on; without one, SetDepth
 * does nothing and GetDepth gives 0. A FindControl that fails ends in ReportMissing, which logs
 * the full path.
 */
#include "game/ui/window_base.h"

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"

namespace game {

WindowBase::WindowBase() = default;

void WindowBase::Init(engine::Transform* parent) {
    canvas = GetComponent<engine::Canvas>();
    transform()->SetParent(parent, true);
}

void WindowBase::OpenWindow() {
    gameObject()->SetActive(true);
}

void WindowBase::CloseWindow() {
    // A second close, or one made by a callback while the window is hidden, stops here, so the
    // callbacks do not run twice.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    // By index, reading the length each time: a callback may add another, which runs too.
    for (std::size_t i = 0; i < closeCallbacks.size(); ++i) {
        // Copied because a callback that registers another can make the vector reallocate, which
        // would leave a reference dangling.
        const Callback callback = closeCallbacks[i];
        if (callback) callback();
    }
    closeCallbacks.clear();
}

void WindowBase::SetDepth(int depth) {
    if (engine::Canvas* own = canvas.get()) own->sortingOrder = depth;
}

int WindowBase::GetDepth() const {
    const engine::Canvas* own = canvas.get();
    return own ? own->sortingOrder : 0;
}

bool WindowBase::HasCanvas() const {
    return canvas != nullptr;
}

void WindowBase::UpdateUI() {}

void WindowBase::RegisterCloseCallback(Callback callback) {
    // An equal callback is also turned down while CloseWindow is running the list, since the list
    // is cleared only after the loop.
    for (const Callback& held : closeCallbacks) {
        if (held == callback) return;
    }
    closeCallbacks.push_back(callback);
}

engine::Transform* WindowBase::FindChildByTreePath(engine::Transform* root,
                                                   const std::vector<std::string>& path) {
    engine::Transform* current = root;
    for (const std::string& name : path) {
        if (!current) break;
        engine::Transform* match = nullptr;
        // The first match is final: if two children are named A and only the second holds B, the
        // path A, B finds nothing.
        for (int i = 0; i < current->childCount(); ++i) {
            engine::Transform* child = current->GetChild(i);
            if (engine::EqualsIgnoreCase(child->gameObject()->name(), name)) {
                match = child;
                break;
            }
        }
        current = match;
    }
    return current;
}

engine::Ref<engine::SceneObject> WindowBase::BindAction(engine::Transform* from,
                                                        const std::vector<std::string>& path,
                                                        std::function<void()> action) {
    engine::Button* button = FindControl<engine::Button>(from, path);
    if (!button) return {};
    button->onClick.AddListener(std::move(action));
    return engine::Ref<engine::SceneObject>(button->gameObject());
}

void WindowBase::ReportMissing(engine::Transform* from, const std::vector<std::string>& path,
                               const char* what) const {
    // Named from the window's own object, so a look-up below a part of the layout names it all.
    std::vector<std::string> steps;
    // Names are gathered from the bottom up and then joined in reverse: starting at List inside
    // Panel with the path Ok, the log names Panel/List/Ok.
    for (engine::Transform* at = from; at && at != transform(); at = at->parent())
        steps.push_back(at->gameObject()->name());
    std::string joined;
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        joined += (joined.empty() ? "" : "/") + *step;
    for (const std::string& name : path)
        joined += (joined.empty() ? "" : "/") + name;
    engine::Log::Error("Window \"" + gameObject()->name() + "\": the child \"" + joined + "\" " +
                       what);
}

}  // namespace game
