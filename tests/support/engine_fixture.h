#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"

namespace engine::testing {

// A fresh headless engine per test, ticking 25 frames per second of virtual time.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine_(std::make_unique<Engine>(EngineOptions{.frameStep = 0.04f, .seed = 1u})) {}

    Engine& engine() { return *engine_; }
    void Tick(int frames = 1) { engine_->RunFrames(frames); }
    // Ends the engine early, for fixtures whose members its objects still use.
    void EndEngine() { engine_.reset(); }

    LogCapture log;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
