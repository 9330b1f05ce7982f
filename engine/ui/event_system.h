#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {

class Button;
class Graphic;
class PageScroller;

// The pointer's way into the user interface. Each frame it takes the primary pointer from the
// input layer (the first touch, or mouse button 0), hit-tests the drawn canvases from the top
// one down and dispatches: a tap (down and up within kTapDistance) presses the button it began
// on, a drag that began on a paging scroller turns its pages. An element is under a point when
// it is an active, enabled graphic that catches the pointer, drawn by an active, enabled canvas,
// and its rectangle holds the point; the topmost one takes the pointer, so an element that
// catches it (a window's dimmed backdrop) stops it from reaching anything below. The world
// asks IsPointerOverUI, the same hit test, so that a touch the interface takes does not also
// act on it.
//
// Make it before the objects that read the input, so that its frame step comes first.
class EventSystem final : public Component {
public:
    // Pixels a finger may move along either screen axis and still tap; beyond, it drags.
    static constexpr float kTapDistance = 20;

    // The first active, enabled event system in the loaded scenes, or none.
    static EventSystem* current();

    // Where the pointer is, in screen pixels; kept up to date from the input layer.
    Vector2 pointerPosition;

    // Every element under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    // The element that takes the pointer at the point: the topmost one, or none.
    Graphic* RaycastTop(Vector2 screenPoint) const;
    bool IsPointerOverUI(Vector2 screenPoint) const;
    // Whether the pointer, at `pointerPosition`, is over the user interface.
    bool IsPointerOverGameObject() const { return IsPointerOverUI(pointerPosition); }
    // The button a tap at the point goes to: the nearest one on or above the element that
    // takes the pointer there, whether or not it can be pressed now; none when that element
    // belongs to no button.
    Button* ButtonAt(Vector2 screenPoint) const;
    // The paging scroller a drag from the point turns, found the same way.
    PageScroller* ScrollerAt(Vector2 screenPoint) const;

    // Forces the answer of IsPointerOverUI and IsPointerOverGameObject; none goes back to the
    // hit test. The dispatch and RaycastAll are not affected.
    void SetPointerOverUI(std::optional<bool> forced) { forced_ = forced; }

    // Asked at every tap: why the interface takes no press now (a scene change half done, say),
    // or empty when it does.
    std::function<std::string()> pressGate;
    // The reason the gate gives now; empty without a gate.
    std::string PressRefusal() const;

    // What a tap did, for whoever stands in for the player's finger.
    struct TapResult {
        std::uint64_t frame = 0;
        Vector2 at;
        // The button it pressed; none when it pressed nothing.
        Ref<Button> pressed;
        // Why the button under it was not pressed; empty when it was, or when there was none.
        std::string refused;
    };
    // The last tap, none before the first.
    const std::optional<TapResult>& lastTap() const { return lastTap_; }

    // Takes this frame's pointer from the input layer and dispatches it. The frame step does
    // this; tests may call it between frames.
    void ProcessPointer();

protected:
    void OnUpdate() override { ProcessPointer(); }
    void OnDisable() override;

private:
    // The pointer from the frame it went down until it comes up.
    struct Press {
        Vector2 start;
        Ref<Button> button;
        Ref<PageScroller> scroller;
        bool dragging = false;
    };

    void Release(Vector2 at);

    std::optional<bool> forced_;
    std::optional<Press> press_;
    std::optional<TapResult> lastTap_;
};

}  // namespace engine
