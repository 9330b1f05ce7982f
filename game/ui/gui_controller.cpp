/*
 * Keeps the registered windows and a second map of those now open, and turns opening, raising and
 * closing into changes of canvas depth. A registration first looks for a live window; otherwise it
 * instantiates the layout, initialises and hides the result, and may open it. Opening a window
 * with a canvas takes nextDepth and moves it up, and CloseWindow moves it back. Walks that call
 * into windows use a snapshot, because a window may open or close others meanwhile.
 */
#include "game/ui/gui_controller.h"

#include "engine/assets/template.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/asset_bundle_manager.h"

namespace game {

namespace {

constexpr int kDepthStep = 100;
// nextDepth starts at this same number in the header, so both must be changed together. It has to
// stay above 0, the depth CloseWindowLast reads as no candidate.
constexpr int kFirstDepth = 100;

// What is on screen shows in the console log.
void LogShown(WindowType type, const char* what) {
    engine::Log::Info("Window " + engine::ToText(type) + " " + what);
}

}  // namespace

std::shared_ptr<engine::Template> GUIController::LoadGuiLayout(const std::string& assetName) {
    return AssetBundles::AssetBundleManager::LoadAsset<engine::Template>("gui", assetName);
}

GUIController::GUIController() : LoadLayout(&LoadGuiLayout) {}

// The entry of a destroyed window stays in the map, but its reference reads as null, so it counts
// as absent and a new registration overwrites it.
WindowBase* GUIController::Live(const std::map<WindowType, engine::Ref<WindowBase>>& map,
                                WindowType type) {
    const auto it = map.find(type);
    return it == map.end() ? nullptr : it->second.get();
}

WindowBase* GUIController::FindRegistered(const std::string& assetName, WindowType type,
                                          bool open) {
    engine::Log::Info("GUIController  assetName =  " + assetName);
    WindowBase* registered = Live(windows, type);
    if (!registered) return nullptr;
    if (open) OpenWindow(type);
    return registered;
}

engine::SceneObject* GUIController::MakeFromLayout(const std::string& assetName) {
    std::shared_ptr<engine::Template> layout = LoadLayout ? LoadLayout(assetName) : nullptr;
    if (!layout) return nullptr;
    return engine::Instantiate(*layout);
}

void GUIController::Enter(WindowType type, WindowBase* window, bool open) {
    windows[type] = window;
    // Init fetches the canvas, so it has to run before OpenWindow, which asks HasCanvas whether to
    // give out a depth.
    window->Init(transform());
    // Hidden directly: the window was never open, so no close step runs.
    window->gameObject()->SetActive(false);
    if (open) OpenWindow(type);
}

std::vector<GUIController::Entry> GUIController::OpenSnapshot() const {
    std::vector<Entry> entries;
    for (const auto& [type, window] : openWindows) {
        if (WindowBase* live = window.get()) entries.push_back({type, live});
    }
    return entries;
}

WindowBase* GUIController::OpenWindow(WindowType type) {
    WindowBase* window = Live(windows, type);
    if (!window) return nullptr;
    if (!Live(openWindows, type)) {
        // A window without a canvas has no depth and takes no place in the stack.
        if (window->HasCanvas()) {
            window->SetDepth(nextDepth);
            nextDepth += kDepthStep;
        }
        // Entered as open before the window's own OpenWindow runs, so code called from there
        // already finds it among the open windows.
        openWindows[type] = window;
        LogShown(type, "opened");
        window->OpenWindow();
        return window;
    }
    // Raising closes the gap and reuses the top place: with A, B, C at 100, 200, 300 and nextDepth
    // 400, raising A moves B to 100 and C to 200, then puts A at 300. nextDepth stays.
    if (window->HasCanvas()) {
        const int depth = window->GetDepth();
        for (const Entry& open : OpenSnapshot()) {
            if (open.window->HasCanvas() && open.window->GetDepth() > depth)
                open.window->SetDepth(open.window->GetDepth() - kDepthStep);
        }
        window->SetDepth(nextDepth - kDepthStep);
    }
    return window;
}

void GUIController::TakeOutOfStack(WindowType type) {
    WindowBase* window = Live(openWindows, type);
    openWindows.erase(type);
    if (!window || !window->HasCanvas()) return;
    // With depths 100, 200, 300 and nextDepth 400, taking out 200 lowers nextDepth to 300 and the
    // top window to 200.
    const int depth = window->GetDepth();
    nextDepth -= kDepthStep;
    for (const Entry& open : OpenSnapshot()) {
        if (open.window->HasCanvas() && open.window->GetDepth() > depth)
            open.window->SetDepth(open.window->GetDepth() - kDepthStep);
    }
}

bool GUIController::CloseWindow(WindowType type) {
    WindowBase* window = Live(openWindows, type);
    if (!window || !window->IsClose) return false;
    // Leaves the stack first, so the refresh skips this window, and its close callbacks, which run
    // last, see the remaining windows already moved down.
    TakeOutOfStack(type);
    for (const Entry& open : OpenSnapshot())
        open.window->UpdateUI();
    LogShown(type, "closed");
    window->CloseWindow();
    return true;
}

void GUIController::CloseWindowAll() {
    const std::vector<Entry> open = OpenSnapshot();
    openWindows.clear();
    for (const Entry& entry : open) {
        // A close callback may have opened it again; then it stays open.
        if (entry.window->IsClose && !Live(openWindows, entry.type)) {
            LogShown(entry.type, "closed");
            entry.window->CloseWindow();
        }
    }
}

bool GUIController::CloseWindowLast() {
    WindowType best = WindowType::None;
    int bestDepth = 0;
    for (const Entry& open : OpenSnapshot()) {
        // The depth must exceed 0, so a window without a canvas is not picked. With a closable
        // window at 100 and one at 200 whose IsClose is off, the one at 100 closes.
        if (open.window->GetDepth() > bestDepth && open.window->IsClose) {
            best = open.type;
            bestDepth = open.window->GetDepth();
        }
    }
    if (best == WindowType::None) return false;
    return CloseWindow(best);
}

WindowBase* GUIController::GetWindow(WindowType type) const {
    if (WindowBase* open = Live(openWindows, type)) return open;
    return Live(windows, type);
}

WindowBase* GUIController::GetOpenWindow(WindowType type) const {
    return Live(openWindows, type);
}

bool GUIController::IsPopupWindow() const {
    return OpenSnapshot().size() > 1;
}

void GUIController::UpdateUI() {
    for (const Entry& open : OpenSnapshot())
        open.window->UpdateUI();
}

void GUIController::RemoveAll(bool force) {
    nextDepth = kFirstDepth;
    // The stack is emptied before any window closes, so that close callbacks which open or
    // close windows work on the new, empty stack.
    const std::vector<Entry> open = OpenSnapshot();
    openWindows.clear();
    for (const Entry& entry : open) {
        if (!Live(openWindows, entry.type)) {
            LogShown(entry.type, "closed");
            entry.window->CloseWindow();
        }
    }

    // Types are collected first because erasing from the map inside the range loop would
    // invalidate its iterator. Entries whose window is already gone are dropped as well.
    std::vector<WindowType> gone;
    for (const auto& [type, window] : windows) {
        WindowBase* live = window.get();
        if (!live) {
            gone.push_back(type);
        } else if (force || live->IsDestroy) {
            engine::Destroy(live->gameObject());
            gone.push_back(type);
        }
    }
    for (WindowType type : gone) {
        windows.erase(type);
        // Opened again by a close callback, but about to go.
        TakeOutOfStack(type);
    }
}

}  // namespace game
