#include "game/effects/behaviours/turbulence_noise.h"

#include "engine/math/mathf.h"

namespace game {

engine::Vector3 TurbulenceAt(engine::Vector3 point, engine::Vector3 frequency,
                             engine::Vector3 offset, float amplitude) {
    using engine::Mathf::PerlinNoise;
    const float x = point.x / (frequency.x + 0.0000001f);
    const float y = point.y / (frequency.y + 0.0000001f);
    const float z = point.z / (frequency.z + 0.0000001f);
    return engine::Vector3(2 * PerlinNoise(z - offset.z, y - offset.y) - 1,
                           2 * PerlinNoise(x - offset.x, z - offset.z) - 1,
                           2 * PerlinNoise(y - offset.y, x - offset.x) - 1) *
           amplitude;
}

}  // namespace game
