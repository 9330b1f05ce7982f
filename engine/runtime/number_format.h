#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The device's number format: what separates groups of three digits in amounts. "," until set.
class NumberFormat {
public:
    static const std::string& GroupSeparator();
    // Any UTF-8 text, also empty (no grouping mark).
    static void SetGroupSeparator(std::string_view separator);
};

// Back to ",", for a fresh engine or a test.
void ResetNumberFormat();

// An amount as "{0:#,###0}" writes it: decimal digits grouped in threes by the group separator
// of the number format in force, at least one digit ("0", "1,234,567").
std::string FormatGrouped(std::uint64_t value);

// A float in its general text form with up to seven significant digits ("0.5", "0.3333333",
// "1E+07"); infinities and not-a-number as "Infinity", "-Infinity" and "NaN".
std::string FormatGeneral(float value);

}  // namespace engine
