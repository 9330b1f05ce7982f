#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/battle/game_pawn.h"

namespace game {

// The ramming unit: walks to the nearest enemy that is not an interceptor and, once a short ray
// toward it touches its hit volume, explodes on it (alone, or with its side around it) and dies.
class SelfDestruct : public GamePawn {
public:
    static constexpr float kReach = 1.5f;
    static constexpr std::uint32_t kHitMask = 512;

    // First: the walk and think steps read these, in the line of GamePawn's last fields.
    engine::Vector3 movePosition;
    float thinkTimer = 0;
    std::string CollisionEffect;
    PawnRef CurrTarget;
    std::int32_t AttackRange = 0;

    static void Register(engine::TypeBuilder<SelfDestruct>& t);

    void Init() override;
    // Final, so that the registry steps it without reading the type (Stepper).
    void MyUpdate() final;
    StepFunction Stepper() const final { return FinalStep<SelfDestruct>(); }
    void SearchTarget();

private:
    void Explode(GamePawn& target, const std::vector<engine::RaycastHit>& hits);
    std::vector<engine::RaycastHit> hits_;  // kept to spare an allocation per search
};

}  // namespace game
