/*
 * Implements buttons and sliders. Player input through Click and Drag is checked for
 * interactability, while code may set a slider at any time; its setters meet in Set, which applies
 * Constrain and decides whether to notify.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"

namespace engine {

void Selectable::Register(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable);
}

void Button::Register(TypeBuilder<Button>& t) {
    t.Inherit<Selectable>();
}

void Slider::Register(TypeBuilder<Slider>& t) {
    t.Inherit<Selectable>();
    t.Field("minValue", &Slider::minValue);
    t.Field("maxValue", &Slider::maxValue);
    t.Field("wholeNumbers", &Slider::wholeNumbers);
    t.Field("value", &Slider::value_);
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

float Slider::Constrain(float value) const {
    // std::clamp needs low <= high; with a minimum of 5 and a maximum of 2, high becomes 5 and
    // every number gives 5.
    const float high = std::max(minValue, maxValue);
    float v = std::clamp(value, minValue, high);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const {
    return Constrain(value_);
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) {
        Log::Warning("Slider \"" + (gameObject() ? gameObject()->name() : name()) +
                     "\": a value that is not a number was refused");
        return;
    }
    // Compares with the constrained value: if 8 is stored and the maximum has dropped to 5,
    // setting 7 gives 5 and notifies nobody.
    const float before = this->value();
    value_ = Constrain(value);
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    // Written as a negation so that a range that is not a number gives 0 too.
    if (!(range > 0.0f)) return 0.0f;
    return (value() - minValue) / range;
}

void Slider::SetNormalizedValue(float share) {
    if (std::isnan(share)) return Set(share, true);
    // For a range of 10 to 20, a share of 0.25 gives 12.5, or 13 with whole numbers.
    SetValue(minValue + std::clamp(share, 0.0f, 1.0f) * (maxValue - minValue));
}

bool Slider::Drag(float value) {
    if (!IsInteractable()) return false;
    SetValue(value);
    return true;
}

void Slider::OnCreate() {
    // value_ is a registered field and can be filled without Set; std::clamp would let a NaN
    // through.
    if (std::isnan(value_)) value_ = minValue;
    value_ = Constrain(value_);
}

}  // namespace engine
