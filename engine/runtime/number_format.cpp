/*
 * Turns numbers into text: whole amounts in groups of three digits, floats in a short general
 * form. The separator is one shared string, so changing it affects each later FormatGrouped call,
 * while FormatGeneral does not use it.
 */
#include "engine/runtime/number_format.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string& Separator() {
    static std::string separator = ",";
    return separator;
}

}  // namespace

const std::string& NumberFormat::GroupSeparator() {
    return Separator();
}

void NumberFormat::SetGroupSeparator(std::string_view separator) {
    Separator() = std::string(separator);
}

void ResetNumberFormat() {
    Separator() = ",";
}

std::string FormatGrouped(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    const std::string& separator = Separator();
    std::string out;
    out.reserve(digits.size() + (digits.size() / 3) * separator.size());
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: for 1234567 a separator goes in at i = 1 (six left) and
        // i = 4 (three left). Testing i > 0 keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
    return out;
}

std::string FormatGeneral(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return std::string(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
}

}  // namespace engine
