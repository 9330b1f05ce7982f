// Whole battles on the battle scene, headless, from the controller's Init to the result.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "support/headless_battle.h"

namespace battle_test {
namespace {

// Matches by prefix, so a log line may carry further detail after it: "Battle over:" also counts a
// line that goes on with more text. The match is case-sensitive.
std::size_t Count(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
}

TEST(BattleRunTest, TwoSquadsOfFightersFightToExactlyOneResult) {
    HeadlessBattle::Options options;
    options.seed = 5;
    std::vector<engine::Vector3> unitsAtResult;
    bool unitsMovedAfterResult = false;
    bool effectsTickedAfterResult = false;
    // Negative until a frame first sees a result; from then on it holds that frame's game time,
    // and elapsed times are measured from it.
    float resultAt = -1;
    std::uint32_t dead[2] = {0, 0};
    options.eachFrame = [&] {
        // Recounted from zero on each call, so after the run the array holds the tally of the last
        // call rather than a running sum. Index 0 is the player's side, 1 the other.
        dead[0] = dead[1] = 0;
        for (const auto& ref : game::PawnManager::Instance()->pawnActors) {
            if (ref->CurrState == game::PawnState::Death)
                ++dead[ref->ActorType == game::ActorSide::Player ? 0 : 1];
        }
        auto* controller =
            engine::SceneObject::Find("Game")->GetComponent<game::PlayerController>();
        // Positions only: hit points may still fall, even to a death, as shots in flight
        // strike on.
        std::vector<engine::Vector3> units;
        // Taken before the hits below. The whole vectors are compared later, so a pawn added to,
        // dropped from or reordered in the list after the result would also count as movement.
        for (const auto& ref : game::PawnManager::Instance()->pawnActors)
            units.push_back(ref->transform()->position());
        if (controller->result()) {
            // Then the other side empties too, as shots still in flight could make it: the
            // first result stands, and no count goes below zero.
            if (resultAt >= 0 && engine::Time::time() - resultAt > 0.1f) {
                // Repeats on every later frame for units still active, so the surviving side is
                // emptied well after the first result was recorded.
                for (const auto& ref : game::PawnManager::Instance()->pawnActors) {
                    if (ref->gameObject()->activeSelf()) ref->Hit(1e12f);
                }
            }
            if (resultAt < 0) {
                resultAt = engine::Time::time();
                unitsAtResult = units;
            } else {
                unitsMovedAfterResult = unitsMovedAfterResult || units != unitsAtResult;
                for (const auto& effect : game::EffectManager::Instance()->activeEffects) {
                    if (effect && effect->gameObject()->activeSelf() &&
                        effect->CurrentTime > engine::Time::time() - resultAt - 0.1f &&
                        engine::Time::time() - resultAt > 0.2f)
                        effectsTickedAfterResult = true;
                }
            }
        }
        return true;
    };
    const HeadlessBattle::Outcome outcome = HeadlessBattle::Run(options);
    // ASSERT leaves the test on failure, so the reads of *outcome.win below happen only when it
    // holds a value.
    ASSERT_TRUE(outcome.ended) << "no result within the cap";
    ASSERT_TRUE(outcome.win.has_value());
    EXPECT_EQ(Count(outcome.log, "Battle over:"), 1u);
    EXPECT_EQ(Count(outcome.log, "Window_Result:"), 1u) << "iron credited once";
    // The forced kills after the result bring this line about; without them the other side would
    // have no reason to empty.
    EXPECT_EQ(Count(outcome.log, "A second battle result"), 1u);
    // Both sides must end at exactly zero, the winner's too, because the hits in eachFrame kill
    // its units after the result.
    EXPECT_EQ(outcome.deathsLeft[0], 0u);
    EXPECT_EQ(outcome.deathsLeft[1], 0u);
    // A win gives 1 and a loss 0, matching the side order used for dead, units and deathsLeft.
    const int loser = *outcome.win ? 1 : 0;
    EXPECT_EQ(outcome.units[0], 9u);
    EXPECT_GT(outcome.units[1], 0u);
    EXPECT_EQ(outcome.deathsLeft[loser], 0u) << "the losing side's count reached zero";
    EXPECT_EQ(dead[loser], outcome.units[loser]) << "every unit of the losing side died";
    EXPECT_FALSE(unitsMovedAfterResult) << "units stop at the result";
    EXPECT_TRUE(effectsTickedAfterResult) << "effects go on after it";
    // The music: the fight's, then half a second after the result the outcome's.
    EXPECT_EQ(Count(outcome.log, "Sound BattleBgm plays"), 1u);
    EXPECT_EQ(Count(outcome.log, "Sound BattleBgm stopped"), 1u);
    EXPECT_EQ(Count(outcome.log, *outcome.win ? "Sound Win plays" : "Sound Lost plays"), 1u);
    // With a result at 10.00 s, the music may start between about 10.459 and 10.541 s.
    EXPECT_NEAR(outcome.resultMusicTime - outcome.resultTime, 0.5f, 0.041f);
    std::printf("battle: %s after %.2f s, iron %u, %zu frames\n", *outcome.win ? "won" : "lost",
                outcome.resultTime, outcome.iron, outcome.frameHashes.size());
}

TEST(BattleRunTest, TheSameSeedGivesTheSameFramesTwice) {
    HeadlessBattle::Options options;
    options.seed = 11;
    options.stage = 3;
    options.squads = {{0, 66, 90}, {3, 78, 90}, {17, 90, 78}};
    // Both battles run in one process from the same options, so state left over from the first
    // that affects the second breaks the equality below.
    const auto first = HeadlessBattle::Run(options);
    const auto second = HeadlessBattle::Run(options);
    ASSERT_TRUE(first.ended);
    ASSERT_FALSE(first.frameHashes.empty());
    // Vector equality covers length as well as content: one extra frame in either run fails it.
    EXPECT_EQ(first.frameHashes, second.frameHashes);
    EXPECT_EQ(first.iron, second.iron);
    // Debug and release builds fight the same battle, frame for frame.
    EXPECT_EQ(first.frameHashes.back(), 0xf6407b76ca9956afull);
    std::printf("stage 3, seed 11: %zu frames, last state %016llx\n", first.frameHashes.size(),
                static_cast<unsigned long long>(first.frameHashes.back()));
}

TEST(BattleRunTest, ABattleThatCannotEndIsReportedAtTheCap) {
    HeadlessBattle::Options options;
    // Two game seconds are too few for the default squads to reach a result, so the run stops at
    // the cap. The win value must then stay empty, which keeps an unfinished battle distinct from
    // a lost one.
    options.maxGameSeconds = 2;
    const auto outcome = HeadlessBattle::Run(options);
    EXPECT_FALSE(outcome.ended);
    EXPECT_FALSE(outcome.win.has_value());
}

}  // namespace
}  // namespace battle_test
