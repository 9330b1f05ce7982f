#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object, relative to its parent. World values are
// computed when read, so they are always current; each transform keeps the last world matrix
// and rotation it computed, with stamps that tell whether the chain above has changed since.
class Transform final : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 value) {
        localPosition_ = value;
        PositionChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion value) {
        localRotation_ = value.normalized();
        rotationAskedUnder_ = 0;
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 value) {
        localScale_ = value;
        Changed();
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // Roots, most transforms, take the inline way.
    Vector3 position() const { return parent_ ? PositionUnderParent() : localPosition_; }
    void SetPosition(Vector3 value) {
        if (parent_) {
            SetPositionUnderParent(value);
            return;
        }
        localPosition_ = value;
        PositionChanged();
    }
    Quaternion rotation() const;
    void SetRotation(Quaternion value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return WorldInverse(); }
    Vector3 TransformPoint(Vector3 point) const;
    Vector3 InverseTransformPoint(Vector3 point) const;
    Vector3 TransformDirection(Vector3 direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const;
    Vector3 TransformVector(Vector3 vector) const;
    Vector3 InverseTransformVector(Vector3 vector) const;

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    // Moves the object under `parent` (none: to the root of its scene). With
    // worldPositionStays the world pose is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // A direct child by name, or a path of child names separated by "/".
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Marks this transform and those above it as watched: from then on each change of the pose
    // of one of them, or of where it hangs in the hierarchy, adds one to watchedChanges() and
    // stamps that transform's watchedVersion() with the new count; a change of its rotation, of
    // its scale or of where it hangs stamps watchedLinearVersion() too, so that a change of its
    // position alone leaves that one as it was. Caches of world poses (the ray casts' broad
    // phase) compare these to know what is still current.
    void Watch();
    bool watched() const { return watched_; }
    static std::uint64_t watchedChanges() { return watchedChanges_; }
    std::uint64_t watchedVersion() const { return version_; }
    std::uint64_t watchedLinearVersion() const { return linearVersion_; }
    // Hands over the watched transforms changed since the last call, each once, into `into`
    // (cleared first), so that a cache need look at those alone. A transform destroyed before
    // being handed over leaves the list.
    static void TakeWatchedChanged(std::vector<Transform*>& into);
    // A number the watcher keeps on the transform to find its own records of it again; it is
    // the watcher's bookkeeping, not the transform's state.
    std::uint32_t watcherSlot() const { return watcherSlot_; }
    void SetWatcherSlot(std::uint32_t slot) const { watcherSlot_ = slot; }
    // Asks for what a watcher reads of a changed transform (its slot, the linear version between
    // and the local position) to be brought near ahead of the reading, for a watcher that walks
    // many of them.
    void PrefetchWatched() const {
        __builtin_prefetch(&watcherSlot_);
        __builtin_prefetch(&localPosition_);
    }

private:
    friend class SceneObject;

    // Any change of the local pose but a move.
    void Changed() {
        if (watched_) Stamp(true);
        matrixStamp_ = 0;
        rotationStamp_ = 0;
        localMatrixKept_ = false;
        localLinearKept_ = false;
    }
    // A move: the world rotation, which depends on the rotations alone, stays current.
    void PositionChanged() {
        if (watched_) Stamp(false);
        matrixStamp_ = 0;
        localMatrixKept_ = false;
    }
    void Stamp(bool linear) {
        version_ = ++watchedChanges_;
        if (linear) linearVersion_ = version_;
        if (listedIn_ != changed_.round) ListAsChanged();
    }
    void ListAsChanged() {
        if (changed_.size == changed_.capacity) GrowChanged();
        listedIn_ = changed_.round;
        listedAt_ = changed_.size;
        changed_.items[changed_.size++] = this;
    }
    static void GrowChanged();
    Vector3 PositionUnderParent() const;
    void SetPositionUnderParent(Vector3 value);
    const Matrix4x4& LocalMatrix() const;
    // A root whose matrix is current, the most common case, takes the inline way.
    const Matrix4x4& WorldMatrix() const {
        if (!parent_ && matrixStamp_ != 0 && matrixParentStamp_ == 0) return localMatrix_;
        return ComputeWorldMatrix();
    }
    const Matrix4x4& ComputeWorldMatrix() const;
    const Matrix4x4& WorldInverse() const;
    // As WorldMatrix: a root whose stamp is current takes the inline way.
    const Quaternion& WorldRotation() const {
        if (!parent_ && rotationStamp_ != 0 && rotationParentStamp_ == 0) return localRotation_;
        return ComputeWorldRotation();
    }
    const Quaternion& ComputeWorldRotation() const;

    static inline std::uint64_t watchedChanges_ = 0;
    // The watched transforms changed since the last TakeWatchedChanged, in the order of their
    // first change. Plain storage, never freed: a transform may outlive the statics.
    // A transform is listed while its listedIn_ is the list's round, which each hand-over ends
    // (so that handing over need not visit them).
    struct ChangedList {
        Transform** items;
        std::uint32_t size;
        std::uint32_t capacity;
        std::uint64_t round;
    };
    static inline constinit ChangedList changed_{nullptr, 0, 0, 1};
    // Each world value computed takes a new stamp, never reused; a cached value is current
    // while its own stamp is set (cleared on a local change) and the parent's value still
    // carries the stamp it was computed from (0 at the root).
    static inline std::uint64_t worldStamps_ = 0;
    Transform* parent_ = nullptr;
    mutable std::uint64_t matrixStamp_ = 0;
    mutable std::uint64_t matrixParentStamp_ = 0;
    mutable std::uint64_t rotationStamp_ = 0;
    mutable std::uint64_t rotationParentStamp_ = 0;
    mutable Matrix4x4 worldMatrix_;
    mutable Quaternion worldRotation_;
    // TRS of the local values, kept while they stay as they are, so that a move above takes
    // one product here; a root's world matrix is this one. After a move alone (linear part
    // kept), it is the TRS of the position before, which a new TRS may start from.
    mutable Matrix4x4 localMatrix_;
    mutable bool localMatrixKept_ = false;
    mutable bool localLinearKept_ = false;
    // The inverse of the world matrix that carried this stamp (0: none yet).
    mutable std::uint64_t inverseStamp_ = 0;
    mutable Matrix4x4 worldInverse_;
    bool watched_ = false;
    std::uint64_t listedIn_ = 0;  // the round of the changed list it was last listed in
    std::uint32_t listedAt_ = 0;  // its place there
    mutable std::uint32_t watcherSlot_ = ~0u;
    std::uint64_t version_ = 0;
    std::uint64_t linearVersion_ = 0;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    // The world rotation the last SetRotation under a parent was given, and the stamp of the
    // parent's world rotation then (0: none since the local rotation was last set otherwise).
    // Told the same again under the same stamp, it would compute the local rotation it has.
    Quaternion rotationAsked_;
    std::uint64_t rotationAskedUnder_ = 0;
};

}  // namespace engine
