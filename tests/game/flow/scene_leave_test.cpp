// What the scene switch does for the battle world.
#include "flow_fixture.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_manager.h"
#include "game/battle/world_manager.h"

namespace game::testing {
namespace {

// Checks what a switch to the battle scene does to the registered and pooled units, and that
// entering it compares the tile grid with the squads' places. Both tests start the game up and
// then call ChangedScene. The first looks at the registry right after the call, while the second
// ticks until log messages appear and changes the grid between two of them.
TEST_F(StartupTest, LeavingASceneForgetsItsUnitsAndEmptiesThePools) {
    StartUp();
    PawnManager* registry = PawnManager::Instance();
    auto* pawn = engine::SceneObject::Create("Unit")->AddComponent<GamePawn>();
    registry->pawnActors.emplace_back(pawn);
    auto* pooled = engine::SceneObject::Create("Pooled")->AddComponent<GamePawn>();
    // Set before DisableActor, because the pool is looked up by this kind below.
    pooled->PawnType = PawnKind::Ghost1;
    registry->pawnActors.emplace_back(pooled);
    registry->DisableActor(pooled);
    ASSERT_EQ(registry->PooledCount(), 1u);

    GameEngine::Instance()->ChangedScene(SceneKey::Battle);
    EXPECT_TRUE(registry->pawnActors.empty());
    EXPECT_EQ(registry->PooledCount(), 0u);
    EXPECT_EQ(registry->pawnPools.count(PawnKind::Ghost1), 1u) << "the keys stay";
}

TEST_F(StartupTest, TheBattleSceneReportsAGridThatDoesNotCoverTheSquads) {
    // A stored guest flag lets the start-up pass without the login window.
    engine::Settings::SetInt("Guest", 1);
    StartUp();
    GameEngine::Instance()->ChangedScene(SceneKey::Battle);
    ASSERT_TRUE(TickUntil([this] { return log.Contains("Scene BattleScene loaded"); }));
    WorldManager* grid = WorldManager::WorldMgr.get();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->TileXCount(), 144);
    EXPECT_EQ(grid->TileYCount(), 256);
    // 144 columns by 256 rows make 36864 tiles.
    EXPECT_EQ(grid->tiles.size(), 144u * 256u) << "built with the scene's values";
    EXPECT_FALSE(log.Contains("does not cover"));
    // Cut short before the entry checks it: the stages' squads then lie beyond its rows.
    grid->tileYCount = 150;
    ASSERT_TRUE(TickUntil([this] { return log.Contains("does not cover"); }));
    // The real row count is put back once the check has reported.
    grid->tileYCount = 256;
    EXPECT_TRUE(log.Contains("does not cover the squads the stages place"));
    // The 150 rows left still reach over the deployment zone, so only the squads' check may
    // report.
    EXPECT_FALSE(log.Contains("does not cover the deployment zone"));
}

}  // namespace
}  // namespace game::testing
