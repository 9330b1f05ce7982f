#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

template <class C>
class TypeBuilder;

namespace detail {
// What a box's slop takes from its linear parts and corners: the slop per size of the ray's
// origin, and the corners' share of the sizes that the slop grows with.
struct BoxSlop {
    float perOrigin = 0;
    float corners = 0;
};
// The longest chain of transforms, a collider's own and those above it, that placements keep
// track of; deeper ones are walked anew each time.
inline constexpr std::size_t kPlacedChain = 6;
}  // namespace detail

// A shape that ray casts can hit, on its object's layer. Only an enabled collider on an object
// that is active in the hierarchy is hit. The shape follows the object's transform (position,
// rotation and scale of the object and all its parents) as it is at the moment of the cast.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Whether a ray cast may hit it now (its layer aside).
    bool isHittable() const;

    // Its shape where its transform puts it now; none when it has no extent to hit.
    virtual std::optional<detail::WorldShape> PlacedShape() const = 0;
    // The same into `shape`, given its transform and every one above it, bottom up, as a caller
    // that keeps them has them at hand; false when it has no extent to hit (`shape` is then
    // left in any state). It may fill in the world bounds alone and leave the rest to
    // FinishShape (`finished` false), for a caller that needs the rest only now and then. It may
    // keep what it worked out to place the shape again faster, bit for bit the same. A caller
    // that places it along the same chain each time may clear bit i of `changed` when member i
    // has not changed at all since the last time.
    virtual bool PlaceShapeAlong(std::span<const Transform* const> chain, std::uint32_t changed,
                                 detail::WorldShape& shape, bool& finished) const {
        (void)chain;
        (void)changed;
        finished = true;
        auto placed = PlacedShape();
        if (placed) shape = *placed;
        return placed.has_value();
    }
    // Fills in the rest of a shape that PlaceShapeAlong left unfinished, as it was placed then;
    // only until it is placed again.
    virtual void FinishShape(detail::WorldShape& shape) const { (void)shape; }

protected:
    void OnCreate() override;
    // For the setters of the shape's values: cached shapes must be made again.
    static void ShapeChanged();
};

// A box of `size` around `center`, both in the object's own space.
class BoxCollider final : public Collider {
public:
    static void Register(TypeBuilder<BoxCollider>& t);

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    Vector3 size() const { return size_; }
    // Negative components count as positive.
    void SetSize(Vector3 value);

    std::optional<detail::WorldShape> PlacedShape() const override;
    // Along a chain of watched transforms it keeps the parts that change only with a rotation,
    // a scale or a parent (each member's linear part, the world one, its inverse, the image of
    // the centre and the world extent) and the offset folded up to each member, so that only
    // what moved is folded in again.
    bool PlaceShapeAlong(std::span<const Transform* const> chain, std::uint32_t changed,
                         detail::WorldShape& shape, bool& finished) const override;
    void FinishShape(detail::WorldShape& shape) const override;

private:
    // The offset folded up to a member, and the image of the one below it under the member's
    // linear part, side by side: a move of the member reads and writes both.
    struct Folded {
        glm::vec3 offset{0.0f};
        glm::vec3 below{0.0f};  // local[i] * offset of member i - 1
    };
    // What placing the shape after a move alone reads comes first, together.
    struct Kept {
        std::size_t depth = 0;   // 0: nothing kept
        std::uint64_t at = 0;    // Transform::watchedChanges() when worked out
        Vector3 center, size;    // the values it was worked out for
        glm::vec3 middle{0.0f};  // linear * center
        glm::vec3 extent{0.0f};  // half the world bounds' size
        bool flat = false;       // no inverse: nothing to hit
        std::array<const Transform*, detail::kPlacedChain> chain{};
        std::array<Folded, detail::kPlacedChain> folded{};
        std::array<glm::mat3, detail::kPlacedChain> local{};
        glm::mat3 linear{1.0f};   // the chain's, own space to world
        glm::mat3 toLocal{1.0f};  // its inverse
        glm::vec3 lo{0.0f}, hi{0.0f};
        detail::BoxSlop slop;
    };

    Vector3 center_;
    Vector3 size_ = Vector3::one();
    mutable Kept kept_;
};

// A ball around `center` (in the object's own space). It stays round under any scale: its world
// radius is `radius` times the largest absolute world scale of its object's axes.
class SphereCollider final : public Collider {
public:
    static void Register(TypeBuilder<SphereCollider>& t);

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value);
    float radius() const { return radius_; }
    // Negative counts as positive.
    void SetRadius(float value);

    std::optional<detail::WorldShape> PlacedShape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

// Inline: ray casts ask it of every candidate they meet.
inline bool Collider::isHittable() const {
    const SceneObject* object = gameObject();
    if (!enabled() || IsDestroyRequested() || !object || !object->activeInHierarchy()) return false;
    for (const SceneObject* o = object; o; o = o->parent()) {
        if (o->IsDestroyRequested()) return false;
    }
    return true;
}

namespace detail {
// Every collider alive, in the order they were made (instance id order).
const std::vector<Collider*>& AllColliders();
inline std::uint64_t ColliderGeneration() {
    return colliderGeneration;
}
}  // namespace detail

}  // namespace engine
