/*
 * Takes squads through creation, movement, start and removal, checking their units against the
 * fighter table, the registry's lists and the grid. FighterData::CreatePawnGroup fills a PawnGroup
 * with units that come from the PawnManager singleton, StartGame levels them and lists them on
 * tiles, and RemovePawnGroup takes them out of play again. One test builds its group by hand from
 * Recording units, which write each start step to the shared started list.
 */
#include "game/battle/pawn_group.h"

#include "support/battle_fixture.h"
#include "support/math_expect.h"

namespace battle_test {
namespace {

using engine::testing::ExpectNear;

class SquadTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
        registry = PawnManager::Instance();
    }
    WorldManager* grid = nullptr;
    PawnManager* registry = nullptr;
};

TEST_F(SquadTest, UnitsGetTheTableStatisticsAndFaceTheirSide) {
    const struct {
        PawnKind kind;
        std::uint32_t units;
        std::int32_t facing;
    } cases[] = {
        {PawnKind::Berserker1, 9, 0}, {PawnKind::Valkyrie2, 4, 8}, {PawnKind::Interceptor1, 9, 0},
        {PawnKind::Zeus1, 1, 0},      {PawnKind::Infinity2, 4, 8},
    };
    for (const auto& c : cases) {
        PawnGroup* group = FighterData::CreatePawnGroup(c.kind, {60, 0, 60});
        ASSERT_TRUE(group) << engine::ToText(c.kind);
        EXPECT_EQ(group->PawnType, c.kind);
        EXPECT_EQ(group->PawnCount(), c.units) << engine::ToText(c.kind);
        const game::FighterInfo& info = FighterData::FighterDatas().at(c.kind);
        // An empty squad would pass this loop without a single check; the count above rules that
        // out.
        for (const auto& pawn : group->pawns) {
            EXPECT_EQ(pawn->sAnimator->rotIndex, c.facing) << engine::ToText(c.kind);
            EXPECT_EQ(pawn->HitPoint, info.hitPoint);
            EXPECT_EQ(pawn->AttackPower, info.strikingPower);
            EXPECT_EQ(pawn->DefensePower, info.defensePower);
            EXPECT_EQ(pawn->AttackSpeed, info.attackSpeed);
            EXPECT_EQ(pawn->AttackDistance, info.attackRange);
            EXPECT_EQ(pawn->PawnType, c.kind);
            // Kinds 0 to 22 belong to the player and those from 23 up to the enemy.
            EXPECT_EQ(pawn->ActorType,
                      static_cast<int>(c.kind) <= 22 ? ActorSide::Player : ActorSide::Enemy);
        }
        group->RemovePawnGroup();
    }
    // Made alone, the same Valkyrie2 that faces 8 in a squad faces 0, so the turn comes with the
    // squad and not with the unit.
    GamePawn* alone = FighterData::CreatePawn(PawnKind::Valkyrie2, {});
    EXPECT_EQ(alone->sAnimator->rotIndex, 0);
}

TEST_F(SquadTest, ASpawnPointWhoseUnitCannotBeMadeIsSkipped) {
    registry->pawnTemplates[PawnKind::Ghost1] = nullptr;  // as a template that failed to load
    // A null template entry is taken as it stands and not loaded again. The group comes from a
    // template of its own, so it is still made, with no units in it.
    PawnGroup* group = FighterData::CreatePawnGroup(PawnKind::Ghost1, {60, 0, 60});
    ASSERT_TRUE(group);
    EXPECT_EQ(group->PawnCount(), 0u);
    group->StartGame(nullptr, 3);
    group->RemovePawnGroup();
    EXPECT_TRUE(registry->pawnActors.empty());
}

