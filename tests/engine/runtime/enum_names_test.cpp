/*
 * Checks that enum values turn into names and back through a table of pairs. Each enum gets its
 * table by specializing engine::EnumNames, and ToText, FromText, EnumNameList and Format are then
 * tried on it.
 */
#include "engine/runtime/enum_names.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/runtime/text.h"

namespace enum_names_test {
enum class Signal : std::uint8_t { Red = 1, Amber = 2, Green = 200 };
enum class Offset { Back = -1, Here = 0 };
}  // namespace enum_names_test

// Must come before the first use of the enum's names, since a template cannot be specialized after
// it was implicitly instantiated.
template <>
struct engine::EnumNames<enum_names_test::Signal> {
    using E = enum_names_test::Signal;
    static constexpr std::pair<E, std::string_view> values[] = {
        {E::Red, "Red"}, {E::Amber, "Amber"}, {E::Green, "Green"}};
};

template <>
struct engine::EnumNames<enum_names_test::Offset> {
    using E = enum_names_test::Offset;
    static constexpr std::pair<E, std::string_view> values[] = {{E::Back, "Back"},
                                                                {E::Here, "Here"}};
};

namespace engine {
namespace {

using enum_names_test::Offset;
using enum_names_test::Signal;

TEST(EnumNamesTest, NamesBothWays) {
    EXPECT_EQ(ToText(Signal::Green), "Green");
    EXPECT_EQ(ToText(Offset::Back), "Back");
    EXPECT_EQ(FromText<Signal>("Amber"), Signal::Amber);
    EXPECT_EQ(FromText<Offset>("Back"), Offset::Back);
    EXPECT_EQ(EnumNameList<Signal>(), "Red, Amber, Green");
}

// A value outside the table is written as its number, signed where the enum is. Reading is exact:
// other case, trailing text and even "1", the number behind Red, are refused.
TEST(EnumNamesTest, ValuesWithoutNameAndTextsWithoutValue) {
    EXPECT_EQ(ToText(static_cast<Signal>(255)), "255");
    EXPECT_EQ(ToText(static_cast<Offset>(-7)), "-7");
    for (const char* text : {"", "red", "Red ", "Green2", "1"})
        EXPECT_EQ(FromText<Signal>(text), std::nullopt) << text;
}

TEST(EnumNamesTest, FormatWritesNamedEnumsByName) {
    EXPECT_EQ(Format("{0} then {1}", Signal::Red, Offset::Here), "Red then Here");
}

}  // namespace
}  // namespace engine
