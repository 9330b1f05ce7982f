#pragma once

#include "engine/scene/component.h"

namespace game {

// The launch object's component in the engine's first scene.
class Launcher : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace game
