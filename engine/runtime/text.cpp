/*
 * Turns values into text and fills numbered placeholders in patterns. The ToText overloads give
 * each argument its text first, and FormatTexts then works on strings alone, in one pass that
 * doesn't look again at text it has put in. The float overloads share one template, and grouping
 * works on the finished decimal digits.
 */
#include "engine/runtime/text.h"

#include <array>
#include <charconv>
#include <vector>

namespace engine {

std::string ToText(std::string_view value) {
    return std::string(value);
}
std::string ToText(const char* value) {
    // A null pointer becomes an empty text, as std::string can't be built from one.
    return value ? std::string(value) : std::string();
}
std::string ToText(const std::string& value) {
    return value;
}
std::string ToText(bool value) {
    return value ? "True" : "False";
}
std::string ToText(char value) {
    return std::string(1, value);
}
std::string ToText(long long value) {
    return std::to_string(value);
}
std::string ToText(unsigned long long value) {
    return std::to_string(value);
}

namespace {
template <class F>
std::string FloatText(F value) {
    std::array<char, 64> buffer{};
    // Working in the value's own type keeps 0.1f as "0.1"; widened to double it would read
    // 0.10000000149011612. The shortest form of a double takes at most 24 characters, so the
    // buffer holds it.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
}  // namespace

std::string ToText(double value) {
    return FloatText(value);
}
std::string ToText(float value) {
    return FloatText(value);
}

std::string FormatTexts(std::string_view pattern, std::initializer_list<std::string> args) {
    const std::vector<std::string> values(args);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', i);
            if (close != std::string_view::npos) {
                std::size_t index = 0;
                const auto digits = pattern.substr(i + 1, close - i - 1);
                auto [ptr, ec] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // All that stands between the braces must be a number: "{0:x}" stops at the colon
                // and "{}" has no digits, so both fall through and are copied as written.
                if (ec == std::errc() && ptr == digits.data() + digits.size() &&
                    index < values.size()) {
                    out += values[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

std::string ToGroupedText(unsigned long long value) {
    const std::string digits = ToText(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits is left: 1234567 gets one with 6 left and
        // one with 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char ch) {
            return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace engine
