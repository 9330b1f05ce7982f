/*
 * Lists the fields that graphics, labels and images load, finds a graphic's canvas and rectangle,
 * and keeps an image's fill amount within range. That amount comes in either through
 * SetFillAmount, which checks it at once, or straight into the member as a loaded field, which
 * OnCreate then puts right.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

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
    t.Field("sprite", &Image::sprite);
    t.Field("type", &Image::type);
    t.Field("material", &Image::material);
    t.Field("fillAmount", &Image::fillAmount_);
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Image::SetFillAmount(float amount) {
    // Tested before the clamp, which does not turn NaN into a number. Other values are fitted: 1.4
    // becomes 1 and -0.2 becomes 0.
    if (std::isnan(amount)) {
        Log::Warning("Image \"" + (gameObject() ? gameObject()->name() : name()) +
                     "\": a fill amount that is not a number was refused");
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

// Relies on the fields being loaded before it runs. NaN becomes 1, a full image, and no warning is
// logged.
void Image::OnCreate() {
    // A layout may carry any number; the image shows it within range.
    if (std::isnan(fillAmount_)) fillAmount_ = 1.0f;
    fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
}

}  // namespace engine
