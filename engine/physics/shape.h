#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/math/mathf.h"
#include "engine/math/ray.h"

namespace engine::detail {

// Where a ray meets a shape's surface; `distance` is along the ray from its origin.
struct RayContact {
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};

// A collider's shape placed in the world, as ray casts test it.
struct WorldShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    // Box: the map from the world into the box's own space (linear part, then offset), and the
    // box's corners in that space.
    glm::mat3 toLocal{1.0f};
    glm::vec3 toLocalOffset{0.0f};
    glm::vec3 lo{0.0f}, hi{0.0f};
    // Box: how far outside the world bounds the roundings of the box test may let a ray hit it,
    // at most: `slop` plus `slopPerOrigin` times the size of the ray's origin. A ray that passes
    // the bounds by more misses. Infinite: no such shortcut.
    float slop = Mathf::Infinity;
    float slopPerOrigin = 0;
    // Sphere, in the world.
    Vector3 center;
    float radius = 0;
    // World-aligned bounds of the whole shape.
    Vector3 boundsMin, boundsMax;
};

// The nearest point where the ray enters the shape within maxDistance; none when it misses,
// and none when the ray starts inside (a ray cast does not hit what it starts in). The ray's
// direction is a unit vector.
std::optional<RayContact> Intersect(const WorldShape& shape, const Ray& ray, float maxDistance);

}  // namespace engine::detail
