#pragma once

#include <xmmintrin.h>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/field_codec.h"
#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/battle/game_pawn.h"
#include "game/effects/game_effect.h"

namespace game {

// One muzzle of a Fighter and the aiming effect it shows, if any. The effect is held with the
// number of its hand-out, so a muzzle never ends an effect that has since gone to someone else.
struct MuzzleInfo {
    engine::Transform* Muzzle = nullptr;
    engine::Ref<GameEffect> AimEffect;
    std::uint32_t aimGeneration = 0;

    // The aiming effect while it is still the one this muzzle was given.
    GameEffect* LiveAimEffect() const;
    // Ends the aiming effect if it is still this muzzle's, and forgets it.
    void DeleteAimEffect();
    void ForgetAimEffect() {
        AimEffect = nullptr;
        aimGeneration = 0;
    }
};

}  // namespace game

// A muzzle in a template: {"Muzzle": "Model/Muzzle"}.
template <>
struct engine::FieldCodec<game::MuzzleInfo> {
    static std::optional<FieldAssign<game::MuzzleInfo>> Parse(const engine::Json& json,
                                                              FieldReader& reader);
};

namespace game {

// The gun unit: looks for the nearest enemy, walks toward it, aims if it must, and fires a shot
// from each muzzle at the rhythm of its attack speed.
class Fighter : public GamePawn {
public:
    // First: the fields the walk, think and attack steps read, in the line of GamePawn's last.
    engine::Vector3 movePosition;
    float thinkTimer = 0;
    float attackTimer = 0;
    float aimTimer = 0;
    std::vector<MuzzleInfo> Muzzles;
    PawnRef CurrTarget;
    std::string AttackEffect;
    std::string MuzzleEffect;
    std::string AimEffect;

    static void Register(engine::TypeBuilder<Fighter>& t);

    void Init() override;
    // Final, so that the registry steps it without reading the type (Stepper).
    void MyUpdate() final;
    StepFunction Stepper() const final { return FinalStep<Fighter>(); }
    void Death() override;
    virtual void AttackTarget(GamePawn* target);
    void SearchTarget();

private:
    // Out of the step itself, which then needs no registers saved for the states most units are
    // in: standing, walking, waiting for the next attack.
    void AimStep(float dt);
    void AttackDue();
    void BeginAim();
};

// The walk and think steps that every unit type shares.
namespace unit_steps {
// Every unit type decides five times a second while it stands.
inline constexpr float kThinkSeconds = 0.2f;
// Counts the think period down by the frame's seconds; true when a decision is due.
bool ThinkDue(float& thinkTimer, float dt);
// Idle: when a decision is due, decides and starts the next period (the overshoot carries).
template <class Decide>
void Think(float& thinkTimer, float dt, Decide&& decide) {
    if (!ThinkDue(thinkTimer, dt)) return;
    decide();
    thinkTimer += kThinkSeconds;
}
// A walk's step from `from` toward the point, `distance` long: true on arrival, with `to` the
// point itself.
[[gnu::always_inline]] inline bool WalkStep(engine::Vector3 from, engine::Vector3 movePosition,
                                            float distance, engine::Vector3& to) {
    const engine::Vector3 remaining = movePosition - from;
    // The direction as Vector3::normalized gives it, the root taken by the instruction itself:
    // a sum of squares never needs the library call's path for negative numbers.
    const float length = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(remaining.sqrMagnitude())));
    const engine::Vector3 direction =
        length > engine::kNormalizeEpsilon ? remaining / length : engine::Vector3::zero();
    const engine::Vector3 step = direction * distance;
    if (step.sqrMagnitude() >= remaining.sqrMagnitude() || step.sqrMagnitude() == 0.0f) {
        to = movePosition;
        return true;
    }
    to = from + step;
    return false;
}
[[gnu::noinline]] bool WalkUnderParent(GamePawn& unit, engine::Vector3 movePosition, float dt);
// Run: moves toward the point by the frame's seconds; true on arrival, when the unit stands
// exactly on it. Inline, with the units that hang under a parent apart: every walking unit
// takes a step every frame, and most are roots.
[[gnu::always_inline]] inline bool Walk(GamePawn& unit, engine::Vector3 movePosition, float dt) {
    engine::Transform* own = unit.StepTransform();
    if (own->parent()) return WalkUnderParent(unit, movePosition, dt);
    // A root's position is its local one.
    engine::Vector3 to;
    const bool arrived = WalkStep(own->localPosition(), movePosition, unit.MoveSpeed * dt, to);
    own->SetLocalPosition(to);
    return arrived;
}
// The decision's walk: a step toward the enemy, or toward the centre row when there is none;
// sets the state to Run or Idle (widening the search when there is nowhere to go).
void StepToward(GamePawn& unit, GamePawn* enemy, engine::Vector3& movePosition);
// Turns the unit's sprites toward a point.
void Face(GamePawn& unit, engine::Vector3 point);
// The nearest enemy within the unit's search range; none without a grid or off it.
GamePawn* NearestEnemy(GamePawn& unit);
// Seconds from one attack to the next; at attack speed 0, every frame.
float AttackPeriod(const GamePawn& unit);
}  // namespace unit_steps

}  // namespace game
