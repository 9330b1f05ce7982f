#include "game/effects/behaviours/turbulence_noise.h"

#include <algorithm>

#include "engine/math/mathf.h"

namespace game {

void TurbulenceAt(std::span<const engine::Vector3> points, engine::Vector3 frequency,
                  engine::Vector3 offset, float amplitude, std::span<engine::Vector3> out) {
    const float fx = frequency.x + 0.0000001f;
    const float fy = frequency.y + 0.0000001f;
    const float fz = frequency.z + 0.0000001f;
    // Three samples a point, a stack's worth of points at a time.
    constexpr std::size_t kPoints = 64;
    float xs[3 * kPoints], ys[3 * kPoints], ns[3 * kPoints];
    for (std::size_t first = 0; first < points.size(); first += kPoints) {
        const std::size_t count = std::min(kPoints, points.size() - first);
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Vector3 p = points[first + i];
            const float x = p.x / fx - offset.x;
            const float y = p.y / fy - offset.y;
            const float z = p.z / fz - offset.z;
            xs[3 * i] = z;
            xs[3 * i + 1] = x;
            xs[3 * i + 2] = y;
            ys[3 * i] = y;
            ys[3 * i + 1] = z;
            ys[3 * i + 2] = x;
        }
        engine::Mathf::PerlinNoise(xs, ys, std::span<float>(ns, 3 * count));
        for (std::size_t i = 0; i < count; ++i) {
            out[first + i] =
                engine::Vector3(2 * ns[3 * i] - 1, 2 * ns[3 * i + 1] - 1, 2 * ns[3 * i + 2] - 1) *
                amplitude;
        }
    }
}

engine::Vector3 TurbulenceAt(engine::Vector3 point, engine::Vector3 frequency,
                             engine::Vector3 offset, float amplitude) {
    engine::Vector3 t;
    TurbulenceAt({&point, 1}, frequency, offset, amplitude, {&t, 1});
    return t;
}

}  // namespace game
