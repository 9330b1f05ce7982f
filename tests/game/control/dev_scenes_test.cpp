/*
 * Tests the developer scenes: a fighter scene that starts one unit and ticks it, a viewer that
 * shows a stage's squads, and the refusal of an unknown scene name. Each fixture builds its scene
 * by hand, fills the public fields of the component under test, then steps frames until it reports
 * that its start is done. The expected labels and counts of the viewer are worked out with its own
 * static sums, so these tests check which stages and sets it shows, not what the tables hold.
 */
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "game/control/dev_scenes.h"
#include "game/control/test_fighter.h"
#include "game/control/test_stage.h"
#include "game/tables/stage_data.h"
#include "support/battle_fixture.h"

namespace battle_test {
namespace {

using game::StageData;
using game::StageItem;
using game::TestFighter;
using game::TestStage;

// A unit that notes what was done to it, and whether a tick came before its start.
struct NotingPawn : GamePawn {
    // One list shared by the units of a test, so it holds the order of calls across them. It stays
    // null until Place fills it.
    std::vector<std::string>* notes = nullptr;
    std::string name;
    bool started = false;
    int ticks = 0;
    int ticksBeforeStart = 0;

    void Init() override {
        GamePawn::Init();
        if (notes) notes->push_back(name + " Init");
    }
    void StartGame() override {
        GamePawn::StartGame();
        started = true;
        if (notes) notes->push_back(name + " StartGame");
    }
    // The base update is left out, so a tick changes nothing but these counters.
    void MyUpdate() override {
        ++ticks;
        if (!started) ++ticksBeforeStart;
    }
};

class TestFighterTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(100, 100);
    }

    // Only sets the unit's world position and does not add it to the grid. That it stands on the
    // grid later is the work of the component under test.
    NotingPawn* Place(const std::string& name, int x, int y, ActorSide side) {
        SceneObject* object = SceneObject::Create(name);
        auto* pawn = object->AddComponent<NotingPawn>();
        pawn->notes = &notes;
        pawn->name = name;
        pawn->ActorType = side;
        // StartGame fills CurrHP from this, so 500 against 0 later tells a started unit from one
        // that was only registered.
        pawn->HitPoint = 500;
        pawn->transform()->SetPosition(grid->GetCenterPosition(x, y));
        return pawn;
    }

    // Frames until the start task has run, within a cap.
    void RunUntilStarted(TestFighter* test) {
        // At 0.04 s a frame the cap is 8 s. Reaching it is no failure here, so callers check
        // started() themselves.
        for (int i = 0; i < 200 && !test->started(); ++i)
            Tick();
    }

    WorldManager* grid = nullptr;
    std::vector<std::string> notes;
};

TEST_F(TestFighterTest, TheUnitIsTickedOnlyOnceStartedAndEveryFrameAfter) {
    auto* test = SceneObject::Create("Test")->AddComponent<TestFighter>();
    NotingPawn* pawn = Place("Pawn", 50, 50, ActorSide::Player);
    test->Pawn = pawn;
    RunUntilStarted(test);
    ASSERT_TRUE(test->started());
    // The frame that finishes the start does not tick the unit yet, so the ten frames that follow
    // give exactly 10.
    EXPECT_EQ(pawn->ticks, 0);
    EXPECT_GT(test->skippedFrames(), 0);
    Tick(10);
    EXPECT_EQ(pawn->ticks, 10);
    EXPECT_EQ(pawn->ticksBeforeStart, 0);
    EXPECT_EQ(test->tickedFrames(), 10);
}

