/*
 * Checks the static Random: its sequence follows from the seed, and scripted values take the place
 * of draws until they run out.
 */
#include "engine/runtime/random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RandomTest, RepeatsUnderOneSeed) {
    auto draw = [] {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(Random::Range(0, 1000));
            out.push_back(Random::Range(-1.0f, 1.0f));
        }
        return out;
    };
    Random::InitState(42);
    const auto first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

TEST(RandomTest, RangesHoldTheirBounds) {
    Random::InitState(7);
    for (int i = 0; i < 10000; ++i) {
        // The int upper bound is excluded, so 1 to 4 gives 1, 2 or 3; the float bound may be
        // reached.
        const int n = Random::Range(1, 4);
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 4);
        const float f = Random::Range(2.3f, 2.7f);
        ASSERT_GE(f, 2.3f);
        ASSERT_LE(f, 2.7f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, ScriptedDrawsComeFirstAndAreClamped) {
    // Scripted values are bent into the range asked for: 9 becomes 3, the largest int below 4, and
    // -3 becomes 0.
    Random::Script({2, 9, 0.25, -3});
    EXPECT_EQ(Random::Range(1, 4), 2);
    EXPECT_EQ(Random::Range(1, 4), 3);
    EXPECT_FLOAT_EQ(Random::Value(), 0.25f);
    EXPECT_FLOAT_EQ(Random::Range(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Random::ScriptedLeft(), 0u);
}

}  // namespace
}  // namespace engine
