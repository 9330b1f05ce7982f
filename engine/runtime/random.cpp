/*
 * Serves all draws from one shared source, seeded from the clock on first use. A draw takes the
 * next queued script value if there is one, and otherwise advances the generator. Equal seeds
 * therefore repeat a sequence only when the same calls follow in the same order and the script is
 * the same.
 */
#include "engine/runtime/random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>

namespace engine {
namespace {

// xorshift128: small, fast and the same on every platform, so one seed gives one battle.
struct Source {
    std::uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
    std::deque<double> script;

    void Seed(std::uint32_t seed) {
        x = seed;
        y = x * 1812433253u + 1;
        z = y * 1812433253u + 1;
        w = z * 1812433253u + 1;
        // Xorshift can never leave a state of all zeros, so one bit is forced on.
        if ((x | y | z | w) == 0) w = 1;
    }
    std::uint32_t Next() {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
    bool Scripted(double& out) {
        if (script.empty()) return false;
        out = script.front();
        script.pop_front();
        return true;
    }
};

Source& Shared() {
    static Source source = [] {
        Source s;
        s.Seed(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
        return s;
    }();
    return source;
}

}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    Source& s = Shared();
    // An empty range still uses up one scripted value, which keeps a script in step with the
    // calls, but does not advance the generator.
    if (maxExclusive <= minInclusive) {
        double ignored;
        s.Scripted(ignored);
        return minInclusive;
    }
    double scripted;
    if (s.Scripted(scripted)) {
        // A scripted 9.7 for Range(0, 5) is truncated to 9, then clamped to 4, the largest value
        // allowed.
        const double clamped = std::clamp(std::trunc(scripted), static_cast<double>(minInclusive),
                                          static_cast<double>(maxExclusive) - 1.0);
        return static_cast<int>(clamped);
    }
    // Widened to 64 bits because the distance between two ints can exceed an int. For Range(-2, 3)
    // the span is 5, so a draw of 13 leaves 3 and returns 1.
    const auto span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(s.Next() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    Source& s = Shared();
    double scripted;
    if (s.Scripted(scripted)) {
        // std::clamp needs its bounds in order, so swapped arguments are sorted first.
        const double lo = std::min(minInclusive, maxInclusive);
        const double hi = std::max(minInclusive, maxInclusive);
        return static_cast<float>(std::clamp(scripted, lo, hi));
    }
    // Keeps the low 23 bits, 0 to 8388607, and divides by that maximum, so both 0 and 1 can come
    // up.
    const float unit = static_cast<float>(s.Next() & 0x7FFFFFu) / 8388607.0f;
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

void Random::InitState(std::uint32_t seed) {
    // Reseeding leaves queued script values in place; they are still drawn first.
    Shared().Seed(seed);
}

void Random::SeedFromClock() {
    Shared().Seed(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void Random::Script(std::vector<double> values) {
    auto& script = Shared().script;
    // Appends, so values from an earlier call are used up before these.
    script.insert(script.end(), values.begin(), values.end());
}

void Random::ClearScript() {
    Shared().script.clear();
}

std::size_t Random::ScriptedLeft() {
    return Shared().script.size();
}

std::array<std::uint32_t, 4> Random::State() {
    const Source& s = Shared();
    return {s.x, s.y, s.z, s.w};
}

}  // namespace engine
