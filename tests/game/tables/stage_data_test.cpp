/*
 * Checks the per-stage lookups of StageData: planet, pawn caps, unlocked kinds and energy points.
 * The fixture runs InitStageData before each test, and the tests then walk tables of stages that
 * mostly sit on both sides of a limit, so a limit moved by one stage shows up.
 */
#include "game/tables/stage_data.h"

#include <gtest/gtest.h>

#include <numeric>

namespace game {
namespace {

class StageDataTest : public ::testing::Test {
protected:
    void SetUp() override { StageData::InitStageData(); }
};

TEST_F(StageDataTest, PlanetOfAStage) {
    struct Case {
        int stage;
        int planet;
        int within;
    };
    // A planet spans 100 stages, so 950 is planet 9, stage 50. Planet 25 is the last and takes all
    // from 2500 on, with the inner stage capped at 500. For -5 the result matches C++ division,
    // which truncates toward zero: quotient 0, remainder -5.
    const Case cases[] = {{0, 0, 0},       {99, 0, 99},           {100, 1, 0},     {950, 9, 50},
                          {2499, 24, 99},  {2500, 25, 0},         {2999, 25, 499}, {3000, 25, 500},
                          {3001, 25, 500}, {2147483647, 25, 500}, {-5, 0, -5}};
    for (const Case& c : cases) {
        EXPECT_EQ(StageData::PlanetLevel(c.stage), (Tuple<int, int>(c.planet, c.within)))
            << c.stage;
    }
}

TEST_F(StageDataTest, StageCounts) {
    const auto& counts = StageData::StageCount;
    // Planets 0 to 24 with 100 stages and planet 25 with 500 make 3000.
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 3000);
    EXPECT_EQ(counts[0], 100);
    EXPECT_EQ(counts[24], 100);
    EXPECT_EQ(counts[25], 500);
}

TEST_F(StageDataTest, Planets) {
    const auto& planets = StageData::Planets();
    ASSERT_EQ(planets.size(), 26u);
    EXPECT_EQ(planets[0], "Sirius");
    EXPECT_EQ(planets[9], "Belegeuse");
    EXPECT_EQ(planets[13], "Aldebaran");
    EXPECT_EQ(planets[25], "Alnilam");
    // A second call must not append the names again.
    StageData::InitStageData();
    EXPECT_EQ(StageData::Planets().size(), 26u);
}

TEST_F(StageDataTest, CapRecordOfAStage) {
    // Each record by a stage inside its band, with how many kinds get 16.
    struct Band {
        int stage;
        int kindsAt16;
    };
    const Band bands[] = {{0, 1}, {150, 5}, {250, 8}, {500, 12}, {900, 12}};
    // Keeping addresses relies on GetPawnCountInfo returning a reference to a lasting record, the
    // same one for every stage of a band. Records 3 and 4 have equal caps, so the address alone
    // tells whether 799 and 800 fall on different sides of the limit.
    const PawnCountInfo* records[5];
    for (int i = 0; i < 5; ++i) {
        records[i] = &StageData::GetPawnCountInfo(bands[i].stage);
        for (int kind = 0; kind < 22; ++kind) {
            EXPECT_EQ(records[i]->counts[static_cast<std::size_t>(kind)],
                      kind < bands[i].kindsAt16 ? 16 : 12)
                << "record " << i << " kind " << kind;
        }
    }
    // Records 3 and 4 hold the same caps but are two records.
    EXPECT_NE(records[3], records[4]);

    struct Case {
        int stage;
        int record;
    };
    const Case cases[] = {{-1, 0},  {99, 0},  {100, 1}, {199, 1},  {200, 2},   {299, 2},
                          {300, 3}, {799, 3}, {800, 4}, {2999, 4}, {100000, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(&StageData::GetPawnCountInfo(c.stage), records[c.record]) << c.stage;
    }
    EXPECT_EQ(StageData::GetPawnCountInfo(0).counts[0], 16);    // Berserker1
    EXPECT_EQ(StageData::GetPawnCountInfo(0).counts[1], 12);    // Marauder1
    EXPECT_EQ(StageData::GetPawnCountInfo(250).counts[7], 16);  // Goliath1
    EXPECT_EQ(StageData::GetPawnCountInfo(250).counts[8], 12);  // Titan1
}

TEST_F(StageDataTest, UnlockedKinds) {
    struct Case {
        int stage;
        int kinds;
    };
    // Pairs such as 4 and 5 or 1999 and 2000 enclose the stage where the count grows. Negative
    // stages still unlock one kind.
    const Case cases[] = {{-3, 1},    {4, 1},     {5, 2},     {19, 2},    {20, 3},
                          {49, 3},    {50, 5},    {99, 5},    {100, 8},   {199, 8},
                          {200, 11},  {599, 11},  {600, 12},  {799, 12},  {800, 18},
                          {1599, 18}, {1600, 21}, {1999, 21}, {2000, 22}, {2999, 22}};
    for (const Case& c : cases)
        EXPECT_EQ(StageData::FighterLock(c.stage), c.kinds) << c.stage;
}

TEST_F(StageDataTest, EnergyPoints) {
    struct Case {
        int stage;
        std::uint32_t points;
    };
    // Points fall as stages rise, with steps at 10, 20, 100, 400 and 1000.
    const Case cases[] = {{-1, 10}, {9, 10},  {10, 8},  {19, 8},  {20, 6},   {99, 6},
                          {100, 4}, {399, 4}, {400, 2}, {999, 2}, {1000, 1}, {2999, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StageData::EnergyPoint(c.stage), c.points) << c.stage;
}

}  // namespace
}  // namespace game
