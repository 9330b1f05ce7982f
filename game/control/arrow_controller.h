#pragma once

#include <memory>

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"

namespace engine {
class Material;
}

namespace game {

// The placement arrow of the battle screen: its centre mesh shows green where the selected
// group may stand and red where it may not.
class ArrowController : public engine::Component {
public:
    static void Register(engine::TypeBuilder<ArrowController>& t);

    engine::Ref<engine::SceneObject> Center;
    std::shared_ptr<engine::Material> Red;
    std::shared_ptr<engine::Material> Green;

    void SetColor(bool ok);
    // Whether the last SetColor showed the group may stand there.
    bool IsGreen() const { return isGreen_; }

private:
    bool isGreen_ = false;
};

}  // namespace game
