#pragma once

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace game {

// Hides a part of an effect at every enabling and shows it again `Delay` seconds later.
class StartDelay : public engine::Component {
public:
    engine::Ref<engine::SceneObject> ActivatedObject;
    float Delay = 1;

    static void Register(engine::TypeBuilder<StartDelay>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ActivateObject();
};

}  // namespace game
