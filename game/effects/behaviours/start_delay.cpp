/*
 * Hides the part, then starts a delayed call under a name; disabling cancels by that same name, so
 * a pending call cannot show the part after the component goes off.
 */
#include "game/effects/behaviours/start_delay.h"

#include "engine/assets/field_codec.h"

namespace game {

void StartDelay::Register(engine::TypeBuilder<StartDelay>& t) {
    t.Field("ActivatedObject", &StartDelay::ActivatedObject);
    t.Field("Delay", &StartDelay::Delay);
}

void StartDelay::OnEnable() {
    if (engine::SceneObject* part = ActivatedObject.get()) part->SetActive(false);
    Invoke("ActivateObject", Delay, [this] { ActivateObject(); });
}

void StartDelay::OnDisable() {
    CancelInvoke("ActivateObject");
}

void StartDelay::ActivateObject() {
    if (engine::SceneObject* part = ActivatedObject.get()) part->SetActive(true);
}

}  // namespace game
