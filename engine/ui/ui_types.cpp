/*
 * Ties the layout name of each interface component to its C++ type in one chained call, covering
 * the controls, the scrollers and the event system; a new component needs its own link in the
 * chain.
 */
#include "engine/ui/ui_types.h"

#include "engine/assets/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll.h"

namespace engine::ui {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<Canvas>("Canvas")
        .Add<RectTransform>("RectTransform")
        .Add<Text>("Text")
        .Add<Image>("Image")
        .Add<Button>("Button")
        .Add<Slider>("Slider")
        .Add<ScrollRect>("ScrollRect")
        .Add<PageScroller>("PageScroller")
        .Add<EventSystem>("EventSystem");
}

}  // namespace engine::ui
