/*
 * Checks the enemy formations that StageData::StageItems appends, from negative stages up to 2999.
 * Stage() returns them in a fresh list, which the tests compare by size, cell, kind and level.
 * Below stage 264 the lists are fixed. From 264 on, Drawn() scripts the random numbers first, so
 * the expected list can be put together from the same template builders through Build() or
 * Build5(). The script lives in engine::Random, so it must be set before Stage() runs and dropped
 * afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/log.h"
#include "engine/runtime/random.h"
#include "game/tables/stage_data.h"
#include "game/tables/stage_item_printer.h"

namespace game {
namespace {

using Cell = std::pair<int, int>;

std::vector<StageItem> Stage(int stage) {
    std::vector<StageItem> items;
    StageData::StageItems(stage, items);
    return items;
}

// Levels by position from the end of the list (1 is the last item).
int LevelAt(const std::vector<StageItem>& items, std::size_t position) {
    // Position must lie between 1 and the list size; 0 would read one past the end. In a list of
    // 36, position 10 is index 26.
    return items[items.size() - position].level;
}

bool IsEnemyKind(PawnKind kind) {
    return static_cast<int>(kind) >= 23 && static_cast<int>(kind) <= 44;
}

// Scripted draws outlive a test because engine::Random keeps them, not the fixture.
// SecondBandIsFixedAndDrawsNothing ends with three unused draws, which TearDown removes before
// another test runs.
class StageCompositionTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::ClearScript(); }
    void TearDown() override { engine::Random::ClearScript(); }
};

// --- hand-made stages ---

TEST_F(StageCompositionTest, StagesOutsideTheBandsAppendNothing) {
    EXPECT_TRUE(Stage(-1).empty());
    EXPECT_TRUE(Stage(-1000).empty());
    std::vector<StageItem> items;
    // Stage(100) belongs to the second band, so the first band's builder is called directly to
    // test its own upper limit.
    StageData::Stage1Items(100, items);
    EXPECT_TRUE(items.empty());
}

TEST_F(StageCompositionTest, FirstStage) {
    EXPECT_EQ(Stage(0), std::vector<StageItem>{StageItem(PawnKind::Berserker2, 78, 198, 0)});
}

TEST_F(StageCompositionTest, GroupCountsOfHandMadeStages) {
    const std::map<int, std::size_t> counts = {
        {0, 1},   {5, 6},   {6, 6},   {10, 10}, {11, 10}, {14, 12}, {17, 14}, {19, 16},
        {20, 15}, {21, 16}, {22, 17}, {41, 36}, {42, 37}, {43, 37}, {44, 37}, {50, 37},
        {51, 36}, {61, 36}, {62, 36}, {77, 36}, {78, 36}, {99, 36},
    };
    for (const auto& [stage, count] : counts)
        EXPECT_EQ(Stage(stage).size(), count) << stage;
}

TEST_F(StageCompositionTest, HandMadeStagesStandOnTheInnerZone) {
    for (int stage = 0; stage <= 99; ++stage) {
        SCOPED_TRACE(stage);
        std::map<Cell, int> uses;
        for (const StageItem& item : Stage(stage)) {
            EXPECT_TRUE(IsEnemyKind(item.type));
            // Steps of 12 from 42 to 102 give six columns, and 174 to 234 gives six rows, so 36
            // cells. The modulo checks reject points between cells: 54 - 6 divides by 12, 60 - 6
            // does not.
            EXPECT_GE(item.x, 42);
            EXPECT_LE(item.x, 102);
            EXPECT_GE(item.y, 174);
            EXPECT_LE(item.y, 234);
            EXPECT_EQ((item.x - 6) % 12, 0);
            EXPECT_EQ((item.y - 6) % 12, 0);
            ++uses[{item.x, item.y}];
        }
        // From stage 22 to 50 a second Berserker2 stands on (90, 198).
        for (const auto& [cell, count] : uses) {
            const bool doubled = stage >= 22 && stage <= 50 && cell == Cell{90, 198};
            EXPECT_EQ(count, doubled ? 2 : 1) << cell.first << ", " << cell.second;
        }
    }
}

// A stage repeats its base's items in the same order and may append more. Levels are not compared
// because a stage can change them on inherited items, as 44 does to those of 43. Stages 0, 20, 51,
// 62 and 78 have no base here.
TEST_F(StageCompositionTest, StagesStartWithTheStageTheyAreBuiltOn) {
    std::map<int, int> bases = {{6, 3}, {11, 8}, {14, 11}, {17, 14}, {43, 42}, {44, 43}};
    for (int stage : {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 15, 16, 18, 19})
        bases[stage] = stage - 1;
    for (int stage = 21; stage <= 42; ++stage)
        bases[stage] = stage - 1;
    for (int stage = 45; stage <= 50; ++stage)
        bases[stage] = 42;
    for (int stage = 52; stage <= 61; ++stage)
        bases[stage] = 51;
    for (int stage = 63; stage <= 77; ++stage)
        bases[stage] = 62;
    for (int stage = 79; stage <= 99; ++stage)
        bases[stage] = 78;
    for (const auto& [stage, base] : bases) {
        const auto items = Stage(stage);
        const auto before = Stage(base);
        ASSERT_GE(items.size(), before.size()) << stage;
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(items[i].type, before[i].type) << stage << " item " << i;
            EXPECT_EQ(items[i].x, before[i].x) << stage << " item " << i;
            EXPECT_EQ(items[i].y, before[i].y) << stage << " item " << i;
        }
    }
}

// Stage 43 has level 1 at positions 10 to 20, which are indexes 17 to 27 of its 37 items. Stage 44
// adds positions 1 to 9.
TEST_F(StageCompositionTest, LevelPassesCountFromTheEnd) {
    const auto stage43 = Stage(43);
    for (std::size_t position = 1; position <= 37; ++position) {
        EXPECT_EQ(LevelAt(stage43, position), position >= 10 && position <= 20 ? 1 : 0) << position;
    }
    const auto stage44 = Stage(44);
    for (std::size_t position = 1; position <= 37; ++position) {
        EXPECT_EQ(LevelAt(stage44, position), position <= 20 ? 1 : 0) << position;
    }
    // Pass B runs after pass A, so position 10 ends with B.
    const auto stage47 = Stage(47);
    EXPECT_EQ(LevelAt(stage47, 10), 2);
    EXPECT_EQ(LevelAt(stage47, 11), 3);
    EXPECT_EQ(LevelAt(stage47, 21), 0);

    const auto stage61 = Stage(61);
    const auto stage51 = Stage(51);
    for (std::size_t position = 1; position <= 36; ++position) {
        EXPECT_EQ(LevelAt(stage61, position), position <= 20 ? 5 : LevelAt(stage51, position))
            << position;
    }
}

TEST_F(StageCompositionTest, HandMadeStagesWithLevels) {
    const auto stage51 = Stage(51);
    EXPECT_EQ(stage51.front(), StageItem(PawnKind::Marauder2, 42, 174, 2));
    EXPECT_EQ(stage51[1], StageItem(PawnKind::Golem2, 54, 174, 1));
    EXPECT_EQ(stage51[16], StageItem(PawnKind::Berserker2, 66, 198, 0));

    const auto stage62 = Stage(62);
    EXPECT_EQ(stage62.front(), StageItem(PawnKind::Golem2, 42, 174, 2));
    EXPECT_EQ(stage62[14], StageItem(PawnKind::Raptor2, 54, 210, 0));
    EXPECT_EQ(stage62[20], StageItem(PawnKind::Raptor2, 90, 198, 0));
    const auto stage77 = Stage(77);
    for (std::size_t position = 1; position <= 36; ++position) {
        // Positions 11 and 12 stay at 0 between two runs at 5. From 23 on the levels of stage 62
        // remain, so the front Golem2 keeps its 2.
        const int expected = position <= 10   ? 5
                             : position <= 12 ? 0
                             : position <= 22 ? 5
                                              : LevelAt(stage62, position);
        EXPECT_EQ(LevelAt(stage77, position), expected) << position;
    }

    // Stage 99: the Berserker2 at 8, the Raptor2 at positions 13 to 22 at 7, the two Raptor2 of
    // row 222 at 8 and the front 14 groups at 7.
    const auto stage99 = Stage(99);
    for (std::size_t position = 1; position <= 36; ++position) {
        const StageItem& item = stage99[36 - position];
        SCOPED_TRACE(position);
        if (position <= 10) {
            EXPECT_EQ(item.type, PawnKind::Berserker2);
            EXPECT_EQ(item.level, 8);
        } else if (position <= 12) {
            EXPECT_EQ(item.type, PawnKind::Raptor2);
            EXPECT_EQ(item.y, 222);
            EXPECT_EQ(item.level, 8);
        } else if (position <= 22) {
            EXPECT_EQ(item.type, PawnKind::Raptor2);
            EXPECT_EQ(item.level, 7);
        } else {
            EXPECT_EQ(item.level, 7);
        }
    }
}

// Level passes count back from the end of the list, so one that reached too far would change items
// the caller already had. Stage 0 is the tightest case: it appends one item right behind the 25
// markers.
TEST_F(StageCompositionTest, ResultDoesNotDependOnWhatTheListHeld) {
    const StageItem marker(PawnKind::Zeus2, 1, 2, 9);
    for (int stage : {0, 20, 44, 50, 61, 77, 99, 150}) {
        std::vector<StageItem> items(25, marker);
        StageData::StageItems(stage, items);
        const std::vector<StageItem> head(items.begin(), items.begin() + 25);
        EXPECT_EQ(head, std::vector<StageItem>(25, marker)) << stage;
        EXPECT_EQ(std::vector<StageItem>(items.begin() + 25, items.end()), Stage(stage)) << stage;
    }
}

// --- stages 100 to 263 ---

std::vector<StageItem> Set2(std::initializer_list<std::pair<int, int>> calls) {
    std::vector<StageItem> items;
    for (const auto& [set, level] : calls) {
        StageData::Set2Items(set, items, static_cast<std::uint8_t>(level));
    }
    return items;
}

TEST_F(StageCompositionTest, SecondBandIsFixedAndDrawsNothing) {
    // Three numbers are queued and three must be left at the end, so a single draw by any stage of
    // the band would show.
    engine::Random::Script({0, 1, 2});
    for (int stage = 100; stage <= 263; ++stage) {
        SCOPED_TRACE(stage);
        const auto items = Stage(stage);
        EXPECT_EQ(items, Stage(stage));
        ASSERT_EQ(items.size(), 36u);
        std::set<Cell> cells;
        for (const StageItem& item : items)
            cells.insert({item.x, item.y});
        EXPECT_EQ(cells.size(), 36u);
        EXPECT_EQ(cells.begin()->first, 42);
        EXPECT_EQ(cells.rbegin()->first, 102);
    }
    EXPECT_EQ(engine::Random::ScriptedLeft(), 3u);
}

// With n = stage - 100, these rows fit one pattern: n % 4 picks the templates and the third level,
// 11 + n % 4, while n / 4 counts steps that raise the first and second levels in turn. For 112
// there are 3 steps, so the levels are 2 and 1; for 263 there are 40, so both are 20.
TEST_F(StageCompositionTest, SecondBandTemplatesAndLevels) {
    EXPECT_EQ(Stage(100), Set2({{1, 0}, {5, 0}, {9, 11}}));
    EXPECT_EQ(Stage(101), Set2({{2, 0}, {6, 0}, {10, 12}}));
    EXPECT_EQ(Stage(103), Set2({{4, 0}, {8, 0}, {10, 14}}));
    EXPECT_EQ(Stage(104), Set2({{1, 1}, {5, 0}, {9, 11}}));
    EXPECT_EQ(Stage(108), Set2({{1, 1}, {5, 1}, {9, 11}}));
    EXPECT_EQ(Stage(112), Set2({{1, 2}, {5, 1}, {9, 11}}));
    EXPECT_EQ(Stage(263), Set2({{4, 20}, {8, 20}, {10, 14}}));

    // 100 and 104 differ only in the levels of the first template.
    const auto a = Stage(100);
    const auto b = Stage(104);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].type, b[i].type);
        EXPECT_EQ(a[i].x, b[i].x);
        // The first template supplies the first 15 items, so levels must differ below index 15 and
        // agree from there on.
        EXPECT_EQ(a[i].level == b[i].level, i >= 15) << i;
    }
}

// --- random bands ---

struct Formation {
    std::vector<std::pair<int, int>> sets;  // (template, level) of each builder call
};

std::vector<StageItem> Build(void (*builder)(int, std::vector<StageItem>&, std::uint8_t),
                             const Formation& formation) {
    std::vector<StageItem> items;
    for (const auto& [set, level] : formation.sets) {
        builder(set, items, static_cast<std::uint8_t>(level));
    }
    return items;
}

// Unlike Build(), this passes the level without a cast: the fifth band's cases reach 319, which
// would turn into 63 in a std::uint8_t.
std::vector<StageItem> Build5(const Formation& formation) {
    std::vector<StageItem> items;
    for (const auto& [set, level] : formation.sets)
        StageData::Set5Items(set, items, level);
    return items;
}

// Draws are zero-based choices, listed in the order the stage takes them. The check for leftovers
// is an EXPECT because gtest's fatal assertions need a function that returns void.
std::vector<StageItem> Drawn(int stage, std::vector<double> draws) {
    engine::Random::Script(std::move(draws));
    auto items = Stage(stage);
    EXPECT_EQ(engine::Random::ScriptedLeft(), 0u) << "stage " << stage << " draws four numbers";
    engine::Random::ClearScript();
    return items;
}

// Sixty-four items on 64 different cells of an 8 by 8 grid leave no gap and no overlap. A failed
// ASSERT ends this helper, but the calling test goes on.
void ExpectFullZone(const std::vector<StageItem>& items) {
    ASSERT_EQ(items.size(), 64u);
    std::set<Cell> cells;
    for (const StageItem& item : items) {
        ASSERT_TRUE(IsEnemyKind(item.type));
        ASSERT_GE(item.x, 30);
        ASSERT_LE(item.x, 114);
        ASSERT_GE(item.y, 162);
        ASSERT_LE(item.y, 246);
        ASSERT_EQ((item.x - 6) % 12, 0);
        ASSERT_EQ((item.y - 6) % 12, 0);
        cells.insert({item.x, item.y});
    }
    ASSERT_EQ(cells.size(), 64u);
}

// The drawn formation places the kinds of the templates the draws pick, in call order.
void ExpectTemplates(const std::vector<StageItem>& items, const std::vector<StageItem>& built) {
    // Levels are not compared, so callers can build the expected list with level 0 throughout.
    ASSERT_EQ(items.size(), built.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(items[i].type, built[i].type) << i;
        ASSERT_EQ(items[i].x, built[i].x) << i;
        ASSERT_EQ(items[i].y, built[i].y) << i;
    }
}

// The draws choose among templates 1 to 5, 6 to 10, 11 to 15 and 16 to 19. All 500 combinations
// run at both ends of the band.
TEST_F(StageCompositionTest, ThirdBandEveryDrawFillsTheZone) {
    for (int stage : {264, 799}) {
        for (int a = 0; a < 5; ++a) {
            for (int b = 0; b < 5; ++b) {
                for (int c = 0; c < 5; ++c) {
                    for (int d = 0; d < 4; ++d) {
                        SCOPED_TRACE(::testing::Message() << stage << ": " << a << b << c << d);
                        const auto items =
                            Drawn(stage, {double(a), double(b), double(c), double(d)});
                        ExpectFullZone(items);
                        ExpectTemplates(
                            items, Build(&StageData::Set3Items,
                                         {{{a + 1, 0}, {b + 6, 0}, {c + 11, 0}, {d + 16, 0}}}));
                    }
                }
            }
        }
    }
}

TEST_F(StageCompositionTest, ThirdBandLevels) {
    struct Case {
        int stage;
        int levels[4];
    };
    // The fourth level goes from 1 at stage 266 to 6 at 271 and is back at 1 for 272, where the
    // third level rises to 4. After 745 it no longer restarts: 799 is 54 stages further, and 6 +
    // 54 is 60.
    const Case cases[] = {
        {264, {4, 3, 3, 5}},     {266, {4, 4, 3, 1}},    {271, {4, 4, 3, 6}},
        {272, {4, 4, 4, 1}},     {744, {30, 30, 30, 5}}, {745, {30, 30, 30, 6}},
        {799, {30, 30, 30, 60}},
    };
    for (const Case& c : cases) {
        const Formation expected{
            {{2, c.levels[0]}, {8, c.levels[1]}, {13, c.levels[2]}, {19, c.levels[3]}}};
        EXPECT_EQ(Drawn(c.stage, {1, 2, 2, 3}), Build(&StageData::Set3Items, expected)) << c.stage;
    }
}

TEST_F(StageCompositionTest, ThirdBandLogsTheFrontLevelUpTo744) {
    // Stage 744 is the last one that logs the line. Clearing between the steps keeps earlier lines
    // out of the later checks.
    engine::LogCapture capture;
    Drawn(744, {0, 0, 0, 0});
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "level1 = 30"), 1u);
    capture.Clear();
    Drawn(264, {0, 0, 0, 0});
    EXPECT_EQ(capture.Count("level1 = 4"), 1u);
    capture.Clear();
    for (int stage = 745; stage <= 799; ++stage)
        Drawn(stage, {0, 0, 0, 0});
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(StageCompositionTest, FourthBandEveryDrawFillsTheZone) {
    for (int a = 0; a < 8; ++a) {
        for (int b = 0; b < 8; ++b) {
            for (int c = 0; c < 8; ++c) {
                for (int d = 0; d < 4; ++d) {
                    SCOPED_TRACE(::testing::Message() << a << b << c << d);
                    const auto items = Drawn(1200, {double(a), double(b), double(c), double(d)});
                    ExpectFullZone(items);
                    ExpectTemplates(items,
                                    Build(&StageData::Set4Items,
                                          {{{a + 1, 0}, {b + 9, 0}, {c + 17, 0}, {d + 25, 0}}}));
                }
            }
        }
    }
}

TEST_F(StageCompositionTest, FourthBandTemplatesAndLevels) {
    struct Case {
        int stage;
        int levels[4];
    };
    // The fourth level reaches 10 at 809 and restarts at 810, where the first level rises to 17.
    // At 1519 there have been 71 such steps, 24 for each of the first two levels and 23 for the
    // third, hence 40, 40, 39. From 1520 the fourth level climbs to 80 without a restart.
    const Case cases[] = {
        {800, {16, 16, 16, 1}},   {809, {16, 16, 16, 10}}, {810, {17, 16, 16, 1}},
        {1519, {40, 40, 39, 10}}, {1520, {40, 40, 40, 1}}, {1599, {40, 40, 40, 80}},
    };
    for (const Case& c : cases) {
        const Formation expected{
            {{4, c.levels[0]}, {9, c.levels[1]}, {24, c.levels[2]}, {26, c.levels[3]}}};
        EXPECT_EQ(Drawn(c.stage, {3, 0, 7, 1}), Build(&StageData::Set4Items, expected)) << c.stage;
    }
}

// All 14 * 7 * 4 * 2 = 784 draws run at both ends of the band and on both sides of the switch at
// 2420.
TEST_F(StageCompositionTest, FifthBandEveryDrawFillsTheZone) {
    // 2419 keeps the quarter templates, 2420 on the eighth ones.
    for (int stage : {1600, 2419, 2420, 2999}) {
        for (int a = 0; a < 14; ++a) {
            for (int b = 0; b < 7; ++b) {
                for (int c = 0; c < 4; ++c) {
                    for (int d = 0; d < 2; ++d) {
                        SCOPED_TRACE(::testing::Message()
                                     << stage << ": " << a << " " << b << " " << c << " " << d);
                        ExpectFullZone(Drawn(stage, {double(a), double(b), double(c), double(d)}));
                    }
                }
            }
        }
    }
}

// The third level rises by 1 per stage from 2240, so 2419 has 1 + 179 = 180. In later rows it
// gains 2 per stage: 2649 is 99 past 2550, and 121 + 198 is 319.
TEST_F(StageCompositionTest, FifthBandTemplatesAndLevels) {
    struct Case {
        int stage;
        std::vector<double> draws;  // a, b, c, d
        Formation expected;
    };
    // A fourth draw of 1 moves the second template from b + 15 to b + 22. Up to 2419 it also moves
    // the third from c + 29 to c + 33; from 2420 the rows expect 37 + d instead.
    const Case cases[] = {
        {1600, {0, 0, 0, 0}, {{{1, 29}, {15, 29}, {29, 1}}}},
        {1600, {13, 6, 3, 1}, {{{14, 29}, {28, 29}, {36, 1}}}},
        {2239, {2, 3, 1, 0}, {{{3, 45}, {18, 45}, {30, 0}}}},
        {2240, {2, 3, 1, 1}, {{{3, 45}, {25, 45}, {34, 1}}}},
        {2419, {2, 3, 1, 1}, {{{3, 45}, {25, 45}, {34, 180}}}},
        {2420, {5, 1, 2, 0}, {{{6, 46}, {16, 45}, {37, 121}}}},
        {2500, {5, 1, 2, 1}, {{{6, 48}, {23, 47}, {38, 121}}}},
        {2501, {5, 1, 2, 0}, {{{6, 48}, {16, 47}, {37, 123}}}},
        {2549, {5, 1, 2, 0}, {{{6, 50}, {16, 49}, {37, 139}}}},
        {2550, {5, 1, 2, 1}, {{{6, 50}, {23, 50}, {38, 121}}}},
        {2649, {5, 1, 2, 0}, {{{6, 50}, {16, 50}, {37, 319}}}},
        {2650, {5, 1, 2, 0}, {{{6, 51}, {16, 50}, {37, 301}}}},
        {2999, {5, 1, 2, 1}, {{{6, 68}, {23, 67}, {38, 319}}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Drawn(c.stage, c.draws), Build5(c.expected)) << c.stage;
    }
}

TEST_F(StageCompositionTest, SameDrawsSameFormation) {
    engine::Random::InitState(77);
    const auto first = Stage(1800);
    engine::Random::InitState(77);
    EXPECT_EQ(Stage(1800), first);
    engine::Random::InitState(78);
    // Another seed can still hit the same templates by chance, so up to ten formations are tried
    // before the test fails.
    bool anyDifferent = false;
    for (int i = 0; i < 10 && !anyDifferent; ++i)
        anyDifferent = Stage(1800) != first;
    EXPECT_TRUE(anyDifferent);
}

}  // namespace
}  // namespace game
