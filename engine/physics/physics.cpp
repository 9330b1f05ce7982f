#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {

bool Before(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
}

// Calls `hit` for every collider the segment meets, in no particular order.
template <class OnHit>
void Cast(Vector3 origin, Vector3 direction, float maxDistance, std::uint32_t layerMask,
          OnHit&& onHit) {
    if (std::isnan(maxDistance) || maxDistance < 0.0f) return;
    if (!std::isfinite(origin.sqrMagnitude()) || !std::isfinite(direction.sqrMagnitude())) return;
    const Ray ray(origin, direction);
    if (ray.direction == Vector3::zero()) return;
    for (Collider* collider : detail::AllColliders()) {
        if ((LayerMaskOf(collider->gameObject() ? collider->gameObject()->layer() : -1) &
             layerMask) == 0 ||
            !collider->isHittable()) {
            continue;
        }
        if (auto contact = collider->Intersect(ray, maxDistance)) {
            onHit(RaycastHit{contact->point, contact->normal, contact->distance, collider});
        }
    }
}

}  // namespace

Transform* RaycastHit::transform() const {
    return collider ? collider->transform() : nullptr;
}

SceneObject* RaycastHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           std::uint32_t layerMask) {
    std::optional<RaycastHit> first;
    Cast(origin, direction, maxDistance, layerMask, [&](const RaycastHit& hit) {
        if (!first || Before(hit, *first)) first = hit;
    });
    return first;
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    Cast(origin, direction, maxDistance, layerMask,
         [&](const RaycastHit& hit) { hits.push_back(hit); });
    std::sort(hits.begin(), hits.end(), Before);
    return hits;
}

}  // namespace engine
