#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_group.h"
#include "game/battle/pawn_manager.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"
#include "game/player/player_info.h"
#include "game/tables/fighter_data.h"
#include "game/ui/animation/sprite_animation.h"
#include "support/core_fixture.h"

namespace battle_test {

using engine::SceneObject;
using engine::Vector3;
using game::ActorSide;
using game::FighterData;
using game::GamePawn;
using game::PawnGroup;
using game::PawnKind;
using game::PawnManager;
using game::PawnState;
using game::Tile;
using game::WorldManager;

// A grid of the given size, built as a scene builds it: the values first, then creation.
inline WorldManager* MakeGrid(std::int32_t columns, std::int32_t rows, std::int32_t offsetX = 0,
                              std::int32_t offsetY = 0) {
    SceneObject* object = SceneObject::CreateInactive("World");
    auto* grid = object->AddComponent<WorldManager>();
    grid->tileXCount = columns;
    grid->tileYCount = rows;
    grid->offsetX = offsetX;
    grid->offsetY = offsetY;
    object->SetActive(true);
    return grid;
}

// The default pack with its unit templates and effects, the tables and the facing table.
class BattleTest : public core_test::CoreTest {
protected:
    void SetUp() override {
        engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
        InitializeLoader();
        LoadBundles({"pawns", "effects"});
        FighterData::InitFighterData();
        game::SAnimationController::ResetRotation();
        game::SAnimationController::InitRotation();
        game::PlayerInfo::Instance()->CenterY = 138;
    }

    // A bare unit made by code: on a new object at a world position.
    GamePawn* Bare(Vector3 position, ActorSide side = ActorSide::Enemy, bool air = false,
                   const std::string& name = "Unit") {
        SceneObject* object = SceneObject::Create(name);
        auto* pawn = object->AddComponent<GamePawn>();
        pawn->ActorType = side;
        pawn->IsAir = air;
        pawn->Init();
        pawn->transform()->SetPosition(position);
        return pawn;
    }
    // The unit's squad removed and a new squad handed the same object in the same frame, as
    // the registry reuses it: started and listed at the position. No holder of the old unit may
    // take the new one for it.
    static GamePawn* HandOutAgain(GamePawn* pawn, Vector3 position) {
        pawn->EndGame();
        GamePawn* again = PawnManager::Instance()->CreateActor(pawn->PawnType, position,
                                                               engine::Quaternion::identity());
        EXPECT_EQ(again, pawn) << "the pool hands the same object out again";
        if (!again) return nullptr;
        again->StartGame();
        if (WorldManager* grid = WorldManager::WorldMgr.get()) grid->AddActor(again, true);
        return again;
    }
    // A bare unit placed with force at column x, row y.
    GamePawn* At(WorldManager* grid, int x, int y, ActorSide side = ActorSide::Enemy,
                 bool air = false) {
        GamePawn* pawn = Bare(grid->GetCenterPosition(x, y), side, air);
        grid->AddActor(pawn, true);
        return pawn;
    }
};

// Every live component the engine knows: what grows if a battle leaks objects.
inline std::size_t LiveComponents() {
    std::size_t count = 0;
    for (const engine::Component* c : engine::Engine::Current().ComponentsInCreationOrder())
        count += c != nullptr;
    return count;
}

// The grid's invariants over the registry's units; an empty text when they hold.
inline std::string CheckGrid(WorldManager& grid, PawnManager& registry) {
    std::string problems;
    auto fail = [&](const std::string& text) { problems += text + "\n"; };
    std::size_t listings = 0;
    std::array<std::vector<std::int32_t>, 3> rows;
    for (auto& r : rows)
        r.assign(static_cast<std::size_t>(grid.tileYCount), 0);
    for (const Tile& tile : grid.tiles) {
        std::uint8_t mask = 0;
        for (const auto* list : {&tile.groundActors, &tile.airActors}) {
            for (const game::GameActor* actor : *list) {
                mask |= static_cast<std::uint8_t>(1u << static_cast<int>(actor->ActorType));
                ++rows[static_cast<std::size_t>(actor->ActorType)][tile.Y];
            }
        }
        if (grid.sideMask[static_cast<std::size_t>(tile.index)] != mask)
            fail("a tile's side mask is stale");
        for (std::size_t side = 0; side < grid.listedColumns.size(); ++side) {
            const bool listed =
                (grid.listedColumns[side][tile.Y][tile.X / 64] >> (tile.X % 64)) & 1u;
            if (listed != ((mask >> side) & 1u)) fail("a tile's listed column bit is stale");
        }
        if (grid.blockedTiles[static_cast<std::size_t>(tile.index)] != !tile.groundActors.empty())
            fail("a tile's blocked mark is stale");
        for (const auto* list : {&tile.groundActors, &tile.airActors}) {
            for (const game::GameActor* actor : *list) {
                ++listings;
                const GamePawn* pawn = const_cast<game::GameActor*>(actor)->AsPawn();
                if (!pawn || pawn->IsDestroyRequested())
                    fail("a tile lists a destroyed actor");
                else if (pawn->CurrState == PawnState::Death)
                    fail("a tile lists a dead unit");
                else if (!pawn->gameObject()->activeSelf())
                    fail("a tile lists an inactive unit");
            }
        }
    }
    if (rows != grid.rowListings) fail("the row listings are stale");
    for (std::size_t side = 0; side < rows.size(); ++side) {
        for (std::size_t row = 0; row < rows[side].size(); ++row) {
            const bool listed = (grid.listedRows[side][row / 64] >> (row % 64)) & 1u;
            if (listed != (rows[side][row] > 0)) fail("the listed rows are stale");
        }
    }
    std::size_t handlers = 0;
    for (const auto& ref : registry.pawnActors) {
        const GamePawn* pawn = ref.get();
        if (!pawn) continue;
        handlers += pawn->ComeoutCount();
        const bool active = pawn->gameObject()->activeSelf();
        if (pawn->CurrState == PawnState::Death) {
            if (active) fail("a dead unit is active");
            if (pawn->ComeoutCount() != 0) fail("a dead unit is on a tile");
        } else if (active && pawn->IsOnGrid() && pawn->ComeoutCount() > 0) {
            Tile* own = grid.GetTile(pawn->TileX, pawn->TileY);
            if (!own || !own->Contains(pawn))
                fail("a live unit is not listed on the tile of its TileX/TileY");
        }
    }
    if (handlers != listings) fail("tile listings and Comeout handlers differ");
    std::size_t pooled = 0;
    for (const auto& [kind, pool] : registry.pawnPools) {
        for (const auto& ref : pool) {
            const GamePawn* pawn = ref.get();
            if (!pawn) continue;
            ++pooled;
            if (pawn->gameObject()->activeSelf()) fail("a pooled unit is active");
            if (pawn->PawnType != kind) fail("a unit is in the pool of another kind");
            std::size_t seen = 0;
            for (const auto& [k, other] : registry.pawnPools)
                for (const auto& r : other)
                    seen += r.get() == pawn;
            if (seen != 1) fail("a pooled unit is in more than one pool place");
        }
    }
    (void)pooled;
    return problems;
}

}  // namespace battle_test

