#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_listener.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/render/render_settings.h"
#include "engine/scene/engine.h"
#include "engine/runtime/log.h"
#include "engine/services/services.h"
#include "support/temp_folder.h"

namespace engine::testing {

// A fresh headless engine per test, ticking 25 frames per second of virtual time, with the
// platform reset, its own data folder and the packed default assets.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        ResetServices();
        ResetPlatform();
        ResetAudio();
        ResetRenderSettings();
        ResetInput();
        Application::SetPersistentDataPath(dataFolder_.path().string());
        Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        engine_ = std::make_unique<Engine>(EngineOptions{.frameStep = 0.04f, .seed = 1u});
    }
    ~EngineTest() override {
        engine_.reset();
        ResetServices();
        ResetPlatform();
    }
    const std::filesystem::path& dataFolder() const { return dataFolder_.path(); }

    Engine& engine() { return *engine_; }
    void Tick(int frames = 1) { engine_->RunFrames(frames); }
    // Ends the engine early, for fixtures whose members its objects still use.
    void EndEngine() { engine_.reset(); }

    LogCapture log;

private:
    TempFolder dataFolder_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