TEST_F(TestFighterTest, StartsOnlyTheUnitAndRegistersEveryoneInOrder) {
    auto* test = SceneObject::Create("Test")->AddComponent<TestFighter>();
    NotingPawn* pawn = Place("Pawn", 50, 50, ActorSide::Player);
    NotingPawn* target = Place("Target", 50, 60, ActorSide::Enemy);
    NotingPawn* more = Place("More", 54, 60, ActorSide::Enemy);
    test->Pawn = pawn;
    test->Target = target;
    // The null entry is an empty slot, which has to be passed over.
    test->Targets = {more, nullptr};
    RunUntilStarted(test);
    ASSERT_TRUE(test->started());
    // Pawn and Target are both set up before Pawn starts, and the further targets follow after
    // that. Neither Target nor More gets a StartGame.
    EXPECT_EQ(notes, (std::vector<std::string>{"Pawn Init", "Target Init", "Pawn StartGame",
                                               "More Init"}));
    for (NotingPawn* unit : {pawn, target, more}) {
        SCOPED_TRACE(unit->name);
        EXPECT_TRUE(unit->IsOnGrid());
        EXPECT_FALSE(unit->OnDeath);
    }
    EXPECT_EQ(pawn->TileX, 50);
    EXPECT_EQ(target->TileY, 60);
    // The targets keep what they had: a unit never started has no hit points.
    EXPECT_EQ(pawn->CurrHP.Value(), 500.0f);
    EXPECT_EQ(target->CurrHP.Value(), 0.0f);
    EXPECT_FALSE(target->started);
}

TEST_F(TestFighterTest, WithoutAUnitOnlyTheEffectsRun) {
    auto* test = SceneObject::Create("Test")->AddComponent<TestFighter>();
    Tick(60);
    EXPECT_FALSE(test->started());
    EXPECT_EQ(test->tickedFrames(), 0);
}

class TestStageTest : public BattleTest {
protected:
    // The tables are filled before the viewer runs, and the labels are attached before the first
    // frame because the viewer writes into them. Label k belongs to counter k, so there must be
    // one for each counter.
    void SetUp() override {
        BattleTest::SetUp();
        StageData::InitStageData();
        SceneObject* root = SceneObject::Create("TestStage");
        viewer = root->AddComponent<TestStage>();
        auto label = [root] {
            return SceneObject::Create("Label", root->transform())->AddComponent<engine::Text>();
        };
        viewer->tStage = label();
        viewer->tEnergy = label();
        for (std::size_t k = 0; k < TestStage::kCounterCount; ++k)
            viewer->tFighterCount.push_back(label());
    }

    void RunUntilReady() {
        for (int i = 0; i < 200 && !viewer->ready(); ++i)
            Tick();
        ASSERT_TRUE(viewer->ready());
    }

    TestStage* viewer = nullptr;
};

TEST_F(TestStageTest, EnergySums) {
    struct Case {
        const char* what;
        std::vector<StageItem> items;
        float sum;
    };
    // Each item adds energy * (1 + level / 10). Goliath2 at level 5 gives 30 * 1.5 = 45, so two
    // give 90; Marauder2 at level 3 gives 15 * 1.3 = 19.5; Berserker2 at level 255 gives 10 * 26.5
    // = 265.
    const Case cases[] = {
        {"none", {}, 0.0f},
        {"two of energy 30 at level 5",
         {{PawnKind::Goliath2, 0, 0, 5}, {PawnKind::Goliath2, 12, 0, 5}},
         90.0f},
        {"level 0 adds nothing", {{PawnKind::Infinity2, 0, 0, 0}}, 100.0f},
        {"a tenth per level, kept as a fraction", {{PawnKind::Marauder2, 0, 0, 3}}, 19.5f},
        {"the highest level", {{PawnKind::Berserker2, 0, 0, 255}}, 265.0f},
        {"a kind of no energy", {{PawnKind::Interceptor2, 0, 0, 9}}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(TestStage::EnergySum(c.items), c.sum);
    }
}

TEST_F(TestStageTest, TallyCountsPlacementsOfTheEnemyKindsOnly) {
    std::array<std::int32_t, TestStage::kCounterCount> counts{};
    TestStage::Tally({{PawnKind::Interceptor2, 0, 0, 0},
                      {PawnKind::Infinity1, 0, 0, 0},
                      {PawnKind::Berserker1, 0, 0, 0},
                      {PawnKind::None, 0, 0, 0}},
                     counts);
    EXPECT_EQ(counts, (std::array<std::int32_t, TestStage::kCounterCount>{}));
    TestStage::Tally({{PawnKind::Infinity2, 0, 0, 0},
                      {PawnKind::Infinity2, 1, 0, 3},
                      {PawnKind::Berserker2, 0, 0, 0},
                      {PawnKind::Golem2, 0, 0, 0}},
                     counts);
    // The level plays no part: Infinity2 at level 0 and at level 3 are two placements.
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[18], 1);
    EXPECT_EQ(counts[21], 1);
    // Every enemy kind but the interceptors has its own counter.
    for (std::size_t k = 0; k < TestStage::kCounterCount; ++k) {
        const std::string label(TestStage::CounterLabel(k));
        // A label ends in the three characters " = ", so the rest of its length cuts the digit off
        // the kind's name. "Infinity = " has 11 characters, and the first 8 of "Infinity2" are
        // "Infinity".
        EXPECT_EQ(label,
                  engine::ToText(TestStage::CounterKind(k)).substr(0, label.size() - 3) + " = ");
    }
}

