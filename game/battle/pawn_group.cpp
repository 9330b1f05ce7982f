/*
 * Fills a squad from its spawn points, then moves, starts and ends its units as one. InitPawnGroup
 * comes first, since the other methods walk the list it fills. The list holds references that can
 * go empty, so each walk tests them before use. RemovePawnGroup ends the units and then empties
 * the list.
 */
#include "game/battle/pawn_group.h"

#include "engine/assets/field_codec.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene_object.h"
#include "game/battle/world_manager.h"
#include "game/tables/fighter_data.h"

namespace game {

void PawnGroup::Register(engine::TypeBuilder<PawnGroup>& t) {
    t.Field("SpawnPoints", &PawnGroup::SpawnPoints);
}

// Appends without clearing the list first, so a second call adds another set of units beside the
// first.
void PawnGroup::InitPawnGroup(PawnKind kind) {
    PawnType = kind;
    for (engine::Transform* point : SpawnPoints) {
        if (!point) continue;
        GamePawn* pawn = FighterData::CreatePawn(kind, point->position());
        if (!pawn) continue;
        pawns.emplace_back(pawn);
        if (pawn->sAnimator) pawn->sAnimator->Rotation(FacingOf(kind));
    }
}

void PawnGroup::MovePosition(engine::Vector3 delta) {
    for (const engine::Ref<GamePawn>& pawn : pawns) {
        if (GamePawn* unit = pawn.get())
            unit->transform()->SetPosition(unit->transform()->position() + delta);
    }
    transform()->SetPosition(transform()->position() + delta);
}

void PawnGroup::SetPosition(engine::Vector3 position) {
    // Taken before anything moves, so the units keep their places around the group. When the group
    // goes from (2, 0, 0) to (5, 0, 0), a unit at (3, 0, 1) goes to (6, 0, 1).
    const engine::Vector3 delta = position - transform()->position();
    for (const engine::Ref<GamePawn>& pawn : pawns) {
        if (GamePawn* unit = pawn.get())
            unit->transform()->SetPosition(unit->transform()->position() + delta);
    }
    transform()->SetPosition(position);
}

void PawnGroup::StartGame(const GamePawn::DeathCallback& onDeath, std::uint8_t level) {
    WorldManager* grid = WorldManager::WorldMgr.get();
    if (!grid && !pawns.empty())
        engine::Log::Error("PawnGroup.StartGame: the scene has no battle grid; " +
                           engine::ToText(PawnType) + " units start off the grid");
    for (const engine::Ref<GamePawn>& pawn : pawns) {
        GamePawn* unit = pawn.get();
        if (!unit) continue;
        unit->SetLevel(level);
        unit->StartGame();
        // Forced, so the unit is listed even where another one already stands.
        if (grid) grid->AddActor(unit, true);
        unit->OnDeath = onDeath;
    }
}

void PawnGroup::RemovePawnGroup() {
    for (const engine::Ref<GamePawn>& pawn : pawns) {
        if (GamePawn* unit = pawn.get()) unit->EndGame();
    }
    pawns.clear();
}

}  // namespace game
