#pragma once

#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace game {

// The launch object's component in the engine's first scene: it runs the game engine's
// start-up before its first frame.
class Launcher : public engine::Component {
protected:
    void OnStart() override;

private:
    engine::Task Launch();
};

}  // namespace game