TEST_F(SquadTest, MovingASquadMovesItsUnitsWithIt) {
    PawnGroup* group = FighterData::CreatePawnGroup(PawnKind::Golem1, {60, 0, 60});
    std::vector<Vector3> before;
    for (const auto& pawn : group->pawns)
        before.push_back(pawn->transform()->position());
    // MovePosition adds an offset, whereas SetPosition below takes a place and shifts the units by
    // the difference from the current one.
    group->MovePosition({12, 0, 0});
    ExpectNear(group->transform()->position(), {72, 0, 60});
    for (std::size_t i = 0; i < before.size(); ++i)
        ExpectNear(group->pawns[i]->transform()->position(), before[i] + Vector3{12, 0, 0});
    // The group already stands here, so the difference is zero and the unit keeps the +12 it got
    // from the move.
    group->SetPosition({72, 0, 60});
    ExpectNear(group->pawns[0]->transform()->position(), before[0] + Vector3{12, 0, 0});
    // Measured from the first centre (60, 60), this is 48 - 60 = -12 and 84 - 60 = 24.
    group->SetPosition({48, 0, 84});
    ExpectNear(group->pawns[0]->transform()->position(), before[0] + Vector3{-12, 0, 24});
    EXPECT_FALSE(grid->GetTile(45, 81)->IsBlocked());  // moving does not register
}

TEST_F(SquadTest, StartingLevelsStartsAndPlacesEachUnitThenSetsItsNotification) {
    PawnGroup* group = FighterData::CreatePawnGroup(PawnKind::Berserker1, {60, 0, 60});
    for (const auto& pawn : group->pawns)
        pawn->OnDeath = [](PawnKind, std::uint8_t) { FAIL() << "cleared by the start"; };
    int deaths = 0;
    // Adding the level instead of counting calls checks two things at once: one death at level 5
    // gives 5, and a second call would give 10.
    group->StartGame([&](PawnKind, std::uint8_t level) { deaths += level; }, 5);
    for (const auto& pawn : group->pawns) {
        // Level 5 adds half to the table's 800 hit points; at level 10 they double to 1600.
        EXPECT_EQ(pawn->HitPoint, 1200);
        EXPECT_EQ(pawn->CurrHP.Value(), 1200.0f);
        EXPECT_EQ(pawn->CurrState, PawnState::Idle);
        EXPECT_TRUE(grid->GetTile(pawn->TileX, pawn->TileY)->Contains(pawn.get()));
    }
    group->pawns[0]->Hit(1e9f);
    EXPECT_EQ(deaths, 5);
    EXPECT_EQ(CheckGrid(*grid, *registry), "");
}

// Records the start steps of a squad, with what the unit before it had by then.
std::vector<std::string> started;

struct Recording : GamePawn {
    int id = 0;
    Recording* before = nullptr;
    // Looks at the previous unit at the moment of the call. It counts as placed only when it is on
    // the grid and also holds a handler for leaving its tiles; the first unit has no predecessor
    // and adds nothing.
    std::string Before() const {
        if (!before) return "";
        return std::string(before->IsOnGrid() && before->ComeoutCount() ? " after placed" : "") +
               (before->OnDeath ? " and notified" : "");
    }
    void SetLevel(std::uint8_t level) override {
        started.push_back(std::to_string(id) + " level" + Before());
        GamePawn::SetLevel(level);
    }
    void StartGame() override {
        // Hit points read on entry show whether the level was applied first: 800 becomes 1200 only
        // through SetLevel.
        started.push_back(std::to_string(id) + " start hp " + std::to_string(HitPoint));
        GamePawn::StartGame();
    }
};

TEST_F(SquadTest, UnitsAreStartedOneByOneLevelledStartedPlacedAndNotified) {
    started.clear();
    auto* group = SceneObject::Create("Squad")->AddComponent<PawnGroup>();
    Recording* previous = nullptr;
    for (int i = 0; i < 3; ++i) {
        auto* unit = SceneObject::Create("U")->AddComponent<Recording>();
        unit->id = i;
        unit->before = previous;
        unit->HitPoint = 800;
        unit->Init();
        // Three tiles apart, at x = 10, 13 and 16, so no unit is refused a tile that another one
        // holds.
        unit->transform()->SetPosition({static_cast<float>(10 + 3 * i), 0, 10});
        group->pawns.emplace_back(unit);
        previous = unit;
    }
    group->StartGame([](PawnKind, std::uint8_t) {}, 5);
    EXPECT_EQ(started,
              (std::vector<std::string>{"0 level", "0 start hp 1200",
                                        "1 level after placed and notified", "1 start hp 1200",
                                        "2 level after placed and notified", "2 start hp 1200"}));
}

