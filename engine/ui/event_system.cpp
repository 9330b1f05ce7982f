/*
 * Turns the input layer's pointer into taps on buttons and drags on page scrollers. The point
 * queries rest on RaycastAll, which walks canvases and their graphics backwards through the draw
 * order, so its first hit is the topmost. ProcessPointer opens a press on the frame the button
 * goes down, feeds the scroller while the press drags, and hands over to Release, which ends the
 * drag or tries the click. The press is the state these steps share; OnDisable drops it without a
 * tap.
 */
#include "engine/ui/event_system.h"

#include <cmath>

#include "engine/input/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll.h"

namespace engine {

namespace {

// Searches from the hit graphic's own object upward, so a label inside a button still leads to
// that button.
template <class T>
T* OnOrAbove(const Graphic* hit) {
    return hit && hit->gameObject() ? hit->gameObject()->GetComponentInParent<T>() : nullptr;
}

// Gives 0 when there is no current engine, so a tap can be recorded without one.
std::uint64_t FrameNow() {
    return Engine::HasCurrent() ? Engine::Current().frameClock().frameCount : 0;
}

}  // namespace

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
            // A graphic without a rectangle can't be hit, even with raycastTarget set.
            if (rect && rect->screenRect().Contains(screenPoint)) hits.push_back(*g);
        }
    }
    return hits;
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) const {
    const std::vector<Graphic*> hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) const {
    if (forced_) return *forced_;
    return RaycastTop(screenPoint) != nullptr;
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) const {
    return OnOrAbove<Button>(RaycastTop(screenPoint));
}

PageScroller* EventSystem::ScrollerAt(Vector2 screenPoint) const {
    return OnOrAbove<PageScroller>(RaycastTop(screenPoint));
}

std::string EventSystem::PressRefusal() const {
    return pressGate ? pressGate() : std::string();
}

void EventSystem::ProcessPointer() {
    const Vector3 mouse = Input::mousePosition();
    pointerPosition = {mouse.x, mouse.y};
    if (Input::GetMouseButtonDown(0)) {
        const Graphic* top = RaycastTop(pointerPosition);
        // Both targets are fixed here, so a drag that slides off the scroller keeps moving it.
        press_ = Press{pointerPosition, Ref<Button>(OnOrAbove<Button>(top)),
                       Ref<PageScroller>(OnOrAbove<PageScroller>(top))};
    }
    if (!press_) return;
    const Vector2 moved = pointerPosition - press_->start;
    // Exactly 20 pixels still taps; 21 on either axis drags, even straight up, though only x moves
    // the scroller. Once set, the flag stays, so coming back to the start does not make a tap
    // again.
    if (!press_->dragging &&
        (std::abs(moved.x) > kTapDistance || std::abs(moved.y) > kTapDistance)) {
        press_->dragging = true;
        if (PageScroller* scroller = press_->scroller.get()) scroller->BeginDrag();
    }
    if (press_->dragging) {
        // The offset is the whole way from the start of the press, not this frame's step.
        if (PageScroller* scroller = press_->scroller.get()) scroller->Drag(moved.x);
    }
    // The second test ends a press whose up event was not seen. Coming after the drag step, the
    // release includes this frame's movement.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) Release(pointerPosition);
}

void EventSystem::Release(Vector2 at) {
    // Copied and cleared first, so that code run by EndDrag or Click finds no press still held.
    const Press press = *press_;
    press_.reset();
    if (press.dragging) {
        if (PageScroller* scroller = press.scroller.get()) scroller->EndDrag();
        return;
    }
    TapResult tap{FrameNow(), at, {}, {}};
    Button* button = press.button.get();
    // The press counts where it began and ends on the same button, as a finger lifted off it.
    if (button && ButtonAt(at) == button) {
        // The gate is asked only when the tap ends on its button, and its reason wins over that of
        // an inactive button.
        if (std::string refused = PressRefusal(); !refused.empty()) {
            tap.refused = std::move(refused);
        } else if (!button->IsInteractable()) {
            tap.refused = "the button is inactive";
        } else if (button->Click()) {
            tap.pressed = button;
        }
    }
    // A tap on no button is recorded too, with nothing pressed and no reason; a drag returned
    // earlier and leaves the last tap as it was.
    lastTap_ = std::move(tap);
}

void EventSystem::OnDisable() {
    // A pointer held when the interface went away presses nothing when it comes up.
    if (press_ && press_->dragging) {
        if (PageScroller* scroller = press_->scroller.get()) scroller->EndDrag();
    }
    press_.reset();
}

}  // namespace engine
