#include "engine/ui/scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"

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
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    if (std::isnan(position.x) || std::isnan(position.y)) {
        Log::Warning("ScrollRect \"" + OwnerName(*this) +
                     "\": a position that is not a number was refused");
        return;
    }
    const Vector2 next{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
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
    return count == 0 ? 0 : std::clamp(page_.value_or(startingPage), 0, count - 1);
}

bool PageScroller::GoToPage(int index) {
    const int count = pageCount();
    if (index < 0 || index >= count) {
        Log::Warning(Format("PageScroller \"{0}\": there is no page {1} (it has {2})",
                            OwnerName(*this), index, count));
        return false;
    }
    const bool changed = index != currentPage();
    page_ = index;
    if (changed) onPageChanged.Invoke(index);
    return changed;
}

bool PageScroller::NextPage() {
    const int next = currentPage() + 1;
    return next < pageCount() && GoToPage(next);
}

bool PageScroller::PreviousPage() {
    const int previous = currentPage() - 1;
    return previous >= 0 && GoToPage(previous);
}

}  // namespace engine
