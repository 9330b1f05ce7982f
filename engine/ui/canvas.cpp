/*
 * Works out which canvases draw on their own, in what order, and which graphics each one draws.
 * Nesting is found by walking up the parents on every call, so nothing is cached when objects
 * move.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/assets/field_codec.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

void CollectGraphics(const SceneObject* object, const Canvas* owner, std::vector<Graphic*>& out) {
    if (!object->activeInHierarchy()) return;
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        // Comes before the graphics are gathered, because a nested canvas also owns those on its
        // own object and below. The owner is exempt, or a canvas that draws separately would
        // collect nothing.
        if (auto* nested = dynamic_cast<Canvas*>(c); nested && nested != owner) {
            if (!nested->enabled() || nested->drawsSeparately()) return;
        }
    }
    for (Graphic* g : object->GetComponents<Graphic>()) {
        if (g->isActiveAndEnabled() && !g->IsDestroyRequested()) out.push_back(g);
    }
    for (std::size_t i = 0; i < object->childCount(); ++i)
        CollectGraphics(object->GetChild(i), owner, out);
}

}  // namespace

void Canvas::Register(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
}

Canvas* Canvas::parentCanvas() const {
    const SceneObject* object = gameObject();
    for (const SceneObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (auto* canvas = o->GetComponent<Canvas>()) return canvas;
    }
    return nullptr;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* canvas = this;
    while (Canvas* above = canvas->parentCanvas())
        canvas = above;
    return const_cast<Canvas*>(canvas);
}

int Canvas::renderOrder() const {
    const Canvas* canvas = this;
    // Cannot run past the top: a canvas without a parent canvas draws separately. A nested canvas
    // with order 9 that does not override sorting, under a root with order 5, gives 5.
    while (!canvas->drawsSeparately())
        canvas = canvas->parentCanvas();
    return canvas->sortingOrder;
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
        if (canvas->enabled() && canvas->drawsSeparately()) out.push_back(canvas);
    }
    // Stable, so canvases with equal orders keep the sequence in which they were found.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (gameObject()) CollectGraphics(gameObject(), this, out);
    return out;
}

}  // namespace engine
