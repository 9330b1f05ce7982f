#pragma once

#include <cstdint>

namespace engine {
class StateHasher;
}

namespace game {

// The state of every unit (kind, state, cell, hit points, ground position) and every active
// effect (position) of the battle, folded in list order; the offset basis when no battle runs.
std::uint64_t BattleStateHash();

// The whole game's state at the end of a frame: the frame clock, every object's active flag and
// transform, the battle's units and effects, the player's records in memory and the random
// source. Reads only: it creates no manager that is not there. `hasher` lends its buffer, so a
// caller that keeps one allocates nothing per frame.
std::uint64_t GameStateHash(engine::StateHasher& hasher);

}  // namespace game
