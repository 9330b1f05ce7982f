#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/battle/game_pawn.h"
#include "game/tables/pawn_kind.h"

namespace game {

// A squad: units of one kind made at the spawn points of a group template, moved, started and
// removed together. The units are not children of the group's object.
class PawnGroup : public engine::Component {
public:
    PawnKind PawnType = PawnKind::Berserker1;
    std::vector<engine::Transform*> SpawnPoints;
    std::vector<engine::Ref<GamePawn>> pawns;

    static void Register(engine::TypeBuilder<PawnGroup>& t);

    // A spawn point whose unit cannot be made is skipped.
    void InitPawnGroup(PawnKind kind);
    void MovePosition(engine::Vector3 delta);
    void SetPosition(engine::Vector3 position);
    std::uint32_t PawnCount() const { return static_cast<std::uint32_t>(pawns.size()); }
    void StartGame(const GamePawn::DeathCallback& onDeath, std::uint8_t level);
    void RemovePawnGroup();

    // Facing index of a kind's units: the player's face +Z, the enemy's -Z.
    static std::int32_t FacingOf(PawnKind kind) {
        return static_cast<int>(kind) <= static_cast<int>(PawnKind::Interceptor1) ? 0 : 8;
    }
};

}  // namespace game
