/*
 * Checks the unit table and the economy formulas built on it: upgrade prices, iron drops, shop
 * iron and the stage brackets. SetUp rebuilds the static table before each test and drops scripted
 * random values, so a test neither inherits rows nor draws from another. The table tests read rows
 * by kind, where an enemy kind is its player kind plus 23. The formula tests compare against fixed
 * numbers at bracket edges, at the price cap and where rounding shows, so a change in the order of
 * the arithmetic is noticed.
 */
#include "game/tables/fighter_data.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "engine/runtime/log.h"
#include "engine/runtime/random.h"

namespace game {
namespace {

// The largest signed 32-bit value. Prices stop here although their type is unsigned and could hold
// more.
constexpr std::uint32_t kSaturated = 2147483647u;

class FighterDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        FighterData::InitFighterData();
        engine::Random::ClearScript();
    }
    // Cleared here too, so a draw that a test leaves unused cannot feed a later user of the random
    // source.
    void TearDown() override { engine::Random::ClearScript(); }

    // Dereferences the lookup unchecked, so the kind must have a row. None has no row and would
    // give a null pointer.
    static const FighterInfo& Info(PawnKind kind) { return *FighterData::Find(kind); }
};

// --- the unit table ---

TEST_F(FighterDataTest, HoldsEveryKindButNone) {
    const auto& datas = FighterData::FighterDatas();
    EXPECT_EQ(datas.size(), 46u);
    // The kinds with a row are 0 to 45. None has a name and a value as well, but no row.
    for (int value = 0; value <= 45; ++value) {
        EXPECT_TRUE(datas.contains(static_cast<PawnKind>(value))) << value;
    }
    // The capture must exist before the lookup, which logs the error while it runs.
    engine::LogCapture capture;
    EXPECT_EQ(FighterData::Find(PawnKind::None), nullptr);
    EXPECT_TRUE(capture.Contains("no unit record for kind None"));
}

TEST_F(FighterDataTest, RowsKeepTheCommonValues) {
    std::set<std::uint32_t> sizes;
    for (const auto& [kind, info] : FighterData::FighterDatas()) {
        SCOPED_TRACE(engine::ToText(kind));
        EXPECT_EQ(info.bundleName, "pawns");
        EXPECT_EQ(info.templateName, engine::ToText(kind));
        EXPECT_EQ(info.aimTime, 0.0f);
        // Hit points are stored as eight times the constructor's value, so a remainder would mean
        // a row that bypassed it.
        EXPECT_EQ(info.hitPoint % 8, 0);
        EXPECT_GT(info.hitPoint, 0);
        EXPECT_GE(info.size, 1u);
        EXPECT_LE(info.size, 3u);
        sizes.insert(info.size);
    }
    // The bounds above allow sizes 1 to 3; this adds that each of the three is in use.
    EXPECT_EQ(sizes, (std::set<std::uint32_t>{1, 2, 3}));
}

TEST_F(FighterDataTest, EnemyRowsRepeatPlayerRowsButGolem) {
    // Pairs value v with v + 23: Berserker1 is 0 and Berserker2 is 23, and the last pair is 22 and
    // 45.
    for (int value = 0; value <= 22; ++value) {
        const auto player = static_cast<PawnKind>(value);
        const auto enemy = static_cast<PawnKind>(value + 23);
        SCOPED_TRACE(engine::ToText(enemy));
        const FighterInfo& p = Info(player);
        const FighterInfo& e = Info(enemy);
        // The one pair that differs. The stored hit points 3440 and 3360 come from 430 and 420
        // before the factor of eight, and the defense differs as well.
        if (enemy == PawnKind::Golem2) {
            EXPECT_EQ(p.hitPoint, 3440);
            EXPECT_EQ(e.hitPoint, 3360);
            EXPECT_EQ(p.defensePower, 100);
            EXPECT_EQ(e.defensePower, 80);
        } else {
            EXPECT_EQ(e.hitPoint, p.hitPoint);
            EXPECT_EQ(e.defensePower, p.defensePower);
        }
        // The remaining columns must match for the Golem pair too, so they stand outside the
        // branch.
        EXPECT_EQ(e.strikingPower, p.strikingPower);
        EXPECT_EQ(e.attackRange, p.attackRange);
        EXPECT_EQ(e.attackSpeed, p.attackSpeed);
        EXPECT_EQ(e.energy, p.energy);
        EXPECT_EQ(e.size, p.size);
    }
}

