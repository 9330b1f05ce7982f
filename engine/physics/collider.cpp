#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/assets/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// Construction order is instance id order, which the hit order relies on for ties.
std::vector<Collider*>& Colliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

const std::vector<Collider*>& detail::AllColliders() {
    return Colliders();
}

Collider::Collider() {
    Colliders().push_back(this);
}

Collider::~Collider() {
    auto& colliders = Colliders();
    colliders.erase(std::find(colliders.begin(), colliders.end(), this));
}

bool Collider::isHittable() const {
    const SceneObject* object = gameObject();
    if (!enabled() || IsDestroyRequested() || !object || !object->activeInHierarchy()) return false;
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (o->IsDestroyRequested()) return false;
    }
    return true;
}

void BoxCollider::Register(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center);
    t.Field("size", &BoxCollider::size);
}

void SphereCollider::Register(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center);
    t.Field("radius", &SphereCollider::radius);
}

// In the box's own space, where it is axis aligned. An affine map keeps the ray's parameter, so
// the entry parameter found there is the world distance along the unit world direction.
std::optional<RayContact> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    const glm::mat4 toWorld = transform()->localToWorldMatrix().m;
    if (glm::determinant(toWorld) == 0.0f) return std::nullopt;  // flattened: nothing to hit
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec4 o = toLocal * glm::vec4(ray.origin.glm(), 1.0f);
    const glm::vec4 d = toLocal * glm::vec4(ray.direction.glm(), 0.0f);
    const glm::vec3 half = glm::abs(size.glm()) * 0.5f;
    const glm::vec3 lo = center.glm() - half;
    const glm::vec3 hi = center.glm() + half;

    float enter = -Mathf::Infinity;
    float leave = Mathf::Infinity;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (lo[axis] - o[axis]) / d[axis];
        float t1 = (hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        leave = std::min(leave, t1);
    }
    // Behind, missed, beyond reach, or started inside.
    if (enterAxis < 0 || enter > leave || enter < 0.0f || enter > maxDistance) return std::nullopt;

    glm::vec4 localNormal(0.0f);
    localNormal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    const glm::vec3 worldNormal = glm::vec3(glm::transpose(toLocal) * localNormal);
    return RayContact{enter, ray.GetPoint(enter), Vector3(glm::normalize(worldNormal))};
}

std::optional<RayContact> SphereCollider::Intersect(const Ray& ray, float maxDistance) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const float r =
        std::abs(radius) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (!(r > 0.0f)) return std::nullopt;
    const Vector3 c = t->TransformPoint(center);
    const Vector3 m = ray.origin - c;
    const float b = Vector3::Dot(m, ray.direction);
    const float outside = m.sqrMagnitude() - r * r;
    if (outside < 0.0f) return std::nullopt;  // started inside
    if (b > 0.0f) return std::nullopt;        // outside and moving away
    const float discriminant = b * b - outside;
    if (discriminant < 0.0f) return std::nullopt;
    const float enter = std::max(-b - std::sqrt(discriminant), 0.0f);
    if (enter > maxDistance) return std::nullopt;
    const Vector3 point = ray.GetPoint(enter);
    return RayContact{enter, point, (point - c).normalized()};
}

}  // namespace engine
