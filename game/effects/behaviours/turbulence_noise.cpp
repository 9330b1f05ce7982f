#include "game/effects/behaviours/turbulence_noise.h"

#include <algorithm>
#include <cstring>

#include "engine/math/mathf.h"

namespace game {

namespace {
// Four floats, each operation acting on every lane alone with the rounding of one float's.
using Lanes = float __attribute__((vector_size(16)));

Lanes LoadLanes(const float* from) {
    Lanes lanes;
    std::memcpy(&lanes, from, sizeof lanes);
    return lanes;
}

void StoreLanes(float* to, Lanes lanes) {
    std::memcpy(to, &lanes, sizeof lanes);
}
}  // namespace

void TurbulenceAt(std::span<const engine::Vector3> points, engine::Vector3 frequency,
                  engine::Vector3 offset, float amplitude, std::span<engine::Vector3> out) {
    // The point's coordinates in lanes 0 to 2; lane 3 rides along and is dropped.
    const Lanes divisor = {frequency.x + 0.0000001f, frequency.y + 0.0000001f,
                           frequency.z + 0.0000001f, 1};
    const Lanes shift = {offset.x, offset.y, offset.z, 0};
    // Three samples a point, a stack's worth of points at a time; each point's four lanes are
    // written whole, the fourth overwritten by the next point or left in the spare floats. The
    // samples are padded with the origin to whole passes of the widest noise, which then needs
    // no tail of its own.
    constexpr std::size_t kPoints = 64;
    constexpr std::size_t kPass = 8;
    float xs[3 * kPoints + kPass], ys[3 * kPoints + kPass], ns[3 * kPoints + kPass];
    const engine::Vector3* from = points.data();
    engine::Vector3* to = out.data();
    for (std::size_t left = points.size(); left > 0;) {
        const std::size_t count = std::min(kPoints, left);
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Vector3 p = from[i];
            const Lanes q = Lanes{p.x, p.y, p.z, 0} / divisor - shift;
            // x reads the (z, y) plane, y the (x, z) one, z the (y, x) one.
            StoreLanes(&xs[3 * i], __builtin_shufflevector(q, q, 2, 0, 1, 3));
            StoreLanes(&ys[3 * i], __builtin_shufflevector(q, q, 1, 2, 0, 3));
        }
        for (std::size_t k = 0; k < kPass; ++k)
            xs[3 * count + k] = ys[3 * count + k] = 0;
        const std::size_t samples = (3 * count + kPass - 1) / kPass * kPass;
        engine::Mathf::PerlinNoise(xs, ys, std::span<float>(ns, samples));
        ns[3 * count] = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Lanes t = (2 * LoadLanes(&ns[3 * i]) - 1) * amplitude;
            to[i] = engine::Vector3(t[0], t[1], t[2]);
        }
        from += count;
        to += count;
        left -= count;
    }
}

engine::Vector3 TurbulenceAt(engine::Vector3 point, engine::Vector3 frequency,
                             engine::Vector3 offset, float amplitude) {
    engine::Vector3 t;
    TurbulenceAt({&point, 1}, frequency, offset, amplitude, {&t, 1});
    return t;
}

}  // namespace game
