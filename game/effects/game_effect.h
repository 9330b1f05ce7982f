#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace game {

// The battle world's unit; effects only carry it for their users.
class GamePawn;
class EffectManager;
class RadialMover;

// The pooled effect on the root of every effect template: records its pose when handed out,
// follows a transform, steps its radial movers, counts its lifetime, and at its end goes back to
// the pool or destroys itself.
class GameEffect : public engine::Component {
    // What the pool's pass reads of every live instance comes first, next to what each step
    // reads, so that a step touches as few cache lines as it can.
    friend class EffectManager;
    bool listed_ = false;
    bool pooled_ = false;
    std::uint64_t handedOutInPass_ = 0;

public:
    float CurrentTime = 0;
    // 0: never ends by itself.
    float LifeTime = 0;
    bool IsDelete = false;
    bool IsBuffEffect = false;
    engine::Ref<engine::Transform> FollowTF;
    std::vector<engine::Ref<RadialMover>> RadialMovers;
    engine::Transform* tf = nullptr;
    engine::Quaternion SpawnRotation{0, 0, 0, 0};
    engine::Vector3 SpawnPosition;
    engine::Vector3 Offset;
    std::string Key;
    // The pawn in whose name the effect acts; reads as none once that pawn is destroyed.
    engine::Ref<GamePawn> Owner;

    static void Register(engine::TypeBuilder<GameEffect>& t);

    void Follow(engine::Transform* value) { FollowTF = value; }

    // Each time the pool hands the effect out: keys it, records the pose, deactivates it.
    void Init(const std::string& key, const engine::Ref<GamePawn>& owner);
    // One frame; false only once the effect has destroyed its own object.
    virtual bool MyUpdate();
    // Ends the effect now: back to the pool, or destroyed when IsDelete is set.
    virtual void DeleteEffect();
    // Counts the hand-outs: a holder that kept the number of its hand-out can tell whether the
    // effect is still the one it was given.
    std::uint32_t Generation() const { return generation_; }
    void OnAttack() {}

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    // Whether GetComponent<GameEffect>() on its object gives this one. Components are only
    // ever added after the others and a destroy request is never taken back, so once it does
    // it goes on doing so until this one is asked to go.
    bool IsObjectsEffect() const { return objectsEffect_ && !IsDestroyRequested(); }
    [[gnu::noinline]] void StepRadialMovers();
    // The lifetime is over: back to the pool, or destroyed (false).
    [[gnu::noinline]] bool End();
    [[gnu::noinline]] void FollowStep(const engine::Transform& follow);
    bool initialised_ = false;
    bool objectsEffect_ = false;
    std::uint32_t generation_ = 0;
};

}  // namespace game
