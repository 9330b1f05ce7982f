#pragma once

#include "engine/assets/type_registry.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace game {

// The marker under the selected squad during deployment: its centre shows green on a free cell
// of the zone and red elsewhere. The engine has no materials, so the marker holds the colour it
// would give the centre's material.
class ArrowController : public engine::Component {
public:
    static void Register(engine::TypeBuilder<ArrowController>& t);

    void SetColor(bool ok);
    bool IsGreen() const { return isGreen_; }

    engine::SceneObject* Center = nullptr;
    engine::Color Green{0.2f, 0.9f, 0.3f, 1};
    engine::Color Red{0.95f, 0.2f, 0.2f, 1};
    // The colour the centre shows now.
    engine::Color CenterColor{0.95f, 0.2f, 0.2f, 1};

private:
    bool isGreen_ = false;
};

}  // namespace game
