#pragma once

#include <cstdint>
#include <string>

namespace game {

// The upgrade factor of a level, level / 10 + 1 in single precision (level 3 gives 1.29999995).
float LevelFactor(std::uint8_t level);
// A stat scaled by the level's factor: the single-precision product truncated toward zero
// (saturated at the ends of the range). 100 at level 11 gives 209, not 210.
std::int32_t ScaledStat(float stat, std::uint8_t level);

// A planet as the screens name it: its 1-based number, ". " and its name in the language in
// force ("3. Menkent"); an index without a name gives the number and ". " alone.
std::string PlanetTitle(std::int32_t planet);

}  // namespace game
