#pragma once

#include <memory>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"

namespace game {

// A viewer of skybox materials: each press of the primary mouse button shows the next material
// of the list as the scene's skybox, back to the first after the last, and its name in a label.
// With an empty list it shows nothing.
class Skybox_rotator : public engine::Component {
public:
    static void Register(engine::TypeBuilder<Skybox_rotator>& t);

    engine::Ref<engine::Text> skyboxNameText;
    std::vector<std::shared_ptr<engine::Material>> skyboxes;
    int skyboxIndex = 0;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ApplySkybox();
};

}  // namespace game
