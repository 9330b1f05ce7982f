/*
 * Both forms run through the same field call, the single point as a span of one, so their results
 * cannot drift apart.
 */
#include "game/effects/behaviours/turbulence_noise.h"

#include "engine/math/mathf.h"

namespace game {

void TurbulenceAt(std::span<const engine::Vector3> points, engine::Vector3 frequency,
                  engine::Vector3 offset, float amplitude, std::span<engine::Vector3> out) {
    // The small term keeps a frequency of 0 from giving a divisor of 0.
    const engine::Vector3 divisor(frequency.x + 0.0000001f, frequency.y + 0.0000001f,
                                  frequency.z + 0.0000001f);
    engine::Mathf::PerlinNoiseField(points, divisor, offset, amplitude, out);
}

engine::Vector3 TurbulenceAt(engine::Vector3 point, engine::Vector3 frequency,
                             engine::Vector3 offset, float amplitude) {
    engine::Vector3 t;
    TurbulenceAt({&point, 1}, frequency, offset, amplitude, {&t, 1});
    return t;
}

}  // namespace game
