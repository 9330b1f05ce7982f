/*
 * Exercises WorldManager and its tile lists: how positions map to tiles, how actors enter and
 * leave them, and the searches, steps and paths that read those lists. An actor placed with
 * AddActor is listed on each grid tile of its footprint and gets one comeout handler per tile;
 * CallComeout runs these to take it off again. The tile list, the nearest search and the step are
 * also compared with plain reference versions, on layouts that come from fixed seeds or try every
 * combination. Tests that need another size, offset or an empty field make further grids
 * themselves.
 */
#include "game/battle/world_manager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "support/battle_fixture.h"
#include "support/math_expect.h"

namespace battle_test {
namespace {

using Cell = std::pair<int, int>;
using engine::testing::ExpectNear;

// Keeps the order in which Neighbours yields the tiles, because the step search breaks ties by it.
// The tile must not be null.
std::vector<Cell> NeighboursOf(WorldManager* grid, Tile* tile) {
    std::vector<Cell> cells;
    for (const Tile* n : grid->Neighbours(*tile))
        cells.emplace_back(n->X, n->Y);
    return cells;
}

// Scans the whole grid rather than the actor's current tiles, so an entry left behind anywhere
// shows up. Cells come out in the order of grid->tiles, row by row.
std::vector<Cell> TilesListing(WorldManager* grid, const game::GameActor* actor) {
    std::vector<Cell> cells;
    for (const Tile& tile : grid->tiles) {
        if (tile.Contains(actor)) cells.emplace_back(tile.X, tile.Y);
    }
    return cells;
}

// The lists hold actors only by address, so plain numbers stand in for them.
game::GameActor* Stand(std::uintptr_t n) {
    // Multiplying by the strictest alignment gives each number a properly aligned address. Nothing
    // may be read through it, and 0 would give a null pointer, so callers start from 1.
    return reinterpret_cast<game::GameActor*>(n * alignof(std::max_align_t));
}

// A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// as well. The sizes are compared first because the loop indexes the list by the length of the
// plain one.
void ExpectSame(const game::TileList& list, const std::vector<game::GameActor*>& plain) {
    ASSERT_EQ(list.size(), plain.size());
    EXPECT_EQ(list.empty(), plain.empty());
    EXPECT_TRUE(std::equal(list.begin(), list.end(), plain.begin(), plain.end()));
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(list[i], plain[i]);
}

TEST(TileListTest, KeepsWhatAPlainListKeepsThroughAddsRemovesAndCopies) {
    // Runs of adds and removes that cross the two kept in place both ways, with copies of
    // every size over every size.
    std::uint32_t seed = 12345;
    // Returns 0 to below - 1 from a fixed seed, so that every run repeats the same steps. The
    // shift drops the low bits, which repeat after short cycles in a generator of this form. below
    // must not be 0.
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    game::TileList list;
    std::vector<game::GameActor*> plain;
    game::TileList other;
    std::vector<game::GameActor*> otherPlain;
    for (int step = 0; step < 4000; ++step) {
        // For 200 steps about three in four are adds, and for the next 200 about one in four.
        const std::uint32_t grow = step % 400 < 200 ? 3 : 1;  // swells, then drains
        if (plain.empty() || next(4) < grow) {
            // With only 50 addresses the same actor often appears more than once, so erase has to
            // go by position.
            game::GameActor* actor = Stand(1 + next(50));
            list.push_back(actor);
            plain.push_back(actor);
        } else {
            const std::size_t at = next(static_cast<std::uint32_t>(plain.size()));
            list.erase(list.begin() + at);
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(at));
        }
        ASSERT_NO_FATAL_FAILURE(ExpectSame(list, plain)) << "step " << step;
        if (step % 7 == 0) {
            const game::TileList copy(list);
            ASSERT_NO_FATAL_FAILURE(ExpectSame(copy, plain)) << "step " << step;
            other = list;
            otherPlain = plain;
        } else if (step % 11 == 0) {
            list = other;
            plain = otherPlain;
            const game::TileList& self = list;
            list = self;
            ASSERT_NO_FATAL_FAILURE(ExpectSame(list, plain)) << "step " << step;
        }
        // Checked on every step, though other changes only on some: a copy sharing storage with
        // list would show here after the next add or remove.
        ASSERT_NO_FATAL_FAILURE(ExpectSame(other, otherPlain)) << "step " << step;
    }
}

class GridTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // There is no offset, so world x and z are the column and the row.
        grid = MakeGrid(100, 100);
    }
    WorldManager* grid = nullptr;
};

