#include "app/runner.h"

#include <iostream>

#include "engine/platform/application.h"
#include "engine/platform/settings.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "game/core/launcher.h"

namespace app {

int RunHeadless(const Options& options) {
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    if (!options.assetsDir.empty()) engine::Application::SetStreamingAssetsPath(options.assetsDir);

    engine::Engine engine({.frameStep = options.frameStep, .seed = options.seed});
    engine::SceneObject::Create("Launcher")->AddComponent<game::Launcher>();

    for (long long frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (engine::Application::IsQuitRequested()) break;
        engine.Tick();
    }
    engine::Settings::Save();
    return 0;
}

}  // namespace app
