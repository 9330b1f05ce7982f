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
// in child order; page indices are 0-based.
class PageScroller final : public Component {
public:
    static void Register(TypeBuilder<PageScroller>& t);

    Ref<Transform> content;
    // The page shown first.
    int startingPage = 0;
    // Raised with the index of the page that has become the current one. Not raised for the
    // starting page, nor when the page asked for is already the current one.
    UiEvent<int> onPageChanged;

    int pageCount() const;
    // Within the pages there are now; 0 when there are none.
    int currentPage() const;
    // Turns to page `index` at once. An index outside the pages is refused with a warning and
    // the page stays. Returns whether the current page changed.
    bool GoToPage(int index);
    // A swipe by the player: one page on or back; nothing at either end.
    bool NextPage();
    bool PreviousPage();

private:
    // None until the first turn: until then the starting page is the current one.
    std::optional<int> page_;
};

}  // namespace engine
