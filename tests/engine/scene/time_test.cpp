/*
 * Feeds the clock NaN, infinite and negative values and checks that time stands still instead of
 * breaking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class TimeTest : public EngineTest {};

TEST_F(TimeTest, AFrameTimeThatIsNotAFiniteDurationCountsAsZero) {
    Tick();
    const float before = Time::time();
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -1.0f}) {
        engine().Tick(bad);
        EXPECT_EQ(Time::deltaTime(), 0.0f) << bad;
        EXPECT_EQ(Time::time(), before) << bad;
        EXPECT_EQ(Time::realtimeSinceStartup(), before) << bad;
    }
    EXPECT_TRUE(log.Contains("counts as 0"));
    Tick();
    // An ordinary frame adds its usual 0.04 s again, so nothing of the bad values has stuck.
    EXPECT_FLOAT_EQ(Time::time(), before + 0.04f);
}

TEST_F(TimeTest, ATimeScaleThatIsNotANumberStopsGameTime) {
    Time::SetTimeScale(std::nanf(""));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // 0.04 s times infinity is infinite; added to the game time, it could not be taken out again
    // by later frames.
    Time::SetTimeScale(std::numeric_limits<float>::infinity());
    Tick();
    EXPECT_EQ(Time::deltaTime(), 0.0f);  // an infinite step counts as none
    EXPECT_TRUE(std::isfinite(Time::time()));
}

}  // namespace
}  // namespace engine
