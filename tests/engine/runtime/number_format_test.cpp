/*
 * Checks how whole numbers are grouped in threes and how floats are written. The group separator
 * is set through static calls and outlasts a single check, so the fixture puts the default back
 * after each test.
 */
#include "engine/runtime/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

class NumberFormatTest : public ::testing::Test {
protected:
    ~NumberFormatTest() override { ResetNumberFormat(); }
};

TEST_F(NumberFormatTest, GroupsDigitsInThreesWithTheSeparatorInForce) {
    struct Case {
        const char* separator;
        std::uint64_t value;
        const char* want;
    };
    // An empty separator leaves the digits ungrouped, and a separator may be longer than one byte,
    // as the no-break space is in UTF-8.
    const Case cases[] = {
        {",", 0, "0"},
        {",", 7, "7"},
        {",", 999, "999"},
        {",", 1000, "1,000"},
        {",", 500, "500"},
        {",", 1234567, "1,234,567"},
        {",", 100000, "100,000"},
        {",", std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"},
        {".", 1234567, "1.234.567"},
        {"\u00a0", 1234, "1\u00a0234"},
        {"", 1234567, "1234567"},
    };
    for (const Case& c : cases) {
        NumberFormat::SetGroupSeparator(c.separator);
        EXPECT_EQ(FormatGrouped(c.value), c.want) << c.value << " with \"" << c.separator << "\"";
    }
    ResetNumberFormat();
    EXPECT_EQ(NumberFormat::GroupSeparator(), ",");
}

TEST_F(NumberFormatTest, FloatsShowUpToSevenSignificantDigits) {
    struct Case {
        float value;
        const char* want;
    };
    // Seven digits cut 1 / 0.7 to 1.428571. Large and small values change to an exponent of at
    // least two digits: 1e7 and 1.5e-5 do, 0.0001 does not.
    const Case cases[] = {
        {0.5f, "0.5"},
        {1.0f / 3.0f, "0.3333333"},
        {1.0f, "1"},
        {2.0f / 3.0f, "0.6666667"},
        {1.0f / 0.7f, "1.428571"},
        {0.0f, "0"},
        {1e7f, "1E+07"},
        {1.5e-5f, "1.5E-05"},
        {0.0001f, "0.0001"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral(c.value), c.want) << c.want;
}

}  // namespace
}  // namespace engine
