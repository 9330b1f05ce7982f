/*
 * Keeps a scroll view's position within range and turns a scroller's pages by call or by finger.
 * Turn sets the current page and raises the event, while Show only moves the content; GoToPage,
 * Drag and EndDrag each use both. A drag lives in drag_ from BeginDrag to EndDrag, and without it
 * Drag and EndDrag do nothing.
 */
#include "engine/ui/scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

std::string OwnerName(const Component& c) {
    return c.gameObject() ? c.gameObject()->name() : c.name();
}

}  // namespace

void ScrollRect::Register(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content);
    t.Field("horizontal", &ScrollRect::horizontal);
    t.Field("vertical", &ScrollRect::vertical);
    t.Field("normalizedPosition", &ScrollRect::position_);
}

void ScrollRect::OnCreate() {
    // A layout may carry any position; the view starts within range.
    position_ = {std::clamp(position_.x, 0.0f, 1.0f), std::clamp(position_.y, 0.0f, 1.0f)};
}

void PageScroller::Register(TypeBuilder<PageScroller>& t) {
    t.Field("content", &PageScroller::content);
    t.Field("startingPage", &PageScroller::startingPage);
    t.Field("swipeThreshold", &PageScroller::swipeThreshold);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (std::isnan(position.x) || std::isnan(position.y)) {
        Log::Warning("ScrollRect \"" + OwnerName(*this) +
                     "\": a position that is not a number was refused");
        return;
    }
    const Vector2 next{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    // Compared after clamping, so pushing further past an edge raises no event, and a listener
    // that sets the same position again does not loop.
    if (next == position_) return;
    position_ = next;
    onValueChanged.Invoke(position_);
}

int PageScroller::pageCount() const {
    const Transform* pages = content.get();
    return pages ? pages->childCount() : 0;
}

int PageScroller::currentPage() const {
    const int count = pageCount();
    // Fitted to the pages on each read: if page 4 was stored and only three pages remain, this
    // gives 2.
    return count == 0 ? 0 : std::clamp(page_.value_or(startingPage), 0, count - 1);
}

bool PageScroller::GoToPage(int index) {
    const int count = pageCount();
    if (index < 0 || index >= count) {
        Log::Warning(Format("PageScroller \"{0}\": there is no page {1} (it has {2})",
                            OwnerName(*this), index, count));
        return false;
    }
    // Ends a drag in progress, so the finger still down no longer moves the view away from the
    // page asked for.
    drag_.reset();
    const bool changed = Turn(index);
    // Runs even when the page did not change, to bring back a view that a drag had left between
    // pages.
    Show(static_cast<float>(index));
    return changed;
}

bool PageScroller::NextPage() {
    const int next = currentPage() + 1;
    // The bound is tested first, so reaching the end gives false without GoToPage's warning.
    return next < pageCount() && GoToPage(next);
}

bool PageScroller::PreviousPage() {
    const int previous = currentPage() - 1;
    return previous >= 0 && GoToPage(previous);
}

void PageScroller::BeginDrag() {
    if (!isActiveAndEnabled() || pageCount() == 0) return;
    const int from = currentPage();
    drag_ = DragState{from, 0, static_cast<float>(from)};
}

void PageScroller::Drag(float offset) {
    if (!drag_ || std::isnan(offset)) return;
    const float width = pageWidth();
    const float last = static_cast<float>(std::max(pageCount() - 1, 0));
    drag_->offset = offset;
    // With a width of 300, a drag from page 1 by -180 gives 1 + 0.6 = 1.6, so page 2 becomes
    // current while the finger is still down. A scroller without a width stays at the page it
    // began on.
    drag_->position = std::clamp(
        static_cast<float>(drag_->fromPage) - (width > 0 ? offset / width : 0.0f), 0.0f, last);
    Show(drag_->position);
    // Comes last because a page listener may call GoToPage, which clears drag_.
    Turn(static_cast<int>(std::lround(drag_->position)));
}

void PageScroller::EndDrag() {
    if (!drag_) return;
    const DragState drag = *drag_;
    drag_.reset();
    const int count = pageCount();
    if (count == 0) return;
    int target = static_cast<int>(std::lround(drag.position));
    // With a width of 300 and the default threshold, a swipe of -90 from page 1 reaches 1.3, which
    // rounds back to 1, so the target becomes 2. A swipe that already rounds to another page gets
    // no extra step, and the clamp below holds the ends.
    if (target == drag.fromPage && std::abs(drag.offset) >= swipeThreshold)
        target += drag.offset < 0 ? 1 : -1;
    target = std::clamp(target, 0, count - 1);
    Turn(target);
    Show(static_cast<float>(target));
}

float PageScroller::pageWidth() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    return rect ? rect->screenRect().size.x : 0.0f;
}

bool PageScroller::Turn(int index) {
    const int count = pageCount();
    if (count == 0) return false;
    index = std::clamp(index, 0, count - 1);
    const bool changed = index != currentPage();
    // Stored before the event is raised, so a listener that asks for currentPage gets the new
    // page.
    page_ = index;
    if (changed) onPageChanged.Invoke(index);
    return changed;
}

void PageScroller::Show(float position) {
    Transform* pages = content.get();
    RectTransform* rect = pages ? pages->gameObject()->GetComponent<RectTransform>() : nullptr;
    const float width = pageWidth();
    // Written as a negation so that a NaN width is turned away along with zero.
    if (!rect || !(width > 0)) return;
    // The layout places the content so that it shows the starting page.
    if (!contentOrigin_) {
        // Taken once, before the content first moves. It uses startingPage because GoToPage has
        // already changed the current page by now. Starting on page 2 with a width of 300 and x at
        // -600, the origin is 0, and page 1 then stands at -300.
        const int shown = std::clamp(startingPage, 0, std::max(pageCount() - 1, 0));
        contentOrigin_ = rect->anchoredPosition.x + static_cast<float>(shown) * width;
    }
    rect->anchoredPosition.x = *contentOrigin_ - position * width;
}

}  // namespace engine
