/*
 * Exercises PawnManager: making units from templates, pooling and reusing them, the tick, and
 * putting whole hierarchies on the grid. CreateActor takes a pooled unit of the kind if there is
 * one and otherwise makes one from the template; DisableActor sends a living unit to the pool,
 * while it stays listed in pawnActors. The tick tests fill pawnActors by hand with small
 * subclasses that append to the shared ticked list, which each of those tests clears first.
 */
#include "game/battle/pawn_manager.h"

#include <functional>

#include "engine/assets/template.h"
#include "support/battle_fixture.h"
#include "support/math_expect.h"

namespace battle_test {
namespace {

class RegistryTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
        registry = PawnManager::Instance();
    }
    // Asks the registry itself, past FighterData. The result is null when the kind's template is
    // missing or has no unit component.
    GamePawn* Make(PawnKind kind, Vector3 at = {10, 0, 10}) {
        return registry->CreateActor(kind, at, engine::Quaternion::identity());
    }
    WorldManager* grid = nullptr;
    PawnManager* registry = nullptr;
};

TEST_F(RegistryTest, TheFirstRequestLoadsTheTemplateAndLeavesAnEmptyPool) {
    GamePawn* a = Make(PawnKind::Golem1, {3, 0, 4});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->PawnType, PawnKind::Golem1);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->tf, a->transform());
    EXPECT_EQ(a->centerY, 138);
    engine::testing::ExpectNear(a->transform()->position(), {3, 0, 4});
    ASSERT_EQ(registry->pawnTemplates.count(PawnKind::Golem1), 1u);
    // at would throw if there were no pool, so this also shows that loading the template made an
    // empty one.
    EXPECT_TRUE(registry->pawnPools.at(PawnKind::Golem1).empty());
    GamePawn* b = Make(PawnKind::Golem1);
    EXPECT_NE(a, b);
    EXPECT_EQ(registry->pawnActors.size(), 2u);
}

TEST_F(RegistryTest, PooledUnitsComeBackFirstInFirstOutWithoutBeingListedAgain) {
    GamePawn* a = Make(PawnKind::Raptor2);
    GamePawn* b = Make(PawnKind::Raptor2);
    registry->DisableActor(a);
    registry->DisableActor(b);
    // A second entry for the same unit would later hand it out to two callers.
    registry->DisableActor(b);  // pooled once
    EXPECT_EQ(registry->pawnPools.at(PawnKind::Raptor2).size(), 2u);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Make(PawnKind::Raptor2), a);
    EXPECT_EQ(Make(PawnKind::Raptor2), b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(registry->pawnActors.size(), 2u);
    EXPECT_EQ(CheckGrid(*grid, *registry), "");
}

TEST_F(RegistryTest, ALevelledUnitTakenBackFromThePoolHasItsTableStatsAgain) {
    GamePawn* levelled = FighterData::CreatePawn(PawnKind::Berserker1, {10, 0, 10});
    ASSERT_TRUE(levelled);
    levelled->SetLevel(10);
    // Level 10 doubles the table's 800, so stale values would show clearly in the reused unit.
    ASSERT_EQ(levelled->HitPoint, 1600);
    levelled->EndGame();
    GamePawn* again = FighterData::CreatePawn(PawnKind::Berserker1, {10, 0, 10});
    ASSERT_EQ(again, levelled) << "from the pool";
    const game::FighterInfo* table = FighterData::Find(PawnKind::Berserker1);
    ASSERT_TRUE(table);
    // The literal pins the table's own value, and the next line ties the unit to the table.
    EXPECT_EQ(again->HitPoint, 800);
    EXPECT_EQ(again->HitPoint, table->hitPoint);
    EXPECT_EQ(again->AttackPower, table->strikingPower);
    EXPECT_EQ(again->DefensePower, table->defensePower);
}

TEST_F(RegistryTest, DeadUnitsAndUnitsDuringASceneChangeAreNotPooled) {
    GamePawn* dead = Make(PawnKind::Ghost1);
    dead->Death();
    registry->DisableActor(dead);
    EXPECT_TRUE(registry->pawnPools.at(PawnKind::Ghost1).empty());

    GamePawn* loading = Make(PawnKind::Ghost1);
    // This hook is static and would outlast the test if left in place, so it is set back to null
    // right after the call.
    PawnManager::IsSceneLoading = [] { return true; };
    registry->DisableActor(loading);
    PawnManager::IsSceneLoading = nullptr;
    // During a scene change the call leaves the unit as it was, active and out of the pool.
    EXPECT_TRUE(loading->gameObject()->activeSelf());
    EXPECT_TRUE(registry->pawnPools.at(PawnKind::Ghost1).empty());
}

