/*
 * Holds the movement steps that work on a pawn passed in by its unit type. StepToward chooses the
 * next point and sets Run or Idle, and Walk then carries the unit there over the following frames.
 */
#include "game/units/unit_steps.h"

#include <limits>

#include "engine/scene/time.h"
#include "game/battle/world_manager.h"

namespace game::unit_steps {

// Does not rearm the timer; the caller adds its period. From 0.01 a frame of 0.03 leaves -0.02,
// and adding 0.5 gives 0.48.
bool ThinkDue(float& thinkTimer) {
    thinkTimer -= engine::Time::deltaTime();
    return thinkTimer <= 0.0f;
}

bool Walk(GamePawn& unit, engine::Vector3 movePosition) {
    engine::Transform* own = unit.transform();
    const engine::Vector3 remaining = movePosition - own->position();
    const engine::Vector3 step =
        remaining.normalized() * (unit.MoveSpeed * engine::Time::deltaTime());
    // A step that would reach or pass the point lands on it instead: with 0.5 left and a step of
    // 1, 1 >= 0.25 holds.
    if (step.sqrMagnitude() >= remaining.sqrMagnitude() || step.sqrMagnitude() == 0.0f) {
        own->SetPosition(movePosition);
        return true;
    }
    own->SetPosition(own->position() + step);
    return false;
}

void Face(GamePawn& unit, engine::Vector3 point) {
    if (unit.sAnimator) unit.sAnimator->Rotation(point - unit.transform()->position());
}

void StepToward(GamePawn& unit, GamePawn* enemy, engine::Vector3& movePosition) {
    WorldManager* grid = WorldManager::WorldMgr.get();
    if (!grid) {
        unit.CurrState = PawnState::Idle;
        return;
    }
    // A blocked path to a known enemy only idles the unit; the search range grows only when there
    // is no enemy.
    if (enemy) {
        if (!grid->TargetNextPosition(&unit, enemy->TileX, enemy->TileY, movePosition, false)) {
            unit.CurrState = PawnState::Idle;
            return;
        }
    } else if (!grid->TargetNextPosition(&unit, unit.TileX, unit.centerY, movePosition, false)) {
        // Saturates rather than wrapping after an endless idle.
        if (unit.SearchRange <= std::numeric_limits<std::int32_t>::max() - 10)
            unit.SearchRange += 10;
        unit.CurrState = PawnState::Idle;
        return;
    }
    unit.CurrState = PawnState::Run;
    Face(unit, movePosition);
}

}  // namespace game::unit_steps
