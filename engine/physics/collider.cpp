#include "engine/physics/collider.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/assets/field_codec.h"
#include "engine/math/mathf.h"
#include "engine/scene/scene_object.h"

namespace engine {

namespace {
// Construction order is instance id order, which the hit order relies on for ties.
std::vector<Collider*>& Colliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}

// An object's own-space-to-world map, composed up its parents: world = linear * p + offset.
struct Affine {
    glm::mat3 linear;
    glm::vec3 offset;
};

glm::mat3 LocalLinear(const Transform* t) {
    const glm::vec3 s = t->localScale().glm();
    glm::mat3 linear = glm::mat3_cast(t->localRotation().glm());
    for (int axis = 0; axis < 3; ++axis)
        linear[axis] *= s[axis];
    return linear;
}

// `chain` is the transform and every one above it, bottom up.
Affine WorldAffine(std::span<const Transform* const> chain) {
    Affine world{LocalLinear(chain.front()), chain.front()->localPosition().glm()};
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const glm::mat3 up = LocalLinear(chain[i]);
        world = {up * world.linear, up * world.offset + chain[i]->localPosition().glm()};
    }
    return world;
}

// Half the world bounds' size of a box of half size `half` under `linear`.
glm::vec3 Extent(const glm::mat3& linear, glm::vec3 half) {
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis)
        extent += glm::abs(linear[axis]) * half[axis];
    return extent;
}

// The world bounds of a box placed by `middle` (the linear part's image of its centre),
// `extent` and `offset`: the centre's image plus the absolute extents.
void PlaceBoxBounds(glm::vec3 middle, glm::vec3 extent, glm::vec3 offset,
                    detail::WorldShape& shape) {
    const glm::vec3 center = middle + offset;
    shape.boundsMin = Vector3(center - extent);
    shape.boundsMax = Vector3(center + extent);
}

float Size(glm::vec3 v) {
    return std::abs(v.x) + std::abs(v.y) + std::abs(v.z);
}
// The largest sum of a row's absolute values.
float RowNorm(const glm::mat3& m) {
    float norm = 0;
    for (int row = 0; row < 3; ++row)
        norm = std::max(norm, std::abs(m[0][row]) + std::abs(m[1][row]) + std::abs(m[2][row]));
    return norm;
}

// The roundings of the box test grow with the sizes of what it works with and with how far the
// inverse may stray from undoing the linear part; the slop is many times what they come to. The
// part that depends on the linear parts and the corners alone, kept with them.
detail::BoxSlop SlopOf(glm::vec3 lo, glm::vec3 hi, const glm::mat3& linear,
                       const glm::mat3& toLocal) {
    const float norm = RowNorm(linear);
    const float condition = norm * RowNorm(toLocal);
    const float grow = (1 + condition) * (1 + condition);
    return {grow * (1.0f / 65536), norm * (Size(lo) + Size(hi))};
}

// The rest of a box with corners `lo` and `hi` in its own space, placed by its inverse map
// `toLocal` and `offset`, with its bounds placed already.
void FinishBox(glm::vec3 lo, glm::vec3 hi, const glm::mat3& toLocal, detail::BoxSlop slop,
               glm::vec3 offset, detail::WorldShape& shape) {
    shape.kind = detail::WorldShape::Kind::Box;
    shape.toLocal = toLocal;
    shape.toLocalOffset = -(toLocal * offset);
    shape.lo = lo;
    shape.hi = hi;
    const float size =
        Size(shape.boundsMin.glm()) + Size(shape.boundsMax.glm()) + Size(offset) + slop.corners;
    shape.slopPerOrigin = slop.perOrigin;
    shape.slop = shape.slopPerOrigin * size;
}

bool SameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

const std::vector<Collider*>& detail::AllColliders() {
    return Colliders();
}

Collider::Collider() {
    Colliders().push_back(this);
    ++detail::colliderGeneration;
}

Collider::~Collider() {
    auto& colliders = Colliders();
    colliders.erase(std::find(colliders.begin(), colliders.end(), this));
    ++detail::colliderGeneration;
}

void Collider::OnCreate() {
    // Templates set the shape's values between construction and creation.
    ++detail::colliderGeneration;
}

