#include "game/effects/behaviours/turbulence_noise.h"

#include "engine/math/mathf.h"

namespace game {

engine::Vector3 TurbulenceAt(engine::Vector3 point, engine::Vector3 frequency,
                             engine::Vector3 offset, float amplitude) {
    const float x = point.x / (frequency.x + 0.0000001f);
    const float y = point.y / (frequency.y + 0.0000001f);
    const float z = point.z / (frequency.z + 0.0000001f);
    const auto n = engine::Mathf::PerlinNoise3({z - offset.z, x - offset.x, y - offset.y},
                                               {y - offset.y, z - offset.z, x - offset.x});
    return engine::Vector3(2 * n[0] - 1, 2 * n[1] - 1, 2 * n[2] - 1) * amplitude;
}

}  // namespace game
