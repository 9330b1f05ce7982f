#pragma once

#include "engine/scene/component.h"
#include "engine/ui/ui_event.h"

namespace engine {

template <class C>
class TypeBuilder;

// A control the player can work. A control that is not interactable, or whose object is
// inactive or which is disabled, ignores the player.
class Selectable : public Component {
public:
    static void Register(TypeBuilder<Selectable>& t);

    bool interactable = true;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
};

class Button final : public Selectable {
public:
    static void Register(TypeBuilder<Button>& t);
    UiEvent<> onClick;

    // A press by the player (or by a test or scripted player standing in for one): runs the
    // click listeners when the button is interactable. Returns whether it did.
    bool Click();
};

// A value between `minValue` and `maxValue` that the player drags.
class Slider final : public Selectable {
public:
    static void Register(TypeBuilder<Slider>& t);
    float minValue = 0.0f;
    float maxValue = 1.0f;
    // Rounds the value to whole numbers.
    bool wholeNumbers = false;
    // Raised with the new value whenever it changes.
    UiEvent<float> onValueChanged;

    // The value within the current range (a maximum below the minimum counts as the minimum).
    float value() const;
    // Keeps the value within range (and whole when asked) and notifies when that changes it;
    // a value that is not a number is refused with a warning.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a share of the range, 0 to 1; 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float share);

    // A drag by the player to `value`: sets it when the slider is interactable.
    bool Drag(float value);

protected:
    void OnCreate() override;

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);

    float value_ = 0.0f;
};

}  // namespace engine
