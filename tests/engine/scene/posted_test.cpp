/*
 * Checks that posted callbacks wait for a later frame, respect their delay, and run on the main
 * thread even when another thread posts them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using PostedTest = testing::EngineTest;

TEST_F(PostedTest, CallbacksRunOnTheMainThreadInALaterFrameAfterTheirDelay) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::uint64_t> frames;
    engine().Post([&] { frames.push_back(Time::frameCount()); });
    // Adding 100 tells this callback from the first. At 0.04 s a frame, 0.1 s has passed only in
    // the third frame, which gives 103.
    engine().Post([&] { frames.push_back(100 + Time::frameCount()); }, 0.1);
    EXPECT_TRUE(frames.empty()) << "never inside the call";
    Tick(3);  // 0.12 s
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 103}));

    // Other threads post while the main thread runs frames.
    std::atomic<int> delivered{0};
    std::atomic<bool> offThread{false};
    std::thread poster([&] {
        for (int i = 0; i < 200; ++i) {
            engine().Post([&] {
                if (std::this_thread::get_id() != main) offThread = true;
                ++delivered;
            });
        }
    });
    while (delivered < 200) {
        Tick();
        std::this_thread::yield();
        // Keeps a lost callback from hanging the test; the count check below then fails.
        if (Time::frameCount() > 100000) break;
    }
    poster.join();
    EXPECT_EQ(delivered, 200);
    EXPECT_FALSE(offThread);
}

}  // namespace
}  // namespace engine