namespace battle_test {

// A headless battle without unit behaviours: each step, every live unit looks for the nearest
// enemy; in range it attacks, else it steps toward it (or toward the centre row) and stands on
// the new tile at once. Deaths are counted per side through the squads' notifications.
class BattleHarness {
public:
    explicit BattleHarness(WorldManager& grid) : grid_(grid) {}

    PawnGroup* Squad(PawnKind kind, Vector3 position, std::uint8_t level = 0) {
        PawnGroup* group = FighterData::CreatePawnGroup(kind, position);
        if (!group) return nullptr;
        const int side = static_cast<int>(kind) <= static_cast<int>(PawnKind::Interceptor1) ? 0 : 1;
        group->StartGame([this, side](PawnKind, std::uint8_t) { ++deaths[side]; }, level);
        units[side] += group->PawnCount();
        squads.push_back(group);
        return group;
    }

    // One decision of every live unit, in the registry's order.
    void Step() {
        PawnManager* registry = PawnManager::Instance();
        for (std::size_t i = 0; i < registry->pawnActors.size(); ++i) {
            GamePawn* unit = registry->pawnActors[i].get();
            if (!unit || !unit->gameObject()->activeInHierarchy() || unit->IsDead()) continue;
            GamePawn* enemy =
                grid_.FindActor(unit->TileX, unit->TileY, unit->EnemySide(), unit->SearchRange);
            Vector3 next;
            if (enemy && WorldManager::IsRange(unit, enemy, unit->AttackDistance)) {
                GamePawn* const targets[] = {enemy};
                unit->OnAttack(targets);
            } else if (enemy
                           ? grid_.TargetNextPosition(unit, enemy->TileX, enemy->TileY, next, false)
                           : grid_.TargetNextPosition(unit, unit->TileX, unit->centerY, next,
                                                      false)) {
                unit->transform()->SetPosition(next);
            } else if (!enemy) {
                unit->SearchRange += 10;
            }
        }
        ++steps;
    }

    bool Over() const { return deaths[0] == units[0] || deaths[1] == units[1]; }

    // Removes every squad and destroys their objects; the death effects go too, as when the
    // scene is left (nothing ticks them here).
    void Clear() {
        game::EffectManager::Instance()->RemoveAll();
        for (PawnGroup* group : squads) {
            group->RemovePawnGroup();
            engine::Destroy(group->gameObject());
        }
        squads.clear();
        units[0] = units[1] = deaths[0] = deaths[1] = 0;
        steps = 0;
    }

    std::vector<PawnGroup*> squads;
    std::uint32_t units[2] = {0, 0};
    std::uint32_t deaths[2] = {0, 0};
    int steps = 0;

private:
    WorldManager& grid_;
};

}  // namespace battle_test
