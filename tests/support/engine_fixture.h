#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/platform/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "game/flow/process.h"
#include "support/temp_folder.h"

namespace engine::testing {

// A fresh headless engine per test, ticking 25 frames per second of virtual time, with every
// process-wide state reset (before and after), its own data folder and the packed default
// assets.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        game::ResetProcessState();
        Application::SetPersistentDataPath(dataFolder_.path().string());
        Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        engine_ = std::make_unique<Engine>(EngineOptions{.frameStep = 0.04f, .seed = 1u});
    }
    ~EngineTest() override {
        engine_.reset();
        game::ResetProcessState();
    }
    const std::filesystem::path& dataFolder() const { return dataFolder_.path(); }

    Engine& engine() { return *engine_; }
    void Tick(int frames = 1) { engine_->RunFrames(frames); }
    // Ends the engine early, for fixtures whose members its objects still use.
    void EndEngine() { engine_.reset(); }
    // As if the process ended and started again on `folder` (the test's own data folder when
    // empty): a fresh engine, every process-wide state reset, nothing on disk touched.
    void RestartEngine(std::filesystem::path folder = {}) {
        engine_.reset();
        game::ResetProcessState();
        Application::SetPersistentDataPath((folder.empty() ? dataFolder_.path() : folder).string());
        Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        engine_ = std::make_unique<Engine>(EngineOptions{.frameStep = 0.04f, .seed = 1u});
    }

    LogCapture log;

private:
    TempFolder dataFolder_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
