#pragma once

#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/ui/window_base.h"

namespace game {

// The steps of a "/"-joined child path.
inline std::vector<std::string> PathSteps(const std::string& path) {
    std::vector<std::string> steps;
    std::istringstream in(path);
    std::string step;
    while (std::getline(in, step, '/'))
        steps.push_back(step);
    return steps;
}

// The node at `path` below `root` (T = engine::SceneObject), or the first T on it; none, with
// an error naming the window and the path, when the layout lacks it.
template <class T>
T* LayoutNode(const WindowBase& window, engine::Transform* root, const std::string& path) {
    engine::Transform* node = WindowBase::FindChildByTreePath(root, PathSteps(path));
    T* found = nullptr;
    if (node) {
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            found = node->gameObject();
        } else {
            found = node->gameObject()->template GetComponent<T>();
        }
    }
    if (!found) {
        engine::Log::Error("Window \"" + window.gameObject()->name() + "\": the child \"" +
                           (root && root != window.transform() ? root->gameObject()->name() + "/"
                                                               : std::string()) +
                           path + "\" is missing or lacks its control");
    }
    return found;
}

}  // namespace game
