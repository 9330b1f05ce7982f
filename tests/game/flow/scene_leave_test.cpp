// What the start-up and the scene switch do for the battle world.
#include "flow_fixture.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_manager.h"
#include "game/ui/animation/sprite_animation.h"

namespace game::testing {
namespace {

TEST_F(StartupTest, TheStartUpBuildsTheFacingTableAndLeavingASceneForgetsItsUnits) {
    StartUp();
    EXPECT_EQ(SAnimationController::rotationInfos().size(), 17u);

    PawnManager* registry = PawnManager::Instance();
    auto* pawn = engine::SceneObject::Create("Unit")->AddComponent<GamePawn>();
    registry->pawnActors.emplace_back(pawn);
    auto* pooled = engine::SceneObject::Create("Pooled")->AddComponent<GamePawn>();
    pooled->PawnType = PawnKind::Ghost1;
    registry->pawnActors.emplace_back(pooled);
    registry->DisableActor(pooled);
    ASSERT_EQ(registry->PooledCount(), 1u);

    GameEngine::Instance()->ChangedScene(SceneKey::Battle);
    EXPECT_TRUE(registry->pawnActors.empty());
    EXPECT_EQ(registry->PooledCount(), 0u);
    EXPECT_EQ(registry->pawnPools.count(PawnKind::Ghost1), 1u) << "the keys stay";
}

}  // namespace
}  // namespace game::testing
