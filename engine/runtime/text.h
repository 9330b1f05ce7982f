#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/runtime/enum_names.h"

namespace engine {

// The text form of a value as the game prints it: integers in decimal, floats in their
// shortest round-trip form, booleans as "True" / "False", enums by name (enum_names.h).
std::string ToText(std::string_view value);
std::string ToText(const char* value);
std::string ToText(const std::string& value);
std::string ToText(bool value);
std::string ToText(char value);
std::string ToText(long long value);
std::string ToText(unsigned long long value);
std::string ToText(double value);
std::string ToText(float value);

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T value) {
    if constexpr (std::is_signed_v<T>) {
        return ToText(static_cast<long long>(value));
    } else {
        return ToText(static_cast<unsigned long long>(value));
    }
}

// Composite formatting: "{0}", "{1}", ... are replaced by the arguments' text forms.
// "{{" and "}}" stand for braces; a placeholder with no argument is kept as written.
std::string FormatTexts(std::string_view pattern, std::initializer_list<std::string> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatTexts(pattern, {ToText(args)...});
}

// The "{0:#,###0}" form of an amount: decimal digits in groups of three, separated by the
// group separator of the number format in force (here always ","), at least one digit.
std::string ToGroupedText(unsigned long long value);

// ASCII case-insensitive equality.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
