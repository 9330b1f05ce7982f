#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/assets/type_registry.h"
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
    PawnState CurrState = PawnState::Idle;
    PawnKind PawnType = PawnKind::Berserker1;
    std::uint8_t Level = 0;
    ObservableValue<float> CurrHP{0.0f};
    std::int32_t HitPoint = 0;
    std::int32_t AttackPower = 0;
    std::int32_t DefensePower = 0;
    float AttackSpeed = 1.0f;
    float AimTime = 0.0f;
    std::int32_t AttackDistance = 15;
    float MoveSpeed = 1.0f;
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
    void OnRotation(float angle) override;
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
};

}  // namespace game
