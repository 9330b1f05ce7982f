/*
 * Describes the interface components to the type registry. RegisterUiParts ties each layout name
 * to a C++ type, and the Register functions pair field names with the members that hold them.
 * Shared fields are listed once on a base and taken over by the derived types through Inherit. The
 * quoted names are separate from the C++ ones, so a member can be renamed without changing the
 * name it is registered under.
 */
#include "engine/ui/ui_parts.h"

#include <string_view>
#include <utility>

#include "engine/assets/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, std::string_view> values[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"},
    };
};

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, std::string_view> values[] = {
        {ImageType::Simple, "Simple"},
        {ImageType::Sliced, "Sliced"},
        {ImageType::Tiled, "Tiled"},
        {ImageType::Filled, "Filled"},
    };
};

void Canvas::Register(TypeBuilder<Canvas>& t) {
    t.Field("sortingOrder", &Canvas::sortingOrder);
    t.Field("overrideSorting", &Canvas::overrideSorting);
}

void RectTransform::Register(TypeBuilder<RectTransform>& t) {
    t.Field("anchoredPosition", &RectTransform::anchoredPosition);
    t.Field("sizeDelta", &RectTransform::sizeDelta);
    t.Field("pivot", &RectTransform::pivot);
}

// Graphic is not added to the registry under a name of its own; Text and Image take over these two
// fields through Inherit, so a field added here reaches both.
void Graphic::Register(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

void Text::Register(TypeBuilder<Text>& t) {
    t.Inherit<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
}

void Image::Register(TypeBuilder<Image>& t) {
    t.Inherit<Graphic>();
    t.Field("type", &Image::type);
    // Kept within range by the creation step.
    t.Field("fillAmount", &Image::fillAmount_);
}

// The common base of Button and Slider here: a field added to it is taken over by both.
void Selectable::Register(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
}

// Adds no field of its own, so a button's registered data is just what Selectable lists.
void Button::Register(TypeBuilder<Button>& t) {
    t.Inherit<Selectable>();
}

void Slider::Register(TypeBuilder<Slider>& t) {
    t.Inherit<Selectable>();
    // These fields are bound straight to the members, so nothing here checks the limits against
    // each other or against the value.
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    // Kept within range by the creation step.
    t.Field("value", &Slider::value_);
}

// Lists only the types that go by a name; the bases Graphic and Selectable are left out.
// ScrollRect, PageScroller and EventSystem are not added here but in ui::RegisterTypes, which also
// adds these six.
void RegisterUiParts(TypeRegistry& registry) {
    registry.Add<Canvas>("Canvas")
        .Add<RectTransform>("RectTransform")
        .Add<Text>("Text")
        .Add<Image>("Image")
        .Add<Button>("Button")
        .Add<Slider>("Slider");
}

}  // namespace engine
