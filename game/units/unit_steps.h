#pragma once

#include "engine/math/vector.h"
#include "game/battle/game_pawn.h"

namespace game {

// The walk and think steps that every unit type shares.
namespace unit_steps {
// Idle: counts the think period down; true when a decision is due (the overshoot carries).
bool ThinkDue(float& thinkTimer);
// Run: moves toward the point; true on arrival, when the unit stands exactly on it.
bool Walk(GamePawn& unit, engine::Vector3 movePosition);
// The decision's walk: a step toward the enemy, or toward the centre row when there is none;
// sets the state to Run or Idle (widening the search when there is nowhere to go).
void StepToward(GamePawn& unit, GamePawn* enemy, engine::Vector3& movePosition);
// Turns the unit's sprites toward a point.
void Face(GamePawn& unit, engine::Vector3 point);
}  // namespace unit_steps

}  // namespace game
