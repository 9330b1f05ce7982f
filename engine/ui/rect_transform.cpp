/*
 * Works out where a layout rectangle lies on the screen by following the rectangles above it.
 * Nothing is cached, so each call sees the present values all the way up. PlacePivotAt solves the
 * same sum for anchoredPosition.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/assets/field_codec.h"
#include "engine/scene/scene_object.h"

namespace engine {

void RectTransform::Register(TypeBuilder<RectTransform>& t) {
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("pivot", &RectTransform::pivot);
}

RectTransform* RectTransform::parentRect() const {
    const SceneObject* object = gameObject();
    // Objects without a rectangle are passed over, so a plain grouping object does not shift the
    // layout.
    for (const SceneObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (auto* rect = o->GetComponent<RectTransform>()) return rect;
    }
    return nullptr;
}

ScreenRect RectTransform::screenRect() const {
    const RectTransform* above = parentRect();
    const Vector2 reference = above ? above->screenRect().center() : Vector2::zero();
    const Vector2 size{std::max(sizeDelta.x, 0.0f), std::max(sizeDelta.y, 0.0f)};
    const Vector2 pivotPoint = reference + anchoredPosition;
    // With the reference at (400, 300), anchoredPosition (10, 0), size (100, 40) and a centred
    // pivot, the pivot stands at (410, 300) and the minimum corner at (360, 280).
    return {{pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y}, size};
}

void RectTransform::PlacePivotAt(Vector2 screenPoint) {
    const RectTransform* above = parentRect();
    anchoredPosition = screenPoint - (above ? above->screenRect().center() : Vector2::zero());
}

}  // namespace engine
