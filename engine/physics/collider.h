#pragma once

#include <optional>
#include <vector>

#include "engine/math/ray.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;

// Where a ray meets a collider's surface. `distance` is along the ray from its origin.
struct RayContact {
    float distance = 0;
    Vector3 point;
    Vector3 normal;
};

// A shape that ray casts can hit, on its object's layer. Only an enabled collider on an object
// that is active in the hierarchy is hit. The shape follows the object's transform (position,
// rotation and scale of the object and all its parents), read at the moment of the cast.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Whether a ray cast may hit it now.
    bool isHittable() const;

    // The nearest point where the ray enters the shape within maxDistance; none when it misses,
    // and none when the ray starts inside the shape (a ray cast does not hit what it starts in).
    // `ray` must have a unit direction.
    virtual std::optional<RayContact> Intersect(const Ray& ray, float maxDistance) const = 0;
};

// A box of `size` around `center`, both in the object's own space.
class BoxCollider final : public Collider {
public:
    static void Register(TypeBuilder<BoxCollider>& t);

    Vector3 center;
    // Negative components count as positive.
    Vector3 size = Vector3::one();

    std::optional<RayContact> Intersect(const Ray& ray, float maxDistance) const override;
};

// A ball around `center` (in the object's own space). It stays round under any scale: its world
// radius is `radius` times the largest absolute world scale of its object's axes.
class SphereCollider final : public Collider {
public:
    static void Register(TypeBuilder<SphereCollider>& t);

    Vector3 center;
    // Negative counts as positive.
    float radius = 0.5f;

    std::optional<RayContact> Intersect(const Ray& ray, float maxDistance) const override;
};

namespace detail {
// Every collider alive, in the order they were made.
const std::vector<Collider*>& AllColliders();
}  // namespace detail

}  // namespace engine