TEST_F(FighterDataTest, NamedRows) {
    // The hit points here are the stored, eightfold values, and the columns follow a different
    // order from the constructor's.
    struct Case {
        PawnKind kind;
        std::int32_t hitPoint, strikingPower, defensePower, attackRange;
        float attackSpeed;
        std::uint32_t energy, size;
    };
    const Case cases[] = {
        {PawnKind::Berserker1, 800, 120, 20, 10, 2.0f, 10, 1},
        {PawnKind::Marauder1, 1120, 100, 30, 10, 1.0f, 15, 1},
        {PawnKind::Spirit1, 960, 1820, 30, 2, 0.0f, 30, 1},
        {PawnKind::Scourge2, 1840, 4800, 60, 2, 0.0f, 50, 1},
        {PawnKind::Titan2, 6800, 800, 160, 10, 1.0f, 40, 2},
        {PawnKind::Thor1, 4160, 850, 100, 13, 2.0f, 60, 2},
        {PawnKind::Zeus1, 10400, 0, 180, 14, 1.0f, 80, 3},
        {PawnKind::Zeus2, 10400, 0, 180, 14, 1.0f, 80, 3},
        {PawnKind::Odin2, 13440, 2150, 220, 12, 2.0f, 80, 3},
        {PawnKind::Infinity1, 10560, 1700, 200, 10, 2.0f, 100, 2},
        {PawnKind::Interceptor1, 1840, 350, 70, 5, 2.0f, 0, 1},
        {PawnKind::Interceptor2, 1840, 350, 70, 5, 2.0f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::ToText(c.kind));
        const FighterInfo& info = Info(c.kind);
        EXPECT_EQ(info.hitPoint, c.hitPoint);
        EXPECT_EQ(info.strikingPower, c.strikingPower);
        EXPECT_EQ(info.defensePower, c.defensePower);
        EXPECT_EQ(info.attackRange, c.attackRange);
        EXPECT_EQ(info.attackSpeed, c.attackSpeed);
        EXPECT_EQ(info.energy, c.energy);
        EXPECT_EQ(info.size, c.size);
    }
    // Only the Spirit and Scourge kinds never attack on a timer.
    for (const auto& [kind, info] : FighterData::FighterDatas()) {
        const bool still = kind == PawnKind::Spirit1 || kind == PawnKind::Scourge1 ||
                           kind == PawnKind::Spirit2 || kind == PawnKind::Scourge2;
        // Compares two booleans, so it fails both for a listed kind with a speed and for an
        // unlisted kind without one.
        EXPECT_EQ(info.attackSpeed == 0.0f, still) << engine::ToText(kind);
    }
}

TEST_F(FighterDataTest, ConstructorTakesItsOwnOrderAndStoresEightfoldHitPoints) {
    // Neighbouring numbers differ, so swapping two of them would show. The 100 hit points come
    // back as 800.
    const FighterInfo info(100, 2, 3, 1.5f, 0.25f, 7, 11, "bundle", "Name", 3);
    EXPECT_EQ(info.hitPoint, 800);
    EXPECT_EQ(info.strikingPower, 2);
    EXPECT_EQ(info.defensePower, 3);
    EXPECT_EQ(info.attackSpeed, 1.5f);
    EXPECT_EQ(info.aimTime, 0.25f);
    EXPECT_EQ(info.attackRange, 7);
    EXPECT_EQ(info.energy, 11u);
    EXPECT_EQ(info.bundleName, "bundle");
    EXPECT_EQ(info.templateName, "Name");
    EXPECT_EQ(info.size, 3u);
}

TEST_F(FighterDataTest, GroupTemplateFollowsTheSizeClass) {
    // The digit is the size in the kind's row: 3 for Zeus1 and 2 for Infinity1.
    EXPECT_EQ(FighterData::GroupTemplateName(PawnKind::Zeus1), "PawnGroup3");
    EXPECT_EQ(FighterData::GroupTemplateName(PawnKind::Infinity1), "PawnGroup2");
    EXPECT_EQ(FighterData::GroupTemplateName(PawnKind::Wasp1), "PawnGroup1");
    engine::LogCapture capture;
    // A kind without a row has no size to go by and gets an empty name.
    EXPECT_EQ(FighterData::GroupTemplateName(PawnKind::None), "");
}

TEST_F(FighterDataTest, DemoOpponents) {
    const auto& good = FighterData::FighterGood();
    ASSERT_EQ(good.size(), 22u);
    // Only the player kinds 0 to 21 have an opponent. Interceptor1, value 22, is left out, and the
    // opponents end at 44, so Interceptor2 is not chosen either.
    for (int value = 0; value <= 21; ++value) {
        const auto it = good.find(static_cast<PawnKind>(value));
        ASSERT_NE(it, good.end()) << value;
        EXPECT_GE(static_cast<int>(it->second), 23);
        EXPECT_LE(static_cast<int>(it->second), 44);
    }
    EXPECT_FALSE(good.contains(PawnKind::Interceptor1));
    EXPECT_EQ(good.at(PawnKind::Berserker1), PawnKind::Marauder2);
    EXPECT_EQ(good.at(PawnKind::Ghost1), PawnKind::Berserker2);
    EXPECT_EQ(good.at(PawnKind::Valkyrie1), PawnKind::Zeus2);
    EXPECT_EQ(good.at(PawnKind::Wasp1), PawnKind::Hercules2);
    // Wasp1 and Infinity1 share an opponent, so the map cannot be read backwards.
    EXPECT_EQ(good.at(PawnKind::Infinity1), PawnKind::Hercules2);
}

