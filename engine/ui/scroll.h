#pragma once

#include <optional>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/ui/ui_event.h"

namespace engine {

template <class C>
class TypeBuilder;

// A view that scrolls its content. The position is normalised: (0, 0) shows the bottom left of
// the content, (1, 1) the top right.
class ScrollRect final : public Component {
public:
    static void Register(TypeBuilder<ScrollRect>& t);

    Ref<Transform> content;
    bool horizontal = true;
    bool vertical = true;
    // Raised with the new normalised position whenever it changes.
    UiEvent<Vector2> onValueChanged;

    Vector2 normalizedPosition() const { return position_; }
    // Each axis is kept within 0 to 1; a value that is not a number is refused with a warning.
    void SetNormalizedPosition(Vector2 position);
    float horizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, position_.y}); }
    float verticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({position_.x, y}); }

protected:
    void OnCreate() override;

private:
    Vector2 position_{0.0f, 1.0f};
};

// A horizontal scroller that shows one page at a time. Its pages are the children of `content`,
// in child order, laid out side by side one scroller width apart; page indices are 0-based.
// The player turns them by dragging: the content follows the finger, the page nearest to the
// view becomes the current one as the view passes it, and on release the view settles on the
// nearest page; a swipe of at least `swipeThreshold` pixels that would settle back on the page
// it began on goes one page on instead. Never past the first or the last page.
class PageScroller final : public Component {
public:
    static void Register(TypeBuilder<PageScroller>& t);

    Ref<Transform> content;
    // The page shown first.
    int startingPage = 0;
    // Pixels along x a swipe must travel to go one page on.
    float swipeThreshold = 80;
    // Raised with the index of the page that has become the current one, once per page
    // reached. Not raised for the starting page, nor when the page asked for is already the
    // current one.
    UiEvent<int> onPageChanged;

    int pageCount() const;
    // Within the pages there are now; 0 when there are none.
    int currentPage() const;
    // Turns to page `index` at once. An index outside the pages is refused with a warning and
    // the page stays. Returns whether the current page changed.
    bool GoToPage(int index);
    // One page on or back; nothing at either end.
    bool NextPage();
    bool PreviousPage();

    // A drag by the player: it begins, moves the view by `offset` pixels along x from where it
    // began (negative: the finger went left, toward the next pages), and ends. Ignored while
    // the scroller is inactive or disabled.
    void BeginDrag();
    void Drag(float offset);
    void EndDrag();
    bool dragging() const { return drag_.has_value(); }
    // Where the view stands, in pages: the current page, or between two while dragged.
    float viewPosition() const {
        return drag_ ? drag_->position : static_cast<float>(currentPage());
    }

private:
    struct DragState {
        int fromPage;
        float offset = 0;
        float position;
    };

    // The width of a page: the scroller's own on the screen; 0 without a rectangle.
    float pageWidth() const;
    // Makes `index` the current page, raising the event when it changes.
    bool Turn(int index);
    // Moves the content so that the view stands at `position` pages.
    void Show(float position);

    // None until the first turn: until then the starting page is the current one.
    std::optional<int> page_;
    std::optional<DragState> drag_;
    // The content's x that shows page 0; none until the content is first moved.
    std::optional<float> contentOrigin_;
};

}  // namespace engine
