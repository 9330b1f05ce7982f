#include "engine/runtime/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

TEST(FormatTest, FillsPlaceholdersByIndex) {
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {Format("Loading {0} bundle failed! | {1}", "gui", "boom"),
         "Loading gui bundle failed! | boom"},
        {Format("{1}{0}{1}", 1, 2), "212"},
        {Format("Tuple({0}, {1})", 3, -4), "Tuple(3, -4)"},
        {Format("{0} {1}", true, 0.5f), "True 0.5"},
        {Format("{{0}} {0}", 7), "{0} 7"},
        {Format("{2} stays", 1), "{2} stays"},
        {Format("{0:#,###0}", 1), "{0:#,###0}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
}

TEST(FormatTest, FloatsUseShortestRoundTrip) {
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(1.0f), "1");
    EXPECT_EQ(ToText(-2.25), "-2.25");
}

TEST(TextTest, EqualsIgnoreCase) {
    EXPECT_TRUE(EqualsIgnoreCase("BottomLayout", "bottomlayout"));
    EXPECT_FALSE(EqualsIgnoreCase("OK", "OKAY"));
}

class NumberFormatTest : public ::testing::Test {
protected:
    ~NumberFormatTest() override { ResetNumberFormat(); }
};

TEST_F(NumberFormatTest, GroupedTextUsesTheSeparatorInForce) {
    struct Case {
        const char* separator;
        std::uint64_t value;
        const char* want;
    };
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
        EXPECT_EQ(ToGroupedText(c.value), c.want) << c.value << " with \"" << c.separator << "\"";
    }
    ResetNumberFormat();
    EXPECT_EQ(NumberFormat::GroupSeparator(), ",");
}

TEST_F(NumberFormatTest, FloatsShowUpToSevenSignificantDigits) {
    struct Case {
        float value;
        const char* want;
    };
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
        EXPECT_EQ(ToGeneralText(c.value), c.want) << c.want;
}

}  // namespace
}  // namespace engine

TEST(TextTest, GroupedTextPutsASeparatorBetweenGroupsOfThree) {
    const std::pair<unsigned long long, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {160000, "160,000"},
        {1234567, "1,234,567"},
        {11764000000ull, "11,764,000,000"},
        {18446744073709551615ull, "18,446,744,073,709,551,615"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(engine::ToGroupedText(value), expected) << value;
}
