#pragma once

#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/battle/game_pawn.h"

namespace game {

// The area-fire unit: deals its muzzles out over the enemies within 5 tiles of its target.
class Aegis : public GamePawn {
public:
    static constexpr std::int32_t kVolleyRange = 5;

    // First: the walk, think and attack steps read these, in the line of GamePawn's last fields.
    engine::Vector3 movePosition;
    float thinkTimer = 0;
    float attackTimer = 0;
    std::vector<engine::Transform*> Muzzles;
    std::string AttackEffect;
    PawnRef CurrTarget;

    static void Register(engine::TypeBuilder<Aegis>& t);

    void Init() override;
    // Final, so that the registry steps it without reading the type (Stepper).
    void MyUpdate() final;
    StepFunction Stepper() const final { return FinalStep<Aegis>(); }
    virtual void AttackTarget(GamePawn* target);
    void SearchTarget();

private:
    std::vector<GamePawn*> victims_;
};

}  // namespace game
