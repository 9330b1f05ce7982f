/*
 * Checks how text is formatted and compared: placeholder filling, numbers as text, case-blind
 * equality and digit grouping.
 */
#include "engine/runtime/text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FormatTest, FillsPlaceholdersByIndex) {
    struct Case {
        std::string got, want;
    };
    // Doubled braces give a literal brace. A placeholder with no argument, such as {2} with one
    // given, or with a format after a colon stays as written.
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

// Shortest round trip means the fewest digits that read back as the same float, so 0.1f is 0.1 and
// not 0.100000001.
TEST(FormatTest, FloatsUseShortestRoundTrip) {
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(1.0f), "1");
    EXPECT_EQ(ToText(-2.25), "-2.25");
}

TEST(TextTest, EqualsIgnoreCase) {
    EXPECT_TRUE(EqualsIgnoreCase("BottomLayout", "bottomlayout"));
    EXPECT_FALSE(EqualsIgnoreCase("OK", "OKAY"));
}

}  // namespace
}  // namespace engine

TEST(TextTest, GroupedTextPutsASeparatorBetweenGroupsOfThree) {
    // The last two values exceed 32 bits; the final one is the largest unsigned 64-bit value.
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
