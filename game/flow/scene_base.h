#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace game {

// One of the game's scenes: its name in the bundle "scenes", its entry and its clean-up. The
// scene components live on the game engine's object and act only through their tasks.
class SceneBase : public engine::Component {
public:
    // The entry into the scene; this one waits a frame and ends.
    virtual engine::Task LoadingStart();
    // Closes every open window, destroys the windows marked for it, and removes the effects and
    // sounds of the scene that is left.
    virtual void LeaveScene();
    // Loads SceneName from the bundle "scenes" in place of the loaded scenes; ends after the
    // load, or after the loader has reported its failure.
    engine::Task LoadSceneBundle();

    std::string SceneName;
};

// Runs `task` on `host` and ends when it has ended: the host's life, not the caller's, decides
// how long it runs.
engine::Task RunTaskOn(engine::Component* host, engine::Task task);

}  // namespace game