TEST_F(FighterDataTest, BuildingTwiceLeavesTheSameTable) {
    // Plain auto copies both maps. A reference would follow the rebuild, and the comparison below
    // would test the table against itself.
    const auto datas = FighterData::FighterDatas();
    const auto good = FighterData::FighterGood();
    FighterData::InitFighterData();
    ASSERT_EQ(FighterData::FighterDatas().size(), 46u);
    EXPECT_EQ(FighterData::FighterGood(), good);
    for (const auto& [kind, info] : FighterData::FighterDatas()) {
        const FighterInfo& before = datas.at(kind);
        EXPECT_EQ(info.hitPoint, before.hitPoint);
        EXPECT_EQ(info.templateName, before.templateName);
        EXPECT_EQ(info.energy, before.energy);
    }
}

// --- economy ---

TEST_F(FighterDataTest, UpgradePriceByLevel) {
    // The price doubles at an uneven pace. From level 0 to 2 it takes two steps, 1000 to 2000;
    // from 18 to 21 three steps, 512000 to 1024000; from 36 to 40 four steps, 32768000 to
    // 65536000.
    struct Case {
        PawnKind kind;
        int level;
        std::uint32_t price;
    };
    const Case cases[] = {
        {PawnKind::Berserker1, 0, 1000},
        {PawnKind::Berserker1, 1, 1500},
        {PawnKind::Berserker1, 2, 2000},
        {PawnKind::Berserker1, 3, 3000},
        {PawnKind::Berserker1, 17, 384000},
        {PawnKind::Berserker1, 18, 512000},
        {PawnKind::Berserker1, 19, 614400},
        {PawnKind::Berserker1, 20, 768000},
        {PawnKind::Berserker1, 21, 1024000},
        {PawnKind::Berserker1, 36, 32768000},
        {PawnKind::Berserker1, 37, 36044800},
        {PawnKind::Berserker1, 38, 42598400},
        {PawnKind::Berserker1, 39, 52428800},
        {PawnKind::Berserker1, 40, 65536000},
        // Single precision shows: not 14745600 and 63897600.
        {PawnKind::Marauder1, 31, 14745601},
        {PawnKind::Marauder1, 38, 63897596},
        {PawnKind::Infinity1, 47, 2097152000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FighterData::UpgradePrice(c.kind, static_cast<std::uint8_t>(c.level)), c.price)
            << engine::ToText(c.kind) << " level " << c.level;
    }
}

TEST_F(FighterDataTest, UpgradePriceSaturatesAndFreeKindsStayFree) {
    // Level 47 costs 2097152000, just under the cap, and level 48 is the first to reach it. The
    // loop ends at 255, the largest level a byte can hold.
    for (int level = 48; level <= 255; ++level) {
        EXPECT_EQ(FighterData::UpgradePrice(PawnKind::Infinity1, static_cast<std::uint8_t>(level)),
                  kSaturated)
            << level;
    }
    // Interceptor1 has an energy of 0 in its row, and its price stays 0 up to the highest level.
    for (int level = 0; level <= 255; ++level) {
        EXPECT_EQ(
            FighterData::UpgradePrice(PawnKind::Interceptor1, static_cast<std::uint8_t>(level)), 0u)
            << level;
    }
    // Prices never fall as the level rises, up to the cap.
    for (const auto& [kind, info] : FighterData::FighterDatas()) {
        // Starts again for each kind, since prices are only ordered within one kind.
        std::uint32_t last = 0;
        for (int level = 0; level <= 255; ++level) {
            const std::uint32_t price =
                FighterData::UpgradePrice(kind, static_cast<std::uint8_t>(level));
            // Equal prices pass, which the kinds that stay at 0 and the levels at the cap need.
            ASSERT_GE(price, last) << engine::ToText(kind) << " level " << level;
            ASSERT_LE(price, kSaturated);
            last = price;
        }
    }
}