TEST_F(GridTest, NeighboursComeEdgesFirstThenCornersInsideTheGrid) {
    // Edge neighbours come as y - 1, x - 1, x + 1, y + 1, then the corners with row y - 1 before y
    // + 1; those off the grid drop out without changing the order.
    const struct {
        Cell tile;
        std::vector<Cell> neighbours;
    } cases[] = {
        {{0, 0}, {{1, 0}, {0, 1}, {1, 1}}},
        {{99, 99}, {{99, 98}, {98, 99}, {98, 98}}},
        {{0, 50}, {{0, 49}, {1, 50}, {0, 51}, {1, 49}, {1, 51}}},
        {{50, 99}, {{50, 98}, {49, 99}, {51, 99}, {49, 98}, {51, 98}}},
        {{5, 5}, {{5, 4}, {4, 5}, {6, 5}, {5, 6}, {4, 4}, {6, 4}, {4, 6}, {6, 6}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NeighboursOf(grid, grid->GetTile(c.tile.first, c.tile.second)), c.neighbours)
            << c.tile.first << "," << c.tile.second;
    }
    EXPECT_EQ(WorldManager::WorldMgr.get(), grid);
    // Columns and rows told apart: on a wide grid the last column is not the last row.
    WorldManager* wide = MakeGrid(120, 40);
    EXPECT_EQ(NeighboursOf(wide, wide->GetTile(119, 39)),
              (std::vector<Cell>{{119, 38}, {118, 39}, {118, 38}}));
    EXPECT_EQ(NeighboursOf(wide, wide->GetTile(60, 39)),
              (std::vector<Cell>{{60, 38}, {59, 39}, {61, 39}, {59, 38}, {61, 38}}));
}

TEST_F(GridTest, WorldPositionsMapToTilesTruncatedAfterTheOffset) {
    WorldManager* plain = grid;
    // The offset is added before truncation: -10.5 + 10 = -0.5 gives column 0, while -11 + 10 = -1
    // is off the grid.
    WorldManager* shifted = MakeGrid(100, 100, 10, 20);
    // Converting NaN, infinity or 3e9 to a 32-bit integer is undefined in C++, so the range has to
    // be tested while the value is still a float.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        WorldManager* grid;
        Vector3 position;
        std::optional<std::pair<std::int32_t, std::int32_t>> tile;
    } cases[] = {
        {plain, {3.9f, 0, 7.2f}, std::pair{3, 7}},
        {plain, {-0.5f, 0, 0.5f}, std::pair{0, 0}},  // toward zero: -0.5 is column 0
        {plain, {-1.0f, 0, 0}, std::nullopt},
        {plain, {99.99f, 5, 99.5f}, std::pair{99, 99}},
        {plain, {100.0f, 0, 0}, std::nullopt},
        {plain, {300.0f, 0, 3}, std::nullopt},   // never wraps to column 44
        {plain, {-200.0f, 0, 3}, std::nullopt},  // nor to column 56
        {plain, {nan, 0, 3}, std::nullopt},
        {plain, {3, 0, inf}, std::nullopt},
        {plain, {3e9f, 0, 3}, std::nullopt},
        {shifted, {-10.0f, 0, -20.0f}, std::pair{0, 0}},
        {shifted, {-10.5f, 0, -19.25f}, std::pair{0, 0}},
        {shifted, {-11.0f, 0, -20.0f}, std::nullopt},
        {shifted, {0.5f, 0, 0.5f}, std::pair{10, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.grid->TileOf(c.position), c.tile)
            << c.position.x << "," << c.position.z << " offset " << c.grid->offsetX;
    }
    ExpectNear(shifted->GetCenterPosition(0, 0), {-10, 0, -20});
    // The zero vector is also the centre of tile (0, 0) on this grid, so a caller cannot tell the
    // two apart by the result.
    ExpectNear(plain->GetCenterPosition(200, 3), {0, 0, 0});  // outside: the zero vector
    // False here says that nothing is listed, not that the tile can be entered.
    EXPECT_FALSE(plain->IsBlock(-1, 3));
}

TEST_F(GridTest, PlacementIsRefusedOnlyByActorsOfTheSameLayer) {
    At(grid, 10, 10, ActorSide::Enemy, false);
    At(grid, 20, 20, ActorSide::Enemy, true);
    const struct {
        int x, y;
        bool air;
        bool placed;
    } cases[] = {
        {10, 10, false, false},  // ground onto ground
        {20, 20, false, true},   // ground onto air only
        {20, 20, true, false},   // air onto air
        {10, 10, true, true},    // air onto ground only
        {99, 99, false, true},
    };
    for (const auto& c : cases) {
        GamePawn* pawn = Bare(grid->GetCenterPosition(c.x, c.y), ActorSide::Player, c.air);
        EXPECT_EQ(grid->AddActor(pawn, false), c.placed) << c.x << "," << c.y << " air " << c.air;
        EXPECT_EQ(pawn->ComeoutCount(), c.placed ? 1u : 0u);
        grid->RemoveActor(pawn);
    }
}

TEST_F(GridTest, AFootprintIsListedOnEveryTileAndOneComeoutLeavesThemAll) {
    GamePawn* big = Bare({10, 0, 10});
    // The maximum counts tiles beyond the first, so 1 by 1 covers two columns and two rows.
    big->sizeMaxX = 1;
    big->sizeMaxY = 1;
    ASSERT_TRUE(grid->AddActor(big, false));
    EXPECT_EQ(TilesListing(grid, big), (std::vector<Cell>{{10, 10}, {11, 10}, {10, 11}, {11, 11}}));
    EXPECT_EQ(big->ComeoutCount(), 4u);
    // Runs all four handlers and drops them, so a second call finds none and returns false.
    EXPECT_TRUE(big->CallComeout());
    EXPECT_TRUE(TilesListing(grid, big).empty());
    EXPECT_FALSE(big->CallComeout());

    // Moved onto a place overlapping its old one: listed on the new footprint alone.
    grid->AddActor(big, false);
    big->transform()->SetPosition({11, 0, 11});
    // The unit's own entry on the shared tile (11, 11) does not count against it.
    ASSERT_TRUE(grid->AddActor(big, false));
    EXPECT_EQ(TilesListing(grid, big), (std::vector<Cell>{{11, 11}, {12, 11}, {11, 12}, {12, 12}}));

    // Forced at the far corner: the tiles off the grid are skipped.
    big->transform()->SetPosition({99, 0, 99});
    EXPECT_FALSE(grid->AddActor(big, false));
    EXPECT_TRUE(grid->AddActor(big, true));
    EXPECT_EQ(TilesListing(grid, big), (std::vector<Cell>{{99, 99}}));
    EXPECT_EQ(big->ComeoutCount(), 1u);
}

TEST_F(GridTest, AUnitPlacedOffTheGridIsOnNoTileAndCanNeitherStepNorBeReached) {
    GamePawn* enemy = At(grid, 50, 50);
    for (const Vector3 where : {Vector3{-5, 0, 50}, Vector3{150, 0, 50}, Vector3{300, 0, 50},
                                Vector3{std::nanf(""), 0, 50}}) {
        GamePawn* lost = Bare(where, ActorSide::Player);
        EXPECT_FALSE(grid->AddActor(lost, false));
        EXPECT_FALSE(grid->IsAddActor(lost));
        // Forced placement reports true even though no tile took the unit; IsOnGrid is what tells.
        EXPECT_TRUE(grid->AddActor(lost, true));
        EXPECT_FALSE(lost->IsOnGrid());
        EXPECT_EQ(lost->ComeoutCount(), 0u);
        Vector3 next{7, 7, 7};
        EXPECT_FALSE(grid->TargetNextPosition(lost, 50, 50, next, false));
        ExpectNear(next, {7, 7, 7});
        EXPECT_FALSE(WorldManager::IsRange(lost, enemy, 1000));
        EXPECT_EQ(grid->FindActor(50, 50, ActorSide::Player, 1000), nullptr);
    }
}

TEST_F(GridTest, TheWholePositionTestMapsAsPlacementDoes) {
    WorldManager* shifted = MakeGrid(100, 100, 1, 0);
    GamePawn* blocker = Bare({0, 0, 5});  // column 1
    shifted->AddActor(blocker, true);
    // -0.5 + 1 truncates to column 0: free, though truncating before the offset gives 1.
    GamePawn* pawn = Bare({-0.5f, 0, 5.0f}, ActorSide::Player);
    // IsAddActor only asks while AddActor places; both must map through the offset alike, or a
    // spot reported free could be refused.
    EXPECT_TRUE(shifted->IsAddActor(pawn));
    EXPECT_TRUE(shifted->AddActor(pawn, false));
    EXPECT_EQ(pawn->TileX, 0);
}

TEST_F(GridTest, GoTileRefusesABlockedTileEvenItsOwn) {
    GamePawn* pawn = At(grid, 30, 30);
    Vector3 position{1, 2, 3};
    // GoTile counts the mover's own entry as a block, whereas AddActor ignores it.
    EXPECT_FALSE(grid->GoTile(pawn, grid->GetTile(30, 30), position));
    EXPECT_FALSE(grid->GoTile(pawn, nullptr, position));
    ExpectNear(position, {1, 2, 3});
    EXPECT_TRUE(grid->GoTile(pawn, grid->GetTile(31, 30), position));
    ExpectNear(position, {31, 0, 30});
    EXPECT_EQ(TilesListing(grid, pawn), (std::vector<Cell>{{31, 30}}));
}

TEST_F(GridTest, ASecondStartLeavesTheOldTilesFirst) {
    GamePawn* pawn = At(grid, 40, 40);
    // StartGame takes the unit off its tiles without putting it back, so whoever starts a unit has
    // to place it afterwards.
    pawn->StartGame();
    EXPECT_FALSE(grid->GetTile(40, 40)->IsBlocked());
    EXPECT_EQ(pawn->ComeoutCount(), 0u);
    EXPECT_FALSE(pawn->CallComeout());
}

TEST_F(GridTest, ADestroyedActorLeavesItsTilesAndIsNeverFound) {
    GamePawn* ghost = At(grid, 12, 10);
    engine::Destroy(ghost->gameObject());
    Tick();
    EXPECT_FALSE(grid->GetTile(12, 10)->IsBlocked());
    EXPECT_EQ(grid->FindActor(10, 10, ActorSide::Enemy, 5), nullptr);
    GamePawn* walker = At(grid, 10, 10, ActorSide::Player);
    Vector3 next;
    // The first step goes to (11, 10), the second onto the tile the destroyed unit held.
    ASSERT_TRUE(grid->TargetNextPosition(walker, 12, 10, next, false));
    ASSERT_TRUE(grid->TargetNextPosition(walker, 12, 10, next, false));
    EXPECT_EQ(walker->TileX, 12);
}

TEST_F(GridTest, DestroyingTheGridFirstLeavesActorsSafe) {
    GamePawn* pawn = At(grid, 10, 10);
    engine::DestroyImmediate(grid->gameObject());
    // The raw pointer grid must not be used from here on; the static handle reads as empty
    // instead.
    EXPECT_FALSE(WorldManager::WorldMgr);
    EXPECT_TRUE(pawn->CallComeout());  // the handlers go; there are no tiles to touch
    engine::DestroyImmediate(pawn->gameObject());
}

// ---- searches ----

TEST_F(GridTest, RangeIsTheChebyshevDistanceOfTheTwoTiles) {
    GamePawn* a = At(grid, 10, 10);
    GamePawn* b = At(grid, 13, 12);
    EXPECT_TRUE(WorldManager::IsRange(a, b, 3));
    EXPECT_FALSE(WorldManager::IsRange(a, b, 2));
}

TEST_F(GridTest, TheNearestSearchTakesTheRingFirstThenManhattanThenRingOrder) {
    // Around (10, 10), the tiles (8, 10) and (11, 11) are both 2 away by Manhattan, so the ring
    // decides the first case. In the third, (12, 9) and (9, 8) both have 3, and row 8 comes before
    // row 9. The losing enemy is placed first in each case, which rules out order of arrival.
    const struct {
        const char* name;
        std::vector<Cell> enemies;
        Cell expected;
    } cases[] = {
        {"ring 1 beats a closer Manhattan of ring 2", {{8, 10}, {11, 11}}, {11, 11}},
        {"Manhattan within a ring", {{12, 12}, {8, 10}}, {8, 10}},
        {"a tie goes to the one met first in row order", {{12, 9}, {9, 8}}, {9, 8}},
        {"a tie in one row goes to the lower column", {{12, 8}, {8, 8}}, {8, 8}},
    };
    for (const auto& c : cases) {
        WorldManager* fresh = MakeGrid(100, 100);
        std::vector<GamePawn*> placed;
        for (const auto& [x, y] : c.enemies)
            placed.push_back(At(fresh, x, y));
        GamePawn* found = fresh->FindActor(10, 10, ActorSide::Enemy, 3);
        ASSERT_TRUE(found) << c.name;
        EXPECT_EQ(std::pair(int{found->TileX}, int{found->TileY}), c.expected) << c.name;
    }
}

TEST_F(GridTest, TheCentreIsSkippedByTheNearestSearchButListedFirstByTheAreaSearch) {
    GamePawn* centre = At(grid, 10, 10);
    GamePawn* side = At(grid, 11, 10);
    EXPECT_EQ(grid->FindActor(10, 10, ActorSide::Enemy, 3), side);
    EXPECT_EQ(grid->FindActors(10, 10, ActorSide::Enemy, 1),
              (std::vector<GamePawn*>{centre, side}));
    // The ringed search starts at ring 1, so range 0 visits nothing; the form without a range
    // reads the centre tile alone.
    EXPECT_EQ(grid->FindActor(10, 10, ActorSide::Enemy, 0), nullptr);
    EXPECT_TRUE(grid->FindActors(10, 10, ActorSide::Enemy, -1).empty());
    EXPECT_EQ(grid->FindActor(10, 10, ActorSide::Enemy), centre);
    EXPECT_EQ(grid->FindActor(10, 10, ActorSide::Player), nullptr);
    EXPECT_EQ(grid->FindActor(-1, 10, ActorSide::Enemy), nullptr);
}

TEST_F(GridTest, AFootprintIsCountedOncePerTileByTheAreaSearch) {
    GamePawn* big = Bare({10, 0, 10});
    big->sizeMaxX = 1;
    big->sizeMaxY = 1;
    grid->AddActor(big, true);
    // All four footprint tiles lie within range 1, so the unit appears four times. Code that must
    // treat each unit once has to drop the repeats itself.
    EXPECT_EQ(grid->FindActors(10, 10, ActorSide::Enemy, 1), std::vector<GamePawn*>(4, big));
}

TEST_F(GridTest, InterceptorsOnGroundListsAreSkippedOnlyByTheNoInterceptorSearch) {
    GamePawn* ground = At(grid, 11, 10);
    ground->PawnType = PawnKind::Interceptor2;
    GamePawn* air = At(grid, 12, 10, ActorSide::Enemy, true);
    air->PawnType = PawnKind::Interceptor1;
    EXPECT_EQ(grid->FindActor(10, 10, ActorSide::Enemy, 5), ground);
    EXPECT_EQ(grid->FindActorNoIntercepter(10, 10, ActorSide::Enemy, 5), air);
}

TEST_F(GridTest, RingsPastTheGridAreNotVisitedAndChangeNothing) {
    GamePawn* far = At(grid, 99, 99);
    EXPECT_EQ(grid->LastRing(0, 0), 99);
    EXPECT_EQ(grid->LastRing(-20, 50), 119);
    EXPECT_EQ(grid->FindActor(0, 0, ActorSide::Enemy, std::numeric_limits<int>::max()), far);
    EXPECT_EQ(grid->FindActor(-20, 50, ActorSide::Enemy, 1000000), far);
    EXPECT_EQ(grid->FindActors(0, 0, ActorSide::Enemy, std::numeric_limits<int>::max()).size(), 1u);
    // With no match the search runs to its last ring; without the cut at LastRing that would be
    // about two billion rings.
    EXPECT_EQ(grid->FindActor(0, 0, ActorSide::Player, std::numeric_limits<int>::max()), nullptr);
}

// The nearest search as first written: every ring from 1 out, every tile of it in row order.
GamePawn* NearestByEveryRing(WorldManager* grid, int x, int y, int range) {
    // Past this ring no tile is left, so the cut changes no result.
    const int last = std::min(range, grid->LastRing(x, y));
    for (int i = 1; i <= last; ++i) {
        GamePawn* best = nullptr;
        int bestDistance = 0;
        for (int row = y - i; row <= y + i; ++row) {
            for (int column = x - i; column <= x + i; ++column) {
                // Leaves only the border of the square; the inner tiles belonged to earlier rings.
                if (std::max(std::abs(column - x), std::abs(row - y)) != i) continue;
                const Tile* tile = grid->GetTile(column, row);
                if (!tile) continue;
                for (game::GameActor* actor : tile->groundActors) {
                    const int distance = std::abs(column - x) + std::abs(row - y);
                    // The >= keeps the first unit met among equals, which gives the lower row and
                    // then the lower column.
                    if (actor->ActorType != ActorSide::Enemy || (best && distance >= bestDistance))
                        continue;
                    best = actor->AsPawn();
                    bestDistance = distance;
                }
            }
        }
        // Decided only after the whole ring has been read, since a later row may hold a smaller
        // Manhattan distance.
        if (best) return best;
    }
    return nullptr;
}

TEST_F(GridTest, TheNearestSearchFindsWhatVisitingEveryRingFinds) {
    WorldManager* wide = MakeGrid(150, 70);
    std::uint32_t state = 12345;
    auto next = [&state](int below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
    };
    std::vector<GamePawn*> placed;
    for (int round = 0; round < 6; ++round) {
        // Eight enemies and four player units join in each round and five units leave, so the
        // field fills up by seven a round.
        for (int n = 0; n < 12; ++n)
            placed.push_back(
                At(wide, next(150), next(70), n % 3 ? ActorSide::Enemy : ActorSide::Player));
        // Units leaving their tiles clear the bits the search skips by.
        for (int n = 0; n < 5 && !placed.empty(); ++n) {
            const auto at = placed.begin() + next(static_cast<int>(placed.size()));
            wide->RemoveActor(*at);
            placed.erase(at);
        }
        for (int probe = 0; probe < 60; ++probe) {
            // Columns from -20 to 169 and rows from -20 to 89 put some centres outside the 150 by
            // 70 grid.
            const int x = next(190) - 20;
            const int y = next(110) - 20;
            const int range = probe % 4 ? 1 + next(80) : std::numeric_limits<int>::max();
            EXPECT_EQ(wide->FindActor(x, y, ActorSide::Enemy, range),
                      NearestByEveryRing(wide, x, y, range))
                << "round " << round << " at " << x << "," << y << " range " << range;
        }
    }
}

TEST_F(GridTest, AUnitJustWithinRangeAboveOrBelowIsFoundAndOneRowFurtherIsNot) {
    // The lone enemy's row is the only listed one: at the range it is found, a row past it not.
    GamePawn* enemy = At(grid, 40, 50);
    // From (48, 57) the row is within 7 but the column is 8 off, so the unit is out. From (40, 50)
    // itself it is missed because the centre is not part of any ring.
    const struct {
        int x, y, range;
        bool found;
    } cases[] = {
        {40, 43, 7, true}, {40, 42, 7, false}, {40, 57, 7, true},  {40, 58, 7, false},
        {45, 43, 7, true}, {48, 57, 7, false}, {40, 50, 1, false}, {41, 50, 1, true},
        {40, 0, 50, true}, {40, 0, 49, false}, {40, 99, 49, true}, {40, 99, 48, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(grid->FindActor(c.x, c.y, ActorSide::Enemy, c.range), c.found ? enemy : nullptr)
            << "from " << c.x << "," << c.y << " range " << c.range;
        EXPECT_EQ(grid->FindActor(c.x, c.y, ActorSide::Enemy, c.range),
                  NearestByEveryRing(grid, c.x, c.y, c.range))
            << "from " << c.x << "," << c.y << " range " << c.range;
    }
}

TEST_F(GridTest, ACentreBesideTheGridVisitsOnlyTilesInsideIt) {
    // Ring columns past either edge belong to no tile; they must not read a neighbouring row.
    // Each pair: a unit on a row the ring crosses, and one where a column past the edge of
    // that row would land in the row beside it.
    for (const auto& [x, y] : {Cell{50, 10}, Cell{0, 11}, Cell{50, 49}, Cell{85, 48}, Cell{50, 2},
                               Cell{99, 1}, Cell{50, 99}})
        At(grid, x, y);
    // In a row-by-row store 100 wide, column 100 of row 10 would be index 1100, which is column 0
    // of row 11, where a unit stands. Likewise column -15 of row 49 would be 4885, column 85 of
    // row 48.
    const struct {
        int x, y, range;
    } cases[] = {{105, 10, 5}, {-20, 50, 5}, {104, 99, 1}, {-5, 0, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(grid->FindActor(c.x, c.y, ActorSide::Enemy, c.range), nullptr)
            << c.x << "," << c.y;
        EXPECT_TRUE(grid->FindActors(c.x, c.y, ActorSide::Enemy, c.range).empty())
            << c.x << "," << c.y;
    }
    // Reached through the grid itself, the same units are found.
    EXPECT_EQ(grid->FindActors(105, 10, ActorSide::Enemy, 105).size(), 7u);
}

// ---- steps ----

TEST_F(GridTest, AStepGoesToTheFirstClosestNeighbourOrTakesTheDetour) {
    // Toward (13, 13) with (11, 11) blocked, the other neighbours are still 3 or more away, so the
    // detour supplies (11, 10). In the tie-break case (10, 9) is no closer, 3 as before, but it is
    // the first free neighbour that is no farther either.
    const struct {
        const char* name;
        Cell target;
        std::vector<Cell> blockers;
        bool tieBreak;
        std::optional<Cell> step;
    } cases[] = {
        {"straight", {13, 10}, {}, false, Cell{11, 10}},
        {"diagonal", {13, 13}, {}, false, Cell{11, 11}},
        {"detour around a blocker", {13, 13}, {{11, 11}}, false, Cell{11, 10}},
        {"the target on the next tile", {11, 10}, {{11, 10}}, false, std::nullopt},
        {"already there", {10, 10}, {}, false, std::nullopt},
        {"walled in",
         {13, 10},
         {{9, 9}, {10, 9}, {11, 9}, {9, 10}, {11, 10}, {9, 11}, {10, 11}, {11, 11}},
         false,
         std::nullopt},
        {"sideways by the tie-break", {13, 10}, {{11, 10}, {11, 11}, {11, 9}}, true, Cell{10, 9}},
    };
    for (const auto& c : cases) {
        WorldManager* fresh = MakeGrid(100, 100);
        for (const auto& [x, y] : c.blockers)
            At(fresh, x, y);
        GamePawn* walker = At(fresh, 10, 10, ActorSide::Player);
        Vector3 next{-1, -1, -1};
        const bool moved =
            fresh->TargetNextPosition(walker, static_cast<std::uint8_t>(c.target.first),
                                      static_cast<std::uint8_t>(c.target.second), next, c.tieBreak);
        ASSERT_EQ(moved, c.step.has_value()) << c.name;
        if (!moved) {
            ExpectNear(next, {-1, -1, -1});
            EXPECT_EQ(TilesListing(fresh, walker), (std::vector<Cell>{{10, 10}})) << c.name;
            continue;
        }
        EXPECT_EQ(std::pair(int{walker->TileX}, int{walker->TileY}), *c.step) << c.name;
        ExpectNear(next, fresh->GetCenterPosition(c.step->first, c.step->second));
        EXPECT_EQ(TilesListing(fresh, walker), (std::vector<Cell>{*c.step})) << c.name;
    }
}

// The step as first written: every neighbour in order, its block read first.
std::optional<Cell> FirstClosestNeighbour(WorldManager* grid, game::GameActor* walker, int tx,
                                          int ty, bool tieBreak) {
    const int x = walker->TileX;
    const int y = walker->TileY;
    // Starts from the walker's own distance, so without the tie-break only a strictly nearer
    // neighbour is chosen.
    int bestCheb = std::max(std::abs(x - tx), std::abs(y - ty));
    // Larger than any real distance on these grids, so the first neighbour at equal distance
    // passes the tie-break.
    int bestMan = 10000;
    std::optional<Cell> choice;
    for (const Tile* n : grid->Neighbours(*grid->GetTile(x, y))) {
        const auto& ground = n->groundActors;
        // A tile that lists the walker itself does not block it; only the ground list is searched
        // for it.
        if (n->IsBlocked() && std::find(ground.begin(), ground.end(), walker) == ground.end())
            continue;
        // A free target tile next to the walker ends the search at once.
        if (n->X == tx && n->Y == ty) return Cell{n->X, n->Y};
        const int cheb = std::max(std::abs(n->X - tx), std::abs(n->Y - ty));
        const int man = std::abs(n->X - tx) + std::abs(n->Y - ty);
        if (cheb < bestCheb) {
            choice = Cell{n->X, n->Y};
            bestCheb = cheb;
            bestMan = man;
        } else if (tieBreak && cheb == bestCheb && man < bestMan) {
            choice = Cell{n->X, n->Y};
            bestMan = man;
        }
    }
    return choice;
}

TEST_F(GridTest, AStepTakesWhatReadingEveryNeighbourInOrderTakes) {
    std::uint32_t state = 2024;
    auto next = [&state](int below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
    };
    int compared = 0;
    for (int round = 0; round < 8; ++round) {
        WorldManager* field = MakeGrid(24, 16);
        // Crowded enough that most steps have blocked neighbours, some on the best tiles.
        for (int n = 0; n < 140; ++n)
            At(field, next(24), next(16), n % 2 ? ActorSide::Enemy : ActorSide::Player);
        GamePawn* walker = At(field, next(24), next(16), ActorSide::Player);
        // The walker goes on from where the last probe left it, so the starts vary along with the
        // targets.
        for (int probe = 0; probe < 40; ++probe) {
            const int tx = next(24);
            const int ty = next(16);
            const bool tieBreak = probe % 2 == 1;
            const std::optional<Cell> expected =
                FirstClosestNeighbour(field, walker, tx, ty, tieBreak);
            // Without a closer free neighbour the step is the detour, searched apart.
            if (!expected || (walker->TileX == tx && walker->TileY == ty)) continue;
            Vector3 position;
            ASSERT_TRUE(field->TargetNextPosition(walker, static_cast<std::uint8_t>(tx),
                                                  static_cast<std::uint8_t>(ty), position,
                                                  tieBreak));
            EXPECT_EQ(std::pair(int{walker->TileX}, int{walker->TileY}), *expected)
                << "round " << round << " probe " << probe << " to " << tx << "," << ty;
            // Off the old tile, on the new one only, with the one handler to leave it by.
            EXPECT_EQ(TilesListing(field, walker), std::vector<Cell>{*expected});
            EXPECT_EQ(walker->ComeoutCount(), 1u);
            ++compared;
        }
    }
    // Probes without an expected step are passed over; this keeps the test from passing with few
    // or none compared.
    EXPECT_GT(compared, 100);
}

TEST_F(GridTest, AStepNearTheTargetTakesWhatReadingEveryNeighbourInOrderTakes) {
    // Every way of blocking the neighbours, toward every target up to three tiles off along
    // each axis: the targets where a distance along one axis equals, or falls one short of,
    // the start's distance, or is zero, decide which neighbours are nearer. Starts in the
    // middle, at a corner and on an edge of the grid.
    WorldManager* field = MakeGrid(12, 12);
    std::vector<GamePawn*> blockers;
    for (int n = 0; n < 8; ++n)
        blockers.push_back(Bare({}, ActorSide::Enemy));
    GamePawn* walker = Bare({}, ActorSide::Player);
    // Takes the unit off its old tile before moving it; forced placement then lists it whatever
    // else stands there.
    auto place = [&](GamePawn* pawn, int x, int y) {
        field->RemoveActor(pawn);
        pawn->transform()->SetPosition(field->GetCenterPosition(x, y));
        ASSERT_TRUE(field->AddActor(pawn, true));
    };
    int compared = 0;
    for (const Cell& start : {Cell{5, 5}, Cell{0, 0}, Cell{11, 6}}) {
        const Tile* from = field->GetTile(start.first, start.second);
        // Each of the 8 bits blocks one neighbour in the order Neighbours yields them, so 256
        // values cover all layouts. At the corner there are only 3 neighbours, and the higher bits
        // change nothing.
        for (std::uint32_t blocked = 0; blocked < 256; ++blocked) {
            std::size_t used = 0;
            for (const Tile* n : field->Neighbours(*from)) {
                const std::size_t bit = used;
                GamePawn* blocker = blockers[used++];
                if (blocked >> bit & 1u) {
                    ASSERT_NO_FATAL_FAILURE(place(blocker, n->X, n->Y));
                } else {
                    field->RemoveActor(blocker);
                }
            }
            for (int dy = -3; dy <= 3; ++dy) {
                for (int dx = -3; dx <= 3; ++dx) {
                    const int tx = start.first + dx;
                    const int ty = start.second + dy;
                    if ((dx == 0 && dy == 0) || !field->GetTile(tx, ty)) continue;
                    ASSERT_NO_FATAL_FAILURE(place(walker, start.first, start.second));
                    std::optional<Cell> expected =
                        FirstClosestNeighbour(field, walker, tx, ty, false);
                    // Without a closer free neighbour the step is the detour, if there is one.
                    if (!expected) {
                        // Asked before the step changes the listing. Here FindDetour is the
                        // yardstick; its own answers are checked in the next test.
                        const auto detour = field->FindDetour(
                            field->GetTile(start.first, start.second),
                            static_cast<std::uint8_t>(tx), static_cast<std::uint8_t>(ty), 2);
                        // A result may come without a first tile, which also means no step.
                        if (detour && detour->Item1())
                            expected = Cell{detour->Item1()->X, detour->Item1()->Y};
                    }
                    Vector3 position;
                    const bool moved =
                        field->TargetNextPosition(walker, static_cast<std::uint8_t>(tx),
                                                  static_cast<std::uint8_t>(ty), position, false);
                    const std::string where = "from " + std::to_string(start.first) + "," +
                                              std::to_string(start.second) + " blocked " +
                                              std::to_string(blocked) + " to " +
                                              std::to_string(tx) + "," + std::to_string(ty);
                    ASSERT_EQ(moved, expected.has_value()) << where;
                    if (moved)
                        ASSERT_EQ(std::pair(int{walker->TileX}, int{walker->TileY}), *expected)
                            << where;
                    ++compared;
                }
            }
        }
    }
    // The middle start has 48 targets, the corner 15 and the edge 27, so 90 * 256 = 23040 steps
    // are compared.
    EXPECT_GT(compared, 10000);
}

TEST_F(GridTest, TheDetourCostsFiveForOneSideStepAndSixForTwo) {
    At(grid, 11, 11);
    const auto one = grid->FindDetour(grid->GetTile(10, 10), 13, 13, 2);
    ASSERT_TRUE(one);
    // From (11, 10) the tile (12, 11) is 2 from the target, against 3 at the start, so one side
    // step is enough.
    EXPECT_EQ(one->Item1(), grid->GetTile(11, 10));
    EXPECT_EQ(one->Item2(), 5);
    // A wall five tiles long: only two steps sideways lead closer.
    WorldManager* walled = MakeGrid(100, 100);
    for (int y = 8; y <= 12; ++y)
        At(walled, 11, y);
    const auto two = walled->FindDetour(walled->GetTile(10, 10), 20, 10, 2);
    ASSERT_TRUE(two);
    // Item1 is the first step only. From (10, 9) the next side step reaches (10, 8), and then (11,
    // 7) passes the end of the wall with 9 left instead of 10.
    EXPECT_EQ(two->Item1(), walled->GetTile(10, 9));
    EXPECT_EQ(two->Item2(), 6);
}

TEST_F(GridTest, AirActorsShareAirTilesButNoOneStepsOntoAnotherGroundActor) {
    At(grid, 11, 10, ActorSide::Enemy, true);
    GamePawn* flyer = At(grid, 10, 10, ActorSide::Player, true);
    Vector3 next;
    // The air unit already on (11, 10) does not stop the step, although AddActor without force
    // refuses air onto air.
    ASSERT_TRUE(grid->TargetNextPosition(flyer, 12, 10, next, false));
    EXPECT_EQ(flyer->TileX, 11);
    At(grid, 12, 10);  // ground
    At(grid, 12, 11);
    At(grid, 12, 9);
    // The return value is left open, as a detour may still move the flyer; only column 12 is ruled
    // out.
    grid->TargetNextPosition(flyer, 13, 10, next, false);
    EXPECT_NE(flyer->TileX, 12);
}

// ---- path search ----

TEST_F(GridTest, APathListsTheStepsThenTheTarget) {
    // The target comes first in the arguments and the start second. The start tile is not part of
    // the path.
    const auto path = grid->AStar(13, 10, 10, 10, 20);
    ASSERT_TRUE(path);
    std::vector<Cell> cells;
    for (const Tile* t : *path)
        cells.emplace_back(t->X, t->Y);
    EXPECT_EQ(cells, (std::vector<Cell>{{11, 10}, {12, 10}, {13, 10}}));
    const auto adjacent = grid->AStar(11, 10, 10, 10, 20);
    ASSERT_TRUE(adjacent);
    EXPECT_EQ(*adjacent, std::vector<Tile*>{grid->GetTile(11, 10)});
    EXPECT_FALSE(grid->AStar(100, 10, 10, 10, 20));
    EXPECT_FALSE(grid->AStar(50, 10, 10, 10, 5));  // start beyond the range
    EXPECT_FALSE(grid->AStar(50, 10, -1, 10, 100));

    GamePawn* walker = At(grid, 10, 10, ActorSide::Player);
    GamePawn* target = At(grid, 13, 10);
    const auto toTarget = grid->AStar(target, walker, 20);
    ASSERT_TRUE(toTarget);
    // Between actors the target's own tile is left out, so the path ends beside it at (12, 10).
    EXPECT_EQ(*toTarget, (std::vector<Tile*>{grid->GetTile(11, 10), grid->GetTile(12, 10)}));
}

TEST_F(GridTest, TheGenerationWrapClearsEveryMark) {
    // Marks count only when they equal the current search number, so a search need not clear them.
    // At the highest number the next one wraps to 1 and has to wipe the old marks, or they would
    // look current.
    grid->searchId = WorldManager::kMaxSearchId;
    // Marks of an old search that the number 1 would otherwise revive: a closed wall.
    for (game::TileMarks& mark : grid->marks) {
        mark.closeMark = 1;
        mark.openMark = 1;
    }
    const auto path = grid->AStar(13, 10, 10, 10, 20);
    EXPECT_EQ(grid->searchId, 1);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->size(), 3u);
    // This tile is too far for the search to reach, so its zeros can only come from the wipe.
    const game::TileMarks& far = grid->MarksOf(grid->GetTile(90, 90));
    EXPECT_EQ(far.closeMark, 0);
    EXPECT_EQ(far.openMark, 0);
    EXPECT_EQ(far.Parent, nullptr);
}

TEST_F(GridTest, TheOpenListKeepsCostThenHeuristicThenArrival) {
    const std::pair<int, int> entries[] = {{5, 3}, {5, 2}, {4, 4}, {5, 2}};
    for (int i = 0; i < 4; ++i) {
        Tile* tile = grid->GetTile(i, 0);
        // The marks are set before the insertion, because InsertOpen sorts by them.
        grid->MarksOf(tile).totalCost = entries[i].first;
        grid->MarksOf(tile).heuristic = entries[i].second;
        grid->InsertOpen(tile);
    }
    // Tile 2 leads with cost 4. Among the three of cost 5, heuristic 2 beats 3, and tile 1 stays
    // ahead of tile 3 because it came first.
    EXPECT_EQ(grid->openList, (std::vector<Tile*>{grid->GetTile(2, 0), grid->GetTile(1, 0),
                                                  grid->GetTile(3, 0), grid->GetTile(0, 0)}));
    grid->RemoveOpen(grid->GetTile(1, 0));
    grid->RemoveOpen(grid->GetTile(50, 0));
    EXPECT_EQ(grid->openList.size(), 3u);
}

}  // namespace
}  // namespace battle_test

namespace battle_test {
namespace {

TEST_F(GridTest, AGridTooSmallForTheSquadsIsReported) {
    // The bounds read as columns 24 to 120 and rows 156 to 252; the other way round, 156 would not
    // fit into the 144 columns of the larger grid. Here both 120 and 252 lie beyond 100.
    EXPECT_FALSE(grid->CheckCovers(24, 120, 156, 252, "the squads"));
    EXPECT_TRUE(log.Contains("does not cover the squads"));
    log.Clear();
    WorldManager* battle = MakeGrid(144, 256);
    EXPECT_TRUE(battle->CheckCovers(24, 120, 156, 252, "the squads"));
    EXPECT_TRUE(battle->CheckCovers(24, 120, 24, 120, "the zone"));
    EXPECT_FALSE(log.Contains("does not cover"));
}

}  // namespace
}  // namespace battle_test
