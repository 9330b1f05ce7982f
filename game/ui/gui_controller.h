#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/object.h"
#include "game/core/singleton.h"
#include "game/ui/window_base.h"
#include "game/ui/window_type.h"

namespace engine {
class SceneObject;
class Template;
}  // namespace engine

namespace game {

// The window manager. It makes every window once from its layout, keeps them by WindowType,
// and keeps the open ones in a stack by depth: a newly opened window goes on top at the next
// depth, one opened again is raised to the top, and closing one closes the gap. Depths step by
// 100 from 100. Its own object is the parent of every window and lasts across scene loads.
class GUIController : public Singleton<GUIController> {
public:
    // A window layout by asset name, or none.
    using LayoutLoader = std::function<std::shared_ptr<engine::Template>(const std::string&)>;

    GUIController();

    // The window of kind T registered under `type`, made from the layout `assetName` on first
    // registration, hidden, and opened when `open` is set. A type already registered is not
    // made again: it is opened (or raised) when `open` is set and returned. None when the
    // layout is missing.
    template <class T>
    T* RegistWindow(const std::string& assetName, WindowType type, bool open);

    // Shows the window on top, or raises it when it is open already; none when not registered.
    WindowBase* OpenWindow(WindowType type);
    // Closes an open window whose IsClose is set; the windows above move down and the others
    // refresh before it closes.
    bool CloseWindow(WindowType type);
    // Closes every open window whose IsClose is set and forgets the others (they stay shown).
    void CloseWindowAll();
    // Closes the top window that may be closed.
    bool CloseWindowLast();
    WindowBase* GetWindow(WindowType type) const;
    WindowBase* GetOpenWindow(WindowType type) const;
    bool IsPopupWindow() const;
    void UpdateUI();
    // Closes every open window whatever its IsClose, then destroys and unregisters the windows
    // with IsDestroy set, or every window when forced.
    void RemoveAll(bool force);

    // The depth the next newly opened window gets.
    int NextDepth() const { return nextDepth; }

    // Where layouts come from; LoadGuiLayout unless replaced.
    LayoutLoader LoadLayout;
    // The layout from the bundle "gui", which the asset bundle loader has loaded.
    static std::shared_ptr<engine::Template> LoadGuiLayout(const std::string& assetName);

private:
    struct Entry {
        WindowType type;
        WindowBase* window;
    };

    // Writes the registration log line; the window already registered under `type` (opened
    // when asked), or none.
    WindowBase* FindRegistered(const std::string& assetName, WindowType type, bool open);
    // A new copy of the layout at the top of the scene, or none.
    engine::SceneObject* MakeFromLayout(const std::string& assetName);
    // Registers, initialises and hides a new window, then opens it when asked.
    void Enter(WindowType type, WindowBase* window, bool open);
    // The open windows now, so that the walks survive windows opening and closing others.
    std::vector<Entry> OpenSnapshot() const;
    // Takes a window out of the stack: the windows above it move down.
    void TakeOutOfStack(WindowType type);
    static WindowBase* Live(const std::map<WindowType, engine::Ref<WindowBase>>& map,
                            WindowType type);

    std::map<WindowType, engine::Ref<WindowBase>> windows;
    std::map<WindowType, engine::Ref<WindowBase>> openWindows;
    int nextDepth = 100;
};

template <class T>
T* GUIController::RegistWindow(const std::string& assetName, WindowType type, bool open) {
    static_assert(std::is_base_of_v<WindowBase, T>, "windows derive WindowBase");
    if (WindowBase* registered = FindRegistered(assetName, type, open))
        return dynamic_cast<T*>(registered);
    engine::SceneObject* copy = MakeFromLayout(assetName);
    if (!copy) return nullptr;
    T* window = copy->AddComponent<T>();
    if (!window) return nullptr;
    Enter(type, window, open);
    return window;
}

}  // namespace game
