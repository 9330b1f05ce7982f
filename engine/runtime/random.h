#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// The one shared uniform random source of the run time. Seeded from the clock unless a seed
// is given; tests can script the next draws.
class Random {
public:
    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();

    static void InitState(std::uint32_t seed);
    static void SeedFromClock();

    // The next draws return these values in order (clamped into the asked range, whole
    // numbers truncated) before the generator takes over again.
    static void Script(std::vector<double> values);
    static void ClearScript();
    static std::size_t ScriptedLeft();

    // The generator's words, for the per-frame state hash.
    static std::array<std::uint32_t, 4> State();
};

}  // namespace engine