TEST_F(SquadTest, SpawnPointsNeverShareATileWhenEverySquadIsStarted) {
    // Squads on neighbouring 12-unit cells, of every size class.
    const PawnKind kinds[] = {PawnKind::Berserker1, PawnKind::Golem1, PawnKind::Zeus1,
                              PawnKind::Wasp2,      PawnKind::Titan2, PawnKind::Odin2};
    float x = 42;
    for (const PawnKind kind : kinds) {
        PawnGroup* group = FighterData::CreatePawnGroup(kind, {x, 0, 174});
        for (const auto& pawn : group->pawns)
            EXPECT_TRUE(grid->IsAddActor(pawn.get())) << engine::ToText(kind);
        group->StartGame(nullptr, 0);
        x += 12;
    }
    // Ground and air lists are counted apart, since one unit of each may share a tile.
    for (const Tile& tile : grid->tiles) {
        EXPECT_LE(tile.groundActors.size(), 1u);
        EXPECT_LE(tile.airActors.size(), 1u);
    }
}

TEST_F(SquadTest, RemovalPoolsLivingUnitsAndReleasesDeadOnes) {
    PawnGroup* group = FighterData::CreatePawnGroup(PawnKind::Raptor2, {60, 0, 60});
    group->StartGame(nullptr, 0);
    GamePawn* dead = group->pawns[1].get();
    dead->Hit(1e9f);
    EXPECT_EQ(group->PawnCount(), 4u);  // the dead stay listed until removal
    const std::vector<GamePawn*> living = {group->pawns[0].get(), group->pawns[2].get(),
                                           group->pawns[3].get()};
    group->RemovePawnGroup();
    EXPECT_EQ(group->PawnCount(), 0u);
    EXPECT_EQ(group->PawnType, PawnKind::Raptor2);
    EXPECT_EQ(registry->pawnPools.at(PawnKind::Raptor2).size(), 3u);
    for (GamePawn* pawn : living)
        EXPECT_FALSE(pawn->gameObject()->activeSelf());
    // Pooled units stay listed in the registry; the dead one is dropped, so 4 becomes 3.
    EXPECT_EQ(registry->pawnActors.size(), 3u);
    Tick();
    EXPECT_EQ(CheckGrid(*grid, *registry), "");
    group->RemovePawnGroup();  // empty: nothing
    // Reused units start again from the table's level-0 values.
    PawnGroup* again = FighterData::CreatePawnGroup(PawnKind::Raptor2, {60, 0, 60});
    // The pool hands out its oldest unit first, which is the first one the removal put in.
    EXPECT_EQ(again->pawns[0].get(), living[0]);
    EXPECT_EQ(again->pawns[0]->HitPoint, 2400);
    again->StartGame(nullptr, 10);
    EXPECT_EQ(again->pawns[0]->HitPoint, 4800);
}

TEST_F(SquadTest, ASquadOfDeadUnitsKeepsItsCountUntilRemoved) {
    PawnGroup* group = FighterData::CreatePawnGroup(PawnKind::Ghost2, {60, 0, 60});
    group->StartGame(nullptr, 0);
    for (const auto& pawn : group->pawns)
        pawn->Hit(1e9f);
    EXPECT_EQ(group->PawnCount(), 9u);
    group->RemovePawnGroup();
    // The kind has a pool from its first unit on, so at finds one; none of the nine dead units
    // went into it.
    EXPECT_TRUE(registry->pawnPools.at(PawnKind::Ghost2).empty());
    EXPECT_TRUE(registry->pawnActors.empty());
}

}  // namespace
}  // namespace battle_test
