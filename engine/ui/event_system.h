#pragma once

#include <optional>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic;

// Answers whether the pointer is over the user interface, so that a touch there does not also
// act on the world. An element is under a point when it is an active, enabled graphic that
// catches the pointer, drawn by an active, enabled canvas, and its rectangle holds the point.
// Tests and scripted players can force the answer.
class EventSystem final : public Component {
public:
    // The first active, enabled event system in the loaded scenes, or none.
    static EventSystem* current();

    // Where the pointer is, in screen pixels; the input layer keeps it up to date.
    Vector2 pointerPosition;

    // Every element under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    bool IsPointerOverUI(Vector2 screenPoint) const;
    // Whether the pointer, at `pointerPosition`, is over the user interface.
    bool IsPointerOverGameObject() const { return IsPointerOverUI(pointerPosition); }

    // Forces the answer of IsPointerOverUI and IsPointerOverGameObject; none goes back to the
    // hit test. RaycastAll is not affected.
    void SetPointerOverUI(std::optional<bool> forced) { forced_ = forced; }

private:
    std::optional<bool> forced_;
};

}  // namespace engine