TEST_F(RegistryTest, APooledUnitIsDetachedFromItsParent) {
    SceneObject* anchor = SceneObject::Create("Anchor");
    anchor->transform()->SetPosition({5, 0, 0});
    GamePawn* shown = Make(PawnKind::Titan1, {6, 0, 0});
    shown->transform()->SetParent(anchor->transform());
    registry->DisableActor(shown);
    EXPECT_EQ(shown->transform()->parent(), nullptr);
    engine::testing::ExpectNear(shown->transform()->position(), {6, 0, 0});
}

TEST_F(RegistryTest, RemoveAllForgetsUnitsAndPoolsButKeepsTemplates) {
    GamePawn* a = Make(PawnKind::Thor1);
    // One unit is in use and one is in the pool, so both lists have something to lose.
    registry->DisableActor(Make(PawnKind::Thor1));
    registry->RemoveAll();
    EXPECT_TRUE(registry->pawnActors.empty());
    EXPECT_TRUE(registry->pawnPools.at(PawnKind::Thor1).empty());
    EXPECT_TRUE(registry->pawnTemplates.at(PawnKind::Thor1));
    GamePawn* fresh = Make(PawnKind::Thor1);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(registry->pawnActors.size(), 1u);
}

TEST_F(RegistryTest, AMissingTemplateYieldsNoUnitAndIsLoggedOnce) {
    // With the bundle gone, neither the unit template nor the squad template in it can be loaded.
    game::AssetBundles::AssetBundleManager::UnloadAssetBundle("pawns");
    EXPECT_EQ(Make(PawnKind::Wasp1), nullptr);
    EXPECT_EQ(Make(PawnKind::Wasp1), nullptr);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "ActorManager.ActiveActor actor null Name = , Wasp1"),
        1u);
    EXPECT_EQ(FighterData::CreatePawn(PawnKind::Wasp1, {}), nullptr);
    EXPECT_EQ(FighterData::CreatePawnGroup(PawnKind::Wasp1, {}), nullptr);
    EXPECT_EQ(FighterData::CreatePawnGroup(PawnKind::Wasp1, {}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "FighterData.CreatePawnGroup: no group template PawnGroup1"),
              1u);
}

TEST_F(RegistryTest, ATemplateWithoutAUnitYieldsNoUnitAndIsLoggedOnce) {
    registry->pawnTemplates[PawnKind::Wasp2] =
        engine::ReadTemplate(R"({"components": [{"type": "SAnimationController"}]})", "Wasp2");
    ASSERT_TRUE(registry->pawnTemplates[PawnKind::Wasp2]);
    // Equal counts before and after show that the two failed attempts leave no half-made instance
    // behind.
    const std::size_t before = LiveComponents();
    EXPECT_EQ(Make(PawnKind::Wasp2), nullptr);
    EXPECT_EQ(Make(PawnKind::Wasp2), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "PawnManager.CreateActor: the template Wasp2 has no unit component; the "
                        "kind yields no unit"),
              1u);
    EXPECT_EQ(LiveComponents(), before);
    EXPECT_TRUE(registry->pawnActors.empty());
}

std::vector<int> ticked;

struct Counting : GamePawn {
    int id = 0;
    // The base version is not called, so a turn leaves only its mark.
    void MyUpdate() override { ticked.push_back(id); }
};

TEST_F(RegistryTest, TheTickRunsActiveUnitsInCreationOrder) {
    ticked.clear();
    std::vector<Counting*> units;
    for (int i = 0; i < 3; ++i) {
        auto* unit = SceneObject::Create("U")->AddComponent<Counting>();
        unit->id = i;
        registry->pawnActors.emplace_back(unit);
        units.push_back(unit);
    }
    // An inactive unit stays listed but gets no turn.
    units[1]->gameObject()->SetActive(false);
    registry->UpdateActors();
    EXPECT_EQ(ticked, (std::vector<int>{0, 2}));
}

struct Acting : Counting {
    std::function<void()> act;
    void MyUpdate() override {
        // The mark comes before the act, so a unit that destroys others or empties the list is
        // still counted.
        Counting::MyUpdate();
        if (act) act();
    }
};

