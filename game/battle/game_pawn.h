#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/assets/type_registry.h"
#include "engine/math/quaternion.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/battle/game_actor.h"
#include "game/core/observable_value.h"
#include "game/tables/pawn_kind.h"
#include "game/ui/animation/sprite_animation.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

// The base of every unit on the battle grid: kind, level, statistics, hit points, state and
// death.
class GamePawn : public GameActor, public SpriteFacingOwner {
public:
    using DeathCallback = std::function<void(PawnKind, std::uint8_t)>;

    DeathCallback OnDeath;
    PawnKind PawnType = PawnKind::Berserker1;
    std::uint8_t Level = 0;
    ObservableValue<float> CurrHP{0.0f};
    std::int32_t HitPoint = 0;
    std::int32_t AttackPower = 0;
    std::int32_t DefensePower = 0;
    float AttackSpeed = 1.0f;
    float AimTime = 0.0f;
    std::int32_t AttackDistance = 15;
    float HitOffsetY = 0.0f;
    engine::Transform* MuzzleTF = nullptr;
    std::string destroyEffect;
    SAnimationController* sAnimator = nullptr;
    engine::SpriteRenderer* sRenderer = nullptr;
    std::int32_t SearchRange = 15;
    std::uint8_t centerY = 0;

    static constexpr std::int32_t kStartSearchRange = 15;

    static void Register(engine::TypeBuilder<GamePawn>& t);

    GamePawn* AsPawn() override { return this; }

    void StartGame() override;
    void Init() override;
    virtual void MyUpdate() {}
    // The unit's step as a plain function, taken once when the registry lists the unit, so that
    // the tick steps a unit without first reading its type. A type whose step is final gives
    // its own (FinalStep); any other steps through MyUpdate.
    using StepFunction = void (*)(GamePawn& unit);
    virtual StepFunction Stepper() const;
    template <class Unit>
    static StepFunction FinalStep() {
        return [](GamePawn& unit) { static_cast<Unit&>(unit).Unit::MyUpdate(); };
    }
    void OnRotation(float angle) override;
    // Ahead of a facing, which reads the muzzle's transform and the one above it: asks for the
    // muzzle's lines, and later, once those are in, for the lines above.
    void PrefetchFacing() const {
        if (MuzzleTF) MuzzleTF->PrefetchPose();
    }
    void PrefetchFacingAbove() const {
        if (MuzzleTF)
            if (const engine::Transform* above = MuzzleTF->parent()) above->PrefetchPose();
    }
    virtual void Death();
    // Absent entries and units without hit points are skipped.
    virtual void OnAttack(std::span<GamePawn* const> targets);
    virtual void Hit(float damage);
    virtual void EndGame();
    virtual void SetLevel(std::uint8_t level);

    // Dead by state or by hit points, as every holder of a unit reference tests it.
    bool IsDead() const { return CurrState == PawnState::Death || CurrHP.Value() <= 0.0f; }
    // The side this unit looks for.
    ActorSide EnemySide() const {
        return ActorType == ActorSide::Player ? ActorSide::Enemy : ActorSide::Player;
    }
    // Counts the unit's lives: every hand-out by the registry and every start begins one. The
    // registry reuses objects, so the object alone does not tell one unit from the next.
    std::uint32_t Life() const { return life_; }

private:
    std::uint32_t life_ = 0;
    // The muzzle turn of the last facing angle (by its bits): a unit faces one way many times
    // running, and the turn depends on the angle alone.
    bool muzzleTurnKnown_ = false;
    std::uint32_t muzzleTurnAngle_ = 0;
    engine::Quaternion muzzleTurn_;
    // What the muzzle was last set to under which turn above it, while that still stands.
    bool muzzleTurnSet_ = false;
    engine::Quaternion muzzleAboveTurn_;
    engine::Quaternion muzzleLocalTurn_;

public:
    // Last, next to the first fields of the unit types: a walking unit's step reads these and
    // its own walk fields alone, so they share a cache line.
    PawnState CurrState = PawnState::Idle;
    float MoveSpeed = 1.0f;
    // The unit's transform, read from that line too; the component's own until Init.
    engine::Transform* StepTransform() const {
        return stepTransform_ ? stepTransform_ : transform();
    }

private:
    engine::Transform* stepTransform_ = nullptr;
};

// A unit held across frames, good for the life it was taken in: once the unit goes back to its
// pool and out again to a new squad, or is restarted, it reads as none, so the holder never acts
// on the new unit that reuses the object.
class PawnRef {
public:
    PawnRef() = default;
    PawnRef(std::nullptr_t) {}
    PawnRef(GamePawn* pawn) : pawn_(pawn), life_(pawn ? pawn->Life() : 0), held_(pawn) {}

    GamePawn* get() const {
        GamePawn* pawn = pawn_.get();
        return pawn && pawn->Life() == life_ ? pawn : nullptr;
    }
    GamePawn* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Given a unit that it reads no more: destroyed, or living another life.
    bool Lost() const { return held_ && !get(); }

    friend bool operator==(const PawnRef& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const PawnRef& a, const PawnRef& b) { return a.get() == b.get(); }
    friend bool operator==(const PawnRef& a, const GamePawn* b) { return a.get() == b; }

private:
    engine::Ref<GamePawn> pawn_;
    std::uint32_t life_ = 0;
    bool held_ = false;
};

}  // namespace game
