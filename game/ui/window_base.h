#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "game/core/observable_value.h"

namespace engine {
class Canvas;
class Transform;
}  // namespace engine

namespace game {

// A child of a window's layout: the names of the steps below the window's root. Each window
// lists the children it binds in one place, which its Init looks up and the pack check asks of
// the layout.
using ChildPath = std::vector<std::string>;

// The path of `steps` below the child at `at`.
inline ChildPath Below(ChildPath at, const ChildPath& steps) {
    at.insert(at.end(), steps.begin(), steps.end());
    return at;
}

// The base of every window: a place under the window manager's root, a depth (the sorting
// order of the canvas on the window's own root object), showing and hiding with one-shot close
// callbacks, and a look-up of named children. Only the window manager calls the virtual
// operations; a plain WindowBase is itself a usable window.
class WindowBase : public engine::Component {
public:
    using Callback = Handler<>;

    WindowBase();

    // Hides the window and runs the close callbacks once; a hidden window keeps them.
    virtual void CloseWindow();
    // The canvas sorting order; ignored without a canvas.
    virtual void SetDepth(int depth);
    virtual void OpenWindow();
    // Refresh hook, run on the windows that stay open when another one closes.
    virtual void UpdateUI();
    // Takes the canvas of the window's root object and hangs the window under `parent`.
    virtual void Init(engine::Transform* parent);

    // 0 without a canvas.
    int GetDepth() const;
    // Whether the window takes part in the depth order at all.
    bool HasCanvas() const;
    // Appends the callback unless an equal one (same receiver, same operation) is held.
    void RegisterCloseCallback(Callback callback);
    std::size_t CloseCallbackCount() const { return closeCallbacks.size(); }

    // Follows `path` from `root` one child name at a time, comparing names without regard to
    // case and taking the first match in child order. The empty path gives `root`; a missing
    // root or a step without a match gives none.
    static engine::Transform* FindChildByTreePath(engine::Transform* root,
                                                  const std::vector<std::string>& path);

    // The manager closes the window only while this is set.
    bool IsClose = true;
    // When set, the manager's RemoveAll destroys the window even when not forced.
    bool IsDestroy = false;

protected:
    // The component of type T on the child at `path` under this window's own object (with T =
    // engine::SceneObject, the child itself), or none (with an error naming the window and the
    // path).
    template <class T>
    T* FindControl(const std::vector<std::string>& path) const {
        return FindControl<T>(transform(), path);
    }
    // The same from `from`, a node of this window's layout.
    template <class T>
    T* FindControl(engine::Transform* from, const std::vector<std::string>& path) const;

    // Binds the button at `path` (below `from`) to an operation of this window, called while
    // the window lives; the button's object, or none (logged) when the layout lacks it.
    template <class Window>
    engine::Ref<engine::SceneObject> BindButton(engine::Transform* from,
                                                const std::vector<std::string>& path,
                                                void (Window::*press)()) {
        return BindAction(from, path,
                          [self = engine::Ref<Window>(static_cast<Window*>(this)), press] {
                              if (Window* window = self.get()) (window->*press)();
                          });
    }
    template <class Window>
    engine::Ref<engine::SceneObject> BindButton(const std::vector<std::string>& path,
                                                void (Window::*press)()) {
        return BindButton(transform(), path, press);
    }

    std::vector<Callback> closeCallbacks;
    engine::Ref<engine::Canvas> canvas;

private:
    engine::Ref<engine::SceneObject> BindAction(engine::Transform* from,
                                                const std::vector<std::string>& path,
                                                std::function<void()> action);
    void ReportMissing(engine::Transform* from, const std::vector<std::string>& path,
                       const char* what) const;
};

template <class T>
T* WindowBase::FindControl(engine::Transform* from, const std::vector<std::string>& path) const {
    engine::Transform* node = FindChildByTreePath(from, path);
    T* control = nullptr;
    if constexpr (std::is_same_v<T, engine::SceneObject>) {
        control = node ? node->gameObject() : nullptr;
    } else {
        control = node ? node->gameObject()->GetComponent<T>() : nullptr;
    }
    if (!control) ReportMissing(from, path, node ? "has no such control" : "is missing");
    return control;
}

}  // namespace game
