#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/ray.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;

namespace detail {
// Changes whenever a collider is made, created in a scene, destroyed, or has its shape's values
// set. Inline, as every cast and every shot asks for it.
inline std::uint64_t colliderGeneration = 0;
}  // namespace detail

// One bit per layer: layer n is the bit 1 << n.
constexpr std::uint32_t LayerMaskOf(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

// Where a ray cast met a collider. The collider lives at least until the end of the frame.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    Transform* transform() const;
    SceneObject* gameObject() const;
};

// Ray casts against the colliders of the loaded scenes. A cast follows the segment from
// `origin` along `direction` (any length but zero; it is normalised) up to `maxDistance`, and
// hits the colliders that are enabled, on an object active in the hierarchy whose layer is in
// `layerMask`. A collider that the segment starts inside is not hit.
//
// Hit order, fixed: by distance from the origin, nearest first; at equal distances, the
// collider made first (lower instance id) first. Raycast gives the first hit of that order.
//
// A direction without length, or a maxDistance that is negative or not a number, hits nothing.
class Physics {
public:
    static constexpr float kInfinity = Mathf::Infinity;

    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                             std::uint32_t layerMask);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance,
                                             std::uint32_t layerMask);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                              std::uint32_t layerMask);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance,
                                              std::uint32_t layerMask);
    // The same hits into `hits` (emptied first), so that a caller casting every frame can keep
    // one buffer instead of a new list per ray.
    static void RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                           std::vector<RaycastHit>& hits);
    // Changes whenever a collider is made, destroyed or has its shape set; together with
    // Transform::watchedChanges() it tells a caller whether what casts see can have changed.
    static std::uint64_t CollidersVersion() { return detail::colliderGeneration; }
};

}  // namespace engine