TEST_F(FighterDataTest, DropIronWithEachRandomFactor) {
    struct Case {
        PawnKind kind;
        int level;
        int stage;
        // Indexed by the random factor minus one.
        std::uint32_t drops[3];  // for the factors 1, 2 and 3
    };
    const Case cases[] = {
        {PawnKind::Berserker2, 0, 0, {8, 16, 24}},
        {PawnKind::Berserker2, 3, 0, {10, 20, 31}},
        {PawnKind::Marauder2, 1, 0, {13, 26, 39}},
        {PawnKind::Titan2, 5, 600, {144, 288, 432}},
        {PawnKind::Zeus2, 10, 2750, {12544, 25088, 37632}},
        {PawnKind::Interceptor2, 200, 2999, {0, 0, 0}},
    };
    // At level 3 the drops are 10, 20 and 31. Since 31 is more than three times 10, the fraction
    // must be kept until the random factor has been applied and only then dropped.
    for (const Case& c : cases) {
        for (int r = 1; r <= 3; ++r) {
            // Scripts exactly one value, so the factor is known and a second draw would not come
            // from the script.
            engine::Random::Script({static_cast<double>(r)});
            EXPECT_EQ(FighterData::DropIron(c.kind, static_cast<std::uint8_t>(c.level),
                                            static_cast<std::uint16_t>(c.stage)),
                      c.drops[r - 1])
                << engine::ToText(c.kind) << " level " << c.level << " stage " << c.stage << " r "
                << r;
            // Holds for Interceptor2 as well: a drop of 0 still uses up its draw, so the random
            // sequence does not depend on the kind.
            EXPECT_EQ(engine::Random::ScriptedLeft(), 0u) << "one draw per drop";
        }
    }
}

TEST_F(FighterDataTest, DropIronDrawsFromOneToThree) {
    // A fixed seed makes the 200 draws the same in each run. Comparing the whole set shows that
    // all three factors occur and that nothing else does.
    engine::Random::InitState(5);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(FighterData::DropIron(PawnKind::Berserker2, 0, 0));
    EXPECT_EQ(seen, (std::set<std::uint32_t>{8, 16, 24}));
}

TEST_F(FighterDataTest, ShopIron) {
    struct Case {
        int stage;
        std::uint64_t iron;
    };
    // Each amount is the base of the bracket times the stage number plus one. Stage 2750 gives
    // 3920000 * 2751 = 10783920000, which needs 64 bits.
    const Case cases[] = {
        {0, 160000ull},        {499, 80000000ull},     {500, 120240000ull},
        {2749, 7260000000ull}, {2750, 10783920000ull}, {3000, 11763920000ull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FighterData::ShopIron(static_cast<std::uint16_t>(c.stage)), c.iron) << c.stage;
    }
}

TEST_F(FighterDataTest, StageBracketEdges) {
    struct Edge {
        int stage;
        std::uint32_t factor;
    };
    const Edge edges[] = {{0, 8},      {500, 12},   {750, 16},   {1000, 20},
                          {1250, 28},  {1500, 36},  {1750, 52},  {2000, 68},
                          {2250, 100}, {2500, 132}, {2750, 196}, {65535, 196}};
    // A bracket begins exactly at its edge: stage 499 still has factor 8 and stage 500 has 12.
    for (std::size_t i = 0; i < std::size(edges); ++i) {
        const auto stage = static_cast<std::uint16_t>(edges[i].stage);
        EXPECT_EQ(FighterData::DropFactor(stage), edges[i].factor) << stage;
        // Stage 0 has no stage before it, and the last entry is the largest 16-bit stage and not
        // an edge, so neither has a lower neighbour to check.
        if (i > 0 && i + 1 < std::size(edges)) {
            EXPECT_EQ(FighterData::DropFactor(static_cast<std::uint16_t>(stage - 1)),
                      edges[i - 1].factor)
                << stage - 1;
        }
    }
    for (int stage = 0; stage <= 3000; ++stage) {
        const auto s = static_cast<std::uint16_t>(stage);
        // Ties the shop to the drop brackets: factor 8 gives a base of 160000 and factor 196 gives
        // 3920000. Changing one table alone fails here.
        ASSERT_EQ(FighterData::ShopBase(s), 20000u * FighterData::DropFactor(s)) << stage;
    }
}

TEST_F(FighterDataTest, FormulasOfAKindWithoutRecordGiveZero) {
    engine::LogCapture capture;
    // With a draw of 2 ready, a drop of 0 must come from the absent row and not from the random
    // factor.
    engine::Random::Script({2});
    EXPECT_EQ(FighterData::UpgradePrice(PawnKind::None, 3), 0u);
    EXPECT_EQ(FighterData::DropIron(PawnKind::None, 3, 10), 0u);
    // One error from each of the two calls above.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "FighterData: no unit record for kind None"),
              2u);
}

}  // namespace
}  // namespace game
