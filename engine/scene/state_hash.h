#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// Gathers a frame's state as 32-bit words and hashes them at once (XXH3): cheap enough for
// every frame. Floats go in by their bits, so the same run gives the same hash and any drift
// shows.
class StateHasher {
public:
    void Add(std::uint32_t word) { words_.push_back(word); }
    void Add(std::int32_t word) { Add(static_cast<std::uint32_t>(word)); }
    void Add(bool flag) { Add(static_cast<std::uint32_t>(flag)); }
    void Add(std::uint64_t word) {
        Add(static_cast<std::uint32_t>(word));
        Add(static_cast<std::uint32_t>(word >> 32));
    }
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
    void Add(double value) { Add(std::bit_cast<std::uint64_t>(value)); }
    void Add(Vector3 v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    void Add(Quaternion q) {
        Add(q.x);
        Add(q.y);
        Add(q.z);
        Add(q.w);
    }
    // Many words at once: one growth check instead of one a word.
    template <std::size_t N>
    void Add(const std::array<std::uint32_t, N>& words) {
        const std::size_t at = words_.size();
        words_.resize(at + N);
        std::memcpy(words_.data() + at, words.data(), sizeof words);
    }

    // The hash of the words added since the last call; starts over (the buffer is kept).
    std::uint64_t Finish();

private:
    std::vector<std::uint32_t> words_;
};

// Adds the current engine's frame clock and every object of its loaded scenes (the one kept
// across loads last), depth first in child order: active flag, child count, local position,
// rotation and scale.
void AddSceneState(StateHasher& hasher);

}  // namespace engine
