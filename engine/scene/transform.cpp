/*
 * Keeps the local pose as the source and works out world matrices, inverses and rotations when
 * they are read. Each computed world matrix or rotation takes a new stamp and notes its parent's,
 * so a read goes up through the parents and recomputes where the two no longer match. World
 * setters turn their value into a local one through the parent. Moves in the tree go through
 * SceneObject's Detach and Attach, and changed transforms gather in a shared list until
 * TakeWatchedChanged empties it.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/scene_object.h"

namespace engine {

// Leaves no dangling entry in the list of changed transforms. The last entry fills the freed slot:
// with five entries and this one at 1, entry 4 moves to 1 and its listedAt_ becomes 1. If this one
// is last, it just overwrites itself.
Transform::~Transform() {
    if (listedIn_ != changed_.round) return;
    Transform* last = changed_.items[--changed_.size];
    changed_.items[listedAt_] = last;
    last->listedAt_ = listedAt_;
}

// Starts at 256 and doubles. Entries keep their order, so the indexes held in listedAt_ stay
// right.
void Transform::GrowChanged() {
    const std::uint32_t capacity = changed_.capacity ? changed_.capacity * 2 : 256;
    auto* items = new Transform*[capacity];
    std::copy(changed_.items, changed_.items + changed_.size, items);
    delete[] changed_.items;
    changed_.items = items;
    changed_.capacity = capacity;
}

void Transform::TakeWatchedChanged(std::vector<Transform*>& into) {
    into.assign(changed_.items, changed_.items + changed_.size);
    changed_.size = 0;
    // A new round makes listedIn_ stale in all listed transforms at once, so a later destructor
    // will not touch slots of the emptied list.
    ++changed_.round;
}

const Matrix4x4& Transform::LocalMatrix() const {
    if (!localMatrixKept_) {
        if (!localLinearKept_ || !localMatrix_.MoveTRS(localPosition_, localScale_))
            localMatrix_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        localMatrixKept_ = true;
        localLinearKept_ = true;
    }
    return localMatrix_;
}

const Matrix4x4& Transform::ComputeWorldMatrix() const {
    const Transform* p = parent_;
    if (!p) {
        // A stamp of 0 means that nothing is kept; a parent stamp other than 0 dates from a time
        // under a parent, so the value is no use to a root.
        if (matrixStamp_ == 0 || matrixParentStamp_ != 0) {
            LocalMatrix();
            matrixStamp_ = ++worldStamps_;
            matrixParentStamp_ = 0;
        }
        return localMatrix_;
    }
    // This read comes first, as it may renew the parent's stamp. A child computed under stamp 7 is
    // reused while the parent still has 7; once the parent is recomputed as 12, the child follows.
    const Matrix4x4& above = p->WorldMatrix();
    if (matrixStamp_ == 0 || matrixParentStamp_ != p->matrixStamp_) {
        worldMatrix_ = above * LocalMatrix();
        matrixStamp_ = ++worldStamps_;
        matrixParentStamp_ = p->matrixStamp_;
    }
    return worldMatrix_;
}

const Matrix4x4& Transform::WorldInverse() const {
    const Matrix4x4& world = WorldMatrix();
    // Each world matrix computed takes a stamp of its own, so the same stamp is the same matrix.
    if (inverseStamp_ != matrixStamp_) {
        worldInverse_ = world.inverse();
        inverseStamp_ = matrixStamp_;
    }
    return worldInverse_;
}

const Quaternion& Transform::ComputeWorldRotation() const {
    const Transform* p = parent_;
    if (!p) {
        // A root's world rotation is its local one; it takes a stamp all the same, for its
        // children to compare with.
        if (rotationStamp_ == 0 || rotationParentStamp_ != 0) {
            rotationStamp_ = ++worldStamps_;
            rotationParentStamp_ = 0;
        }
        return localRotation_;
    }
    const Quaternion& above = p->WorldRotation();
    if (rotationStamp_ == 0 || rotationParentStamp_ != p->rotationStamp_) {
        // Rotations are chained on their own, not taken from the matrix, so scale does not enter
        // them; normalizing keeps rounding from building up down the chain.
        worldRotation_ = (above * localRotation_).normalized();
        rotationStamp_ = ++worldStamps_;
        rotationParentStamp_ = p->rotationStamp_;
    }
    return worldRotation_;
}

Vector3 Transform::PositionUnderParent() const {
    return parent_->WorldMatrix().MultiplyPoint3x4(localPosition_);
}

void Transform::SetPositionUnderParent(Vector3 value) {
    localPosition_ = parent_->InverseTransformPoint(value);
    PositionChanged();
}

Quaternion Transform::rotation() const {
    return WorldRotation();
}

void Transform::SetRotation(Quaternion value) {
    const Transform* p = parent();
    if (!p) {
        localRotation_ = value.normalized();
        // Forgets the last rotation asked for, since it was answered under a parent and there is
        // none now.
        rotationAskedUnder_ = 0;
        Changed();
        return;
    }
    const Quaternion& above = p->WorldRotation();
    if (rotationAskedUnder_ == p->rotationStamp_ &&
        std::memcmp(&value, &rotationAsked_, sizeof value) == 0) {
        // The local rotation would come out as it is, so the world values kept stay current;
        // watchers still hear of the setting, as of any other.
        if (watched_) Stamp(true);
        return;
    }
    localRotation_ = (Quaternion::Inverse(above) * value).normalized();
    rotationAsked_ = value;
    rotationAskedUnder_ = p->rotationStamp_;
    Changed();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies scales axis by axis up the chain, so 2 under 3 gives 6; skew from rotated, unevenly
// scaled parents does not show in it.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    return WorldMatrix();
}

Vector3 Transform::TransformPoint(Vector3 point) const {
    return WorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
    return WorldInverse().MultiplyPoint3x4(point);
}

// Uses rotation alone, so length is kept; InverseTransformVector also undoes scale.
Vector3 Transform::InverseTransformDirection(Vector3 direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(Vector3 vector) const {
    return WorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(Vector3 vector) const {
    return WorldInverse().MultiplyVector(vector);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    SetPosition(position() +
                (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // A turn multiplied on the right is about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 direction = worldPosition - position();
    // A target at this very position gives no direction, so the rotation stays as it is.
    if (direction.sqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* self = gameObject();
    SceneObject* target = newParent ? newParent->gameObject() : nullptr;
    // Nothing moves out of or into an object being destroyed: it would escape or miss its steps.
    if (target == self->parent() || self->destroying_ || (target && target->destroying_)) return;
    // A parent cannot move under its own descendant.
    if (newParent && newParent->IsChildOf(this)) return;
    // The world pose is read before Detach, while the old parents still define it.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    Scene* scene = target ? nullptr : self->scene();
    const auto alive = life();
    if (watched_) {
        // Keeps the rule that Watch relies on: whatever stands above a watched transform is
        // watched too.
        if (newParent) newParent->Watch();
        Stamp(true);
    }
    auto owned = self->Detach();
    // Attaching may run enable steps, which may destroy this object.
    SceneObject::Attach(std::move(owned), target, scene, static_cast<std::size_t>(-1));
    if (!alive->object) return;
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // A world scale of 6 under a parent of 3 becomes a local 2; under a parent axis of 0 the
        // world value is kept, as no local one could restore it.
        auto safeDivide = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {safeDivide(worldScale.x, parentScale.x),
                       safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)};
        Changed();
    }
}

void Transform::Watch() {
    // Those above a watched transform are watched already.
    for (Transform* t = this; t && !t->watched_; t = t->parent())
        t->watched_ = true;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->childCount());
}

Transform* Transform::GetChild(int index) const {
    SceneObject* child =
        index >= 0 ? gameObject()->GetChild(static_cast<std::size_t>(index)) : nullptr;
    return child ? child->transform() : nullptr;
}

// Follows one name per step and enters only the first child that matches, with no turning back: if
// two children are called A and just the second has a B, "A/B" gives null. An empty path gives
// this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (int i = 0; i < current->childCount(); ++i) {
            Transform* child = current->GetChild(i);
            if (child->gameObject()->name() == step) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Counts the transform as its own child, which lets SetParent refuse to put it under itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    SceneObject* self = gameObject();
    SceneObject* p = self->parent();
    if (!p) return 0;
    for (std::size_t i = 0; i < p->childCount(); ++i) {
        if (p->GetChild(i) == self) return static_cast<int>(i);
    }
    return 0;
}

// The index counts among the siblings left after Detach: in A, B, C, moving A to 1 gives B, A, C.
// A negative index means first.
void Transform::SetSiblingIndex(int index) {
    SceneObject* self = gameObject();
    SceneObject* p = self->parent();
    Scene* scene = p ? nullptr : self->scene();
    auto owned = self->Detach();
    SceneObject::Attach(std::move(owned), p, scene,
                        static_cast<std::size_t>(index < 0 ? 0 : index));
}

void Transform::SetAsLastSibling() {
    SceneObject* self = gameObject();
    SceneObject* p = self->parent();
    Scene* scene = p ? nullptr : self->scene();
    auto owned = self->Detach();
    SceneObject::Attach(std::move(owned), p, scene, static_cast<std::size_t>(-1));
}

}  // namespace engine