void Collider::ShapeChanged() {
    ++detail::colliderGeneration;
}

void BoxCollider::Register(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center_);
    t.Field("size", &BoxCollider::size_);
}

void BoxCollider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    size_ = value;
    ShapeChanged();
}

std::optional<detail::WorldShape> BoxCollider::PlacedShape() const {
    std::vector<const Transform*> chain;
    for (const Transform* t = transform(); t; t = t->parent())
        chain.push_back(t);
    const Affine toWorld = WorldAffine(chain);
    // A flattened box has nothing to hit.
    if (!(glm::determinant(toWorld.linear) != 0.0f)) return std::nullopt;
    const glm::vec3 half = glm::abs(size_.glm()) * 0.5f;
    detail::WorldShape shape;
    PlaceBoxBounds(toWorld.linear * center_.glm(), Extent(toWorld.linear, half), toWorld.offset,
                   shape);
    const glm::vec3 lo = center_.glm() - half;
    const glm::vec3 hi = center_.glm() + half;
    const glm::mat3 toLocal = glm::inverse(toWorld.linear);
    FinishBox(lo, hi, toLocal, SlopOf(lo, hi, toWorld.linear, toLocal), toWorld.offset, shape);
    return shape;
}

bool BoxCollider::PlaceShapeAlong(std::span<const Transform* const> chain, std::uint32_t changed,
                                  detail::WorldShape& shape, bool& finished) const {
    const std::size_t depth = chain.size();
    // From the first member that is another one, or whose rotation, scale or parent changed,
    // up: above a member that moved under another parent, even one at the same address may be
    // new.
    std::size_t from =
        kept_.depth == depth && SameBits(kept_.size, size_) && SameBits(kept_.center, center_)
            ? depth
            : 0;
    for (std::size_t i = 0; i < from; ++i) {
        if (chain[i] != kept_.chain[i] ||
            ((changed >> i & 1u) && chain[i]->watchedLinearVersion() > kept_.at)) {
            from = i;
        }
    }
    if (from < depth) {
        // Only watched transforms stamp their changes.
        bool keep = depth <= detail::kPlacedChain;
        for (std::size_t i = from; keep && i < depth; ++i)
            keep = chain[i]->watched();
        if (!keep) {
            kept_.depth = 0;
            finished = true;
            auto placed = PlacedShape();
            if (placed) shape = *placed;
            return placed.has_value();
        }
        for (std::size_t i = from; i < depth; ++i) {
            kept_.chain[i] = chain[i];
            kept_.local[i] = LocalLinear(chain[i]);
        }
        kept_.depth = depth;
        kept_.center = center_;
        kept_.size = size_;
        kept_.linear = kept_.local[0];
        for (std::size_t i = 1; i < depth; ++i)
            kept_.linear = kept_.local[i] * kept_.linear;
        // A flattened box has nothing to hit.
        kept_.flat = !(glm::determinant(kept_.linear) != 0.0f);
        if (!kept_.flat) {
            const glm::vec3 half = glm::abs(size_.glm()) * 0.5f;
            kept_.toLocal = glm::inverse(kept_.linear);
            kept_.lo = center_.glm() - half;
            kept_.hi = center_.glm() + half;
            kept_.middle = kept_.linear * center_.glm();
            kept_.extent = Extent(kept_.linear, half);
            kept_.slop = SlopOf(kept_.lo, kept_.hi, kept_.linear, kept_.toLocal);
        }
    }
    kept_.at = Transform::watchedChanges();
    // The offset folded up to each member is kept too: below the first member that moved, it
    // is what it was.
    std::size_t moved =
        std::min<std::size_t>(from, static_cast<std::size_t>(std::countr_zero(changed)));
    if (moved == 0) {
        kept_.folded[0].offset = chain[0]->localPosition().glm();
        moved = 1;
    } else if (moved < from) {
        // Only its position changed: the image of the offset below it is what it was.
        kept_.folded[moved].offset =
            kept_.folded[moved].below + chain[moved]->localPosition().glm();
        ++moved;
    }
    for (std::size_t i = moved; i < depth; ++i) {
        kept_.folded[i].below = kept_.local[i] * kept_.folded[i - 1].offset;
        kept_.folded[i].offset = kept_.folded[i].below + chain[i]->localPosition().glm();
    }
    if (kept_.flat) return false;
    PlaceBoxBounds(kept_.middle, kept_.extent, kept_.folded[depth - 1].offset, shape);
    finished = false;
    return true;
}

