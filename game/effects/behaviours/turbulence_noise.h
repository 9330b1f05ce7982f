#pragma once

#include <span>
#include <vector>

#include "engine/math/vector.h"

namespace game {

// The noise field that trails and particles drift through: each component reads the
// two-dimensional noise in another plane of the point (x from (z, y), y from (x, z), z from
// (y, x)), shifted by the field's drift, and spans -amplitude to +amplitude.
engine::Vector3 TurbulenceAt(engine::Vector3 point, engine::Vector3 frequency,
                             engine::Vector3 offset, float amplitude);
// The field at many points in one pass: out[i] is TurbulenceAt(points[i], ...) to the last bit,
// for every i below points.size() (out holds at least as many).
void TurbulenceAt(std::span<const engine::Vector3> points, engine::Vector3 frequency,
                  engine::Vector3 offset, float amplitude, std::span<engine::Vector3> out);

// The first `count` of a buffer kept for its storage: it grows when it must and never shrinks,
// so that a call does not clear what the one before left.
inline std::span<engine::Vector3> FirstOf(std::vector<engine::Vector3>& buffer, std::size_t count) {
    if (buffer.size() < count) buffer.resize(count);
    return std::span(buffer).first(count);
}

}  // namespace game
