#pragma once

#include <memory>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/battle/game_pawn.h"
#include "game/tables/pawn_kind.h"

namespace game {

// The carrier: walks like every unit, and once an enemy is within its reach sends its
// interceptors (one per hangar) at the enemies around it, flies, docks and rebuilds them.
class Zeus : public GamePawn {
public:
    static constexpr float kFlightSpeed = 20.0f;
    static constexpr std::int32_t kStrikeRange = 3;
    static constexpr float kFirstRebuild = 4.0f;
    static constexpr float kRebuildEvery = 5.0f;
    static constexpr float kDeathBlow = 1000.0f;

    // One hangar's interceptor and its flight.
    struct InterceptorInfo {
        engine::Ref<GamePawn> Pawn;
        PawnRef Target;
        engine::Transform* Hangar = nullptr;
        engine::Vector3 Heading;
        float TurnRate = 0;
        bool CanAttack = true;
        float AttackCooldown = 0;

        void Reset();
    };

    // First: the walk and think steps read these, in the line of GamePawn's last fields.
    engine::Vector3 movePosition;
    float thinkTimer = 0;
    // Shared so a slot outlives its list when a strike's death callbacks end the carrier.
    std::vector<std::shared_ptr<InterceptorInfo>> interceptors;
    PawnKind Interceptor = PawnKind::Interceptor1;
    std::vector<engine::Transform*> Hangars;
    float CreateTimer = kFirstRebuild;

    static void Register(engine::TypeBuilder<Zeus>& t);

    void StartGame() override;
    // Final, so that the registry steps it without reading the type (Stepper).
    void MyUpdate() final;
    StepFunction Stepper() const final { return FinalStep<Zeus>(); }
    void Death() override;
    void EndGame() override;
    void SearchTarget();

    // The heading turned toward a unit direction by at most `radians`, its length kept. A zero
    // heading takes the direction; a zero direction leaves the heading as it is.
    static engine::Vector3 TurnToward(engine::Vector3 heading, engine::Vector3 direction,
                                      float radians);
    // The turn of one flight frame: slowest toward a point straight ahead or behind, capped at
    // one radian; never a division by zero.
    static float TurnAngle(float deltaTime, float turnRate, engine::Vector3 heading,
                           engine::Vector3 direction);
    // Interceptors let go at the carrier's death, kept so the squad's removal releases them.
    const std::vector<engine::Ref<GamePawn>>& Released() const { return released_; }

private:
    void Rebuild(float dt);
    void Fly(InterceptorInfo& slot, float dt);
    engine::Vector3 HangarPosition(const InterceptorInfo& slot) const;
    static void Release(GamePawn* pawn);

    std::vector<engine::Ref<GamePawn>> released_;
    std::vector<GamePawn*> found_;  // kept to spare an allocation per decision
};

}  // namespace game
