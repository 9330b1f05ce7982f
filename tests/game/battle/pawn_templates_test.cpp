// The default pack's unit and squad templates, read with the game's registry.
#include "engine/assets/template.h"
#include "engine/render/sprite_renderer.h"
#include "support/battle_fixture.h"

namespace battle_test {
namespace {

class PawnTemplatesTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
    }
    WorldManager* grid = nullptr;
};

TEST_F(PawnTemplatesTest, EveryKindMakesAUnitOfItsSideWithItsParts) {
    // Walks the enum by number, so it relies on the kinds being contiguous from 0 and on
    // Interceptor2 being the last.
    for (int k = 0; k <= static_cast<int>(PawnKind::Interceptor2); ++k) {
        const auto kind = static_cast<PawnKind>(k);
        GamePawn* pawn = FighterData::CreatePawn(kind, {72, 0, 128});
        // Stops at the first kind that fails, as the checks after it dereference the unit.
        ASSERT_TRUE(pawn) << engine::ToText(kind);
        EXPECT_EQ(pawn->gameObject()->name(), engine::ToText(kind));
        EXPECT_EQ(pawn->PawnType, kind);
        // The first 23 kinds, 0 to 22, are the player's.
        EXPECT_EQ(pawn->ActorType, k <= 22 ? ActorSide::Player : ActorSide::Enemy);
        ASSERT_TRUE(pawn->MuzzleTF) << engine::ToText(kind);
        ASSERT_TRUE(pawn->sAnimator) << engine::ToText(kind);
        // Checks the link back from the animator to its unit, not just that an animator is
        // present.
        EXPECT_EQ(pawn->sAnimator->Owner(), pawn);
        ASSERT_TRUE(pawn->sRenderer) << engine::ToText(kind);
        EXPECT_GT(pawn->MoveSpeed, 0.0f);
        EXPECT_FALSE(pawn->destroyEffect.empty());
        // The hit volume two levels below the unit.
        engine::Transform* hit = pawn->transform()->Find("Model/Hit");
        ASSERT_TRUE(hit) << engine::ToText(kind);
        EXPECT_EQ(hit->gameObject()->layer(), 9);
        EXPECT_EQ(hit->parent()->parent(), pawn->transform());
        // The partner kind of the other side is the same unit.
        const auto partner = static_cast<PawnKind>(k <= 22 ? k + 23 : k - 23);
        // Kinds are paired 23 apart: 0 with 23, 22 with 45, and back again by subtracting.
        GamePawn* other = FighterData::CreatePawn(partner, {72, 0, 128});
        EXPECT_EQ(other->IsAir, pawn->IsAir);
        EXPECT_EQ(other->sizeMaxX, pawn->sizeMaxX);
    }
    for (const char* group : {"PawnGroup1", "PawnGroup2", "PawnGroup3"}) {
        auto original =
            game::AssetBundles::AssetBundleManager::LoadAsset<engine::Template>("pawns", group);
        ASSERT_TRUE(original) << group;
        // An instance is needed because the spawn points are read from the component and not from
        // the template.
        engine::SceneObject* object = engine::Instantiate(*original);
        auto* squad = object->GetComponent<PawnGroup>();
        ASSERT_TRUE(squad) << group;
        EXPECT_FALSE(squad->SpawnPoints.empty());
        EXPECT_EQ(object->layer(), 10);
    }
    // Looks for the word in the text of the log, while the loop below goes by the level of each
    // line.
    EXPECT_FALSE(log.Contains("Error")) << "no template error";
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace battle_test
