#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;

// An axis-aligned rectangle in screen pixels: x to the right, y up, origin at the bottom left.
struct ScreenRect {
    Vector2 min;
    Vector2 size;

    Vector2 max() const { return min + size; }
    Vector2 center() const { return min + size * 0.5f; }
    // Inclusive at the minimum edges, exclusive at the maximum ones.
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x &&
               point.y < min.y + size.y;
    }
    constexpr bool operator==(const ScreenRect&) const = default;
};

// The rectangle a user-interface element takes in the layout. Its pivot stands at
// `anchoredPosition` from the centre of the nearest rectangle above it, or from the screen's
// origin when there is none; `pivot` says where in the rectangle that point lies (0 to 1 on each
// axis, the centre by default). Layout only: the object's Transform is not involved.
class RectTransform final : public Component {
public:
    static void Register(TypeBuilder<RectTransform>& t);

    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    Vector2 pivot{0.5f, 0.5f};

    // The nearest rectangle on an object above this one, or none.
    RectTransform* parentRect() const;
    // Where the rectangle lies on the screen. A negative size counts as zero.
    ScreenRect screenRect() const;
    // Moves the pivot to a screen point, for elements that follow something in the world.
    void PlacePivotAt(Vector2 screenPoint);
};

}  // namespace engine
