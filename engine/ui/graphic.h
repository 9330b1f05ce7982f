#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/asset.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/runtime/enum_names.h"
#include "engine/scene/component.h"

namespace engine {

class Canvas;
class RectTransform;
template <class C>
class TypeBuilder;

// Something a canvas draws. Headless runs draw nothing; the fields are what a front end would
// draw, and what tests and the pointer hit test read.
class Graphic : public Component {
public:
    static void Register(TypeBuilder<Graphic>& t);

    Color color = Color::white();
    // Whether the element catches the pointer (see EventSystem).
    bool raycastTarget = true;

    // The canvas that draws it: the nearest one on its object or above, or none.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label.
class Text final : public Graphic {
public:
    static void Register(TypeBuilder<Text>& t);
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<TextAnchor, std::string_view> values[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<ImageType, std::string_view> values[] = {
        {ImageType::Simple, "Simple"},
        {ImageType::Sliced, "Sliced"},
        {ImageType::Tiled, "Tiled"},
        {ImageType::Filled, "Filled"}};
};

// A sprite drawn in a rectangle; with the Filled type only the share `fillAmount` of it shows.
class Image final : public Graphic {
public:
    static void Register(TypeBuilder<Image>& t);
    // None draws a plain rectangle in `color`.
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    // Drawn with the canvas's default material when none.
    std::shared_ptr<Material> material;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0 to 1; a value that is not a number is refused with a warning.
    void SetFillAmount(float amount);

protected:
    void OnCreate() override;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