TEST_F(RegistryTest, UnitsChangedDuringTheTickAreSteppedAsTheyStandWhenTheirTurnComes) {
    ticked.clear();
    SceneObject* parent = SceneObject::Create("Parent");
    std::vector<Acting*> units;
    for (int i = 0; i < 7; ++i) {
        // Number 4 is the only unit under the parent, and it loses its turn when the parent goes
        // inactive.
        auto* unit = SceneObject::Create("U", i == 4 ? parent->transform() : nullptr)
                         ->AddComponent<Acting>();
        unit->id = i;
        registry->pawnActors.emplace_back(unit);
        units.push_back(unit);
    }
    units[5]->gameObject()->SetActive(false);
    units[0]->act = [&] {
        engine::DestroyImmediate(units[3]->gameObject());  // gone with its object
        parent->SetActive(false);                          // inactive in the hierarchy
        units[5]->gameObject()->SetActive(true);           // back before its turn
        engine::Destroy(units[6]->gameObject());           // goes at the end of the frame
        auto* joined = SceneObject::Create("J")->AddComponent<Counting>();
        joined->id = 9;
        registry->pawnActors.emplace_back(joined);  // joins and has its turn at the end
    };
    units[1]->act = [&] { engine::DestroyImmediate(units[2]); };  // the unit, not its object
    registry->UpdateActors();
    // Unit 2 lost its component and 3 its object, 4 is inactive through its parent, 5 was woken in
    // time, 6 lives until the frame ends, and 9 joined at the back of the list.
    EXPECT_EQ(ticked, (std::vector<int>{0, 1, 5, 6, 9}));
}

TEST_F(RegistryTest, AStepThatEmptiesTheListEndsTheTick) {
    ticked.clear();
    for (int i = 0; i < 3; ++i) {
        auto* unit = SceneObject::Create("U")->AddComponent<Acting>();
        unit->id = i;
        // RemoveAll is called from inside the unit's own turn; the tick must then stop without
        // reaching for unit 2.
        if (i == 1) unit->act = [&] { registry->RemoveAll(); };
        registry->pawnActors.emplace_back(unit);
    }
    registry->UpdateActors();
    EXPECT_EQ(ticked, (std::vector<int>{0, 1}));
    EXPECT_TRUE(registry->pawnActors.empty());
}

struct Releasing : GamePawn {
    GamePawn* dead = nullptr;
    void MyUpdate() override {
        // The value -1 marks this unit's turn, apart from the ids of Counting.
        ticked.push_back(-1);
        dead->EndGame();  // a squad of dead units removed in the middle of the tick
    }
};

TEST_F(RegistryTest, AUnitReleasedDuringTheTickCostsNoOtherUnitItsTurn) {
    ticked.clear();
    auto* dead = SceneObject::Create("Dead")->AddComponent<GamePawn>();
    dead->CurrState = PawnState::Death;
    auto* releasing = SceneObject::Create("R")->AddComponent<Releasing>();
    releasing->dead = dead;
    auto* after = SceneObject::Create("U")->AddComponent<Counting>();
    after->id = 7;
    for (GamePawn* unit : {static_cast<GamePawn*>(dead), static_cast<GamePawn*>(releasing),
                           static_cast<GamePawn*>(after)})
        registry->pawnActors.emplace_back(unit);
    // Made inactive so that the dead unit has no turn of its own before it is released.
    dead->gameObject()->SetActive(false);
    // Erasing the dead unit at index 0 during the turn of index 1 moves the last unit from 2 to 1.
    // A loop that simply went on to index 2 would miss it.
    registry->UpdateActors();
    EXPECT_EQ(ticked, (std::vector<int>{-1, 7}));
    EXPECT_EQ(registry->pawnActors.size(), 2u);
    EXPECT_EQ(registry->pawnActors[0].get(), releasing);
}

TEST_F(RegistryTest, BaseActorsAreTheTopmostActorsOfAHierarchy) {
    SceneObject* root = SceneObject::Create("Placed");
    registry->AddBaseActor(root);  // nothing in it
    SceneObject* left = SceneObject::Create("Left", root->transform());
    SceneObject* right = SceneObject::Create("Right", root->transform());
    left->transform()->SetPosition({2, 0, 2});
    right->transform()->SetPosition({3, 0, 2});
    auto* a = left->AddComponent<GamePawn>();
    auto* b = right->AddComponent<GamePawn>();
    // Each sibling is the topmost actor of its own branch, so one call on the plain root registers
    // both.
    registry->AddBaseActor(root);
    EXPECT_TRUE(grid->GetTile(2, 2)->Contains(a));
    EXPECT_TRUE(grid->GetTile(3, 2)->Contains(b));
    registry->SubBaseActor(root);
    EXPECT_FALSE(grid->GetTile(2, 2)->IsBlocked());
    // Taking a unit off the grid this way also deactivates its object.
    EXPECT_FALSE(left->activeSelf());
}

}  // namespace
}  // namespace battle_test
