#include "engine/ui/event_system.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

EventSystem* EventSystem::current() {
    for (EventSystem* system : FindObjectsOfType<EventSystem>()) {
        if (system->enabled()) return system;
    }
    return nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<Graphic*> hits;
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const std::vector<Graphic*> drawn = (*canvas)->GraphicsInDrawOrder();
        for (auto g = drawn.rbegin(); g != drawn.rend(); ++g) {
            if (!(*g)->raycastTarget) continue;
            const RectTransform* rect = (*g)->rectTransform();
            if (rect && rect->screenRect().Contains(screenPoint)) hits.push_back(*g);
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const {
    if (forced_) return *forced_;
    return !RaycastAll(screenPoint).empty();
}

}  // namespace engine
