/*
 * Feeds Mathf::TruncToInt a table of floats around zero, at both ends of the 32-bit integer range
 * and far beyond them, and compares each result exactly.
 */
#include "engine/math/mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(FloatConversionTest, TruncatesTowardZeroAndSaturates) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        std::int32_t expected;
    };
    // Just below 2^31 floats lie 128 apart, so 2147483520 is the last one that fits; the next,
    // 2147483648, is already one more than kMax.
    const Case cases[] = {
        {0.0f, 0},
        {-0.0f, 0},
        {2.9f, 2},
        {-2.9f, -2},
        {0.99999994f, 0},
        // The largest float below 2^31 still converts exactly.
        {2147483520.0f, 2147483520},
        {2147483648.0f, kMax},
        {4194304000.0f, kMax},
        {inf, kMax},
        {-2147483648.0f, kMin},
        {-2147483520.0f, -2147483520},
        {-1e20f, kMin},
        {-inf, kMin},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mathf::TruncToInt(c.value), c.expected) << c.value;
}

}  // namespace
}  // namespace engine
