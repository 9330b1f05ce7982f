#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

// Truncates toward zero to a 32-bit signed integer, saturating at its limits instead of
// overflowing; NaN gives 0. The one float-to-integer conversion of the game's formulas.
inline std::int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in single precision; every float below it converts without overflow.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace game