void BoxCollider::FinishShape(detail::WorldShape& shape) const {
    FinishBox(kept_.lo, kept_.hi, kept_.toLocal, kept_.slop, kept_.folded[kept_.depth - 1].offset,
              shape);
}

void SphereCollider::Register(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center_);
    t.Field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetCenter(Vector3 value) {
    center_ = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

std::optional<detail::WorldShape> SphereCollider::PlacedShape() const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const float r =
        std::abs(radius_) * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    if (!(r > 0.0f)) return std::nullopt;
    detail::WorldShape shape;
    shape.kind = detail::WorldShape::Kind::Sphere;
    shape.center = t->TransformPoint(center_);
    shape.radius = r;
    shape.boundsMin = shape.center - Vector3(r, r, r);
    shape.boundsMax = shape.center + Vector3(r, r, r);
    return shape;
}

namespace detail {

namespace {

// Whether the segment passes the box's world bounds by more than the box test's slop, so that
// it misses the box.
bool PassesBy(const WorldShape& box, const Ray& ray, float maxDistance) {
    const float margin = box.slop + box.slopPerOrigin * Size(ray.origin.glm());
    if (!(margin < Mathf::Infinity)) return false;
    const Vector3 lo = box.boundsMin - Vector3(margin, margin, margin);
    const Vector3 hi = box.boundsMax + Vector3(margin, margin, margin);
    float enter = 0;
    float leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) return true;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter > leave;
}

// In the box's own space, where it is axis aligned. An affine map keeps the ray's parameter, so
// the entry parameter found there is the world distance along the unit world direction.
std::optional<RayContact> IntersectBox(const WorldShape& box, const Ray& ray, float maxDistance) {
    if (PassesBy(box, ray, maxDistance)) return std::nullopt;
    const glm::vec3 o = box.toLocal * ray.origin.glm() + box.toLocalOffset;
    const glm::vec3 d = box.toLocal * ray.direction.glm();
    float enter = -Mathf::Infinity;
    float leave = Mathf::Infinity;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            if (o[axis] < box.lo[axis] || o[axis] > box.hi[axis]) return std::nullopt;
            continue;
        }
        float t0 = (box.lo[axis] - o[axis]) / d[axis];
        float t1 = (box.hi[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        leave = std::min(leave, t1);
    }
    // Behind, missed, beyond reach, or started inside.
    if (enterAxis < 0 || !(enter <= leave) || enter < 0.0f || !(enter <= maxDistance))
        return std::nullopt;
    glm::vec3 localNormal(0.0f);
    localNormal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    const glm::vec3 worldNormal = glm::transpose(box.toLocal) * localNormal;
    return RayContact{enter, ray.GetPoint(enter), Vector3(glm::normalize(worldNormal))};
}

std::optional<RayContact> IntersectSphere(const WorldShape& ball, const Ray& ray,
                                          float maxDistance) {
    const Vector3 m = ray.origin - ball.center;
    const float b = Vector3::Dot(m, ray.direction);
    const float outside = m.sqrMagnitude() - ball.radius * ball.radius;
    if (!(outside >= 0.0f)) return std::nullopt;  // started inside
    if (b > 0.0f) return std::nullopt;            // outside and moving away
    const float discriminant = b * b - outside;
    if (discriminant < 0.0f) return std::nullopt;
    const float enter = std::max(-b - Sqrt(discriminant), 0.0f);
    if (!(enter <= maxDistance)) return std::nullopt;
    const Vector3 point = ray.GetPoint(enter);
    return RayContact{enter, point, (point - ball.center).normalized()};
}

}  // namespace

std::optional<RayContact> Intersect(const WorldShape& shape, const Ray& ray, float maxDistance) {
    return shape.kind == WorldShape::Kind::Box ? IntersectBox(shape, ray, maxDistance)
                                               : IntersectSphere(shape, ray, maxDistance);
}

}  // namespace detail

}  // namespace engine