TEST_F(TestStageTest, StartShowsStage2550AndTalliesTemplates1To32) {
    RunUntilReady();
    EXPECT_EQ(viewer->stageNo, 2550);
    EXPECT_EQ(viewer->tStage->text, "2550");
    EXPECT_FALSE(viewer->pawnGroups.empty());
    std::vector<StageItem> items;
    for (int set = 1; set <= 32; ++set)
        StageData::Set5Items(set, items, 0);
    std::array<std::int32_t, TestStage::kCounterCount> expected{};
    TestStage::Tally(items, expected);
    EXPECT_EQ(viewer->fighterCounts, expected);
    for (std::size_t k = 0; k < TestStage::kCounterCount; ++k)
        EXPECT_EQ(viewer->tFighterCount[k]->text,
                  std::string(TestStage::CounterLabel(k)) + std::to_string(expected[k]));
    EXPECT_EQ(viewer->tFighterCount[0]->text.rfind("Infinity = ", 0), 0u);
}

TEST_F(TestStageTest, NextAndPreviousReplaceTheSquadsShown) {
    RunUntilReady();
    viewer->stageNo = 100;
    viewer->OnNext();
    std::vector<StageItem> items;
    StageData::StageItems(101, items);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(viewer->tStage->text, "101");
    // The sum is cut to a whole number for display: 19.5 would read 19.
    EXPECT_EQ(viewer->tEnergy->text,
              std::to_string(static_cast<long long>(TestStage::EnergySum(items))));
    ASSERT_EQ(viewer->pawnGroups.size(), items.size());
    // Refs turn false once their object is destroyed, so they can still be asked after the squads
    // are gone. The units are copied out first because the group that lists them goes too.
    const engine::Ref<PawnGroup> shown = viewer->pawnGroups.front();
    std::vector<engine::Ref<GamePawn>> units = shown->pawns;
    ASSERT_FALSE(units.empty());

    viewer->OnPriv();
    Tick();
    EXPECT_EQ(viewer->stageNo, 100);
    EXPECT_FALSE(shown);
    for (const auto& unit : units)
        EXPECT_FALSE(unit);
    // The squads are only shown: nothing stands on the grid.
    for (const auto& group : viewer->pawnGroups)
        for (const auto& unit : group->pawns)
            EXPECT_FALSE(unit->IsOnGrid());
}

TEST_F(TestStageTest, StagesOffTheTablesShowNothing) {
    RunUntilReady();
    viewer->stageNo = 0;
    // Stepping down from 0 is not clamped. Stage -1 has no squads, so the energy is 0 and the
    // squads shown before are cleared.
    viewer->OnPriv();
    EXPECT_EQ(viewer->tStage->text, "-1");
    EXPECT_EQ(viewer->tEnergy->text, "0");
    EXPECT_TRUE(viewer->pawnGroups.empty());
}

TEST(DevScenesTest, AnUnknownSceneIsRefused) {
    std::ostringstream out;
    // The refusal shows twice: in the return code and in a message that names the scene asked for.
    EXPECT_EQ(game::RunDevScene("Nowhere", {}, out), 1);
    EXPECT_NE(out.str().find("no developer scene \"Nowhere\""), std::string::npos);
}

}  // namespace
}  // namespace battle_test
