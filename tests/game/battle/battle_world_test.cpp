// The battle world run headless: squads from the tables and templates fight on the battle
// scene's grid size, with the grid's invariants checked after every step.
#include <malloc.h>

#include "support/battle_fixture.h"

namespace battle_test {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BATTLE_TEST_ASAN 1
#endif
#endif

class BattleWorldTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
        registry = PawnManager::Instance();
        harness = std::make_unique<BattleHarness>(*grid);
    }
    void Deploy() {
        harness->Squad(PawnKind::Berserker1, {54, 0, 90}, 3);
        harness->Squad(PawnKind::Golem1, {66, 0, 90});
        harness->Squad(PawnKind::Wasp1, {78, 0, 102});
        harness->Squad(PawnKind::Zeus1, {90, 0, 90});
        harness->Squad(PawnKind::Marauder2, {54, 0, 174}, 2);
        harness->Squad(PawnKind::Ghost2, {66, 0, 186});
        harness->Squad(PawnKind::Raptor2, {78, 0, 174});
        harness->Squad(PawnKind::Valkyrie2, {90, 0, 186});
    }
    // Steps until one side is gone, checking the grid after each step.
    void Fight(bool check) {
        for (int step = 0; step < 2000 && !harness->Over(); ++step) {
            harness->Step();
            if (check) ASSERT_EQ(CheckGrid(*grid, *registry), "") << "step " << step;
        }
        ASSERT_TRUE(harness->Over());
    }
    WorldManager* grid = nullptr;
    PawnManager* registry = nullptr;
    std::unique_ptr<BattleHarness> harness;
};

TEST_F(BattleWorldTest, SquadsFightToTheEndWithTheGridConsistentAtEveryStep) {
    engine::Random::InitState(12);
    Deploy();
    ASSERT_EQ(harness->squads.size(), 8u);
    EXPECT_EQ(harness->units[0], 9u + 4 + 9 + 1);
    ASSERT_EQ(CheckGrid(*grid, *registry), "");
    Fight(true);
    EXPECT_GT(harness->steps, 10);
    for (const auto& ref : registry->pawnActors) {
        const GamePawn* pawn = ref.get();
        if (pawn->CurrState == PawnState::Death) EXPECT_FALSE(pawn->gameObject()->activeSelf());
    }
    harness->Clear();
    Tick();
    EXPECT_EQ(CheckGrid(*grid, *registry), "");
    for (const Tile& tile : grid->tiles)
        ASSERT_TRUE(tile.groundActors.empty() && tile.airActors.empty());
}

TEST_F(BattleWorldTest, TheSameSeedFightsTheSameBattle) {
    auto run = [&](std::uint32_t seed) {
        engine::Random::InitState(seed);
        Deploy();
        Fight(false);
        std::vector<int> outcome = {harness->steps, static_cast<int>(harness->deaths[0]),
                                    static_cast<int>(harness->deaths[1])};
        // Back to a fresh scene's registry: no unit left, templates kept.
        harness->Clear();
        for (const auto& ref : registry->pawnActors)
            engine::Destroy(ref->gameObject());
        registry->RemoveAll();
        Tick();
        return outcome;
    };
    const auto first = run(7);
    EXPECT_EQ(run(7), first);
}

TEST_F(BattleWorldTest, RoundsAfterRoundsKeepObjectsAndMemoryFlat) {
    engine::Random::InitState(3);
    std::size_t components = 0;
    std::size_t listed = 0;
    std::size_t heap = 0;
    for (int round = 1; round <= 100; ++round) {
        Deploy();
        // In play: exactly the deployment, whatever survived the round before.
        if (round == 5) {
            components = LiveComponents();
            listed = registry->pawnActors.size();
            heap = mallinfo2().uordblks;
        } else if (round > 5) {
            ASSERT_EQ(LiveComponents(), components) << "round " << round;
            ASSERT_EQ(registry->pawnActors.size(), listed) << "round " << round;
            ASSERT_EQ(registry->PooledCount(), 0u) << "round " << round;
        }
        Fight(round % 10 == 0);
        harness->Clear();
        Tick();       // released units go at the end of the frame
        log.Clear();  // the captured log is the test's own growth
        ASSERT_EQ(CheckGrid(*grid, *registry), "") << "round " << round;
    }
#ifndef BATTLE_TEST_ASAN
    // Allocator slack aside, nothing accumulates: well under one unit's worth per round.
    EXPECT_LT(mallinfo2().uordblks, heap + 256 * 1024);
#else
    (void)heap;
#endif
}

}  // namespace
}  // namespace battle_test
