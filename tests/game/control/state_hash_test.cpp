/*
 * Checks that the game state hash follows the player's records and the random source, and that
 * computing it changes nothing. A single hasher serves all calls within a test, so equal states
 * must hash alike even when it is used again. The second test takes a starting hash and compares
 * it with the hash after each change and after each undo.
 */
#include "game/control/state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/random.h"
#include "engine/scene/scene.h"
#include "engine/scene/state_hash.h"
#include "game/battle/pawn_manager.h"
#include "game/effects/effect_manager.h"
#include "game/player/player_info.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

class GameStateHashTest : public engine::testing::EngineTest {
protected:
    std::uint64_t Hash() { return GameStateHash(hasher); }
    // Counts root objects over all loaded scenes, passing over null entries. A manager created
    // with a root object of its own would raise the number.
    static std::size_t Roots() {
        std::size_t roots = 0;
        for (const engine::Scene* scene : engine::Engine::Current().loadedScenes())
            roots += scene ? scene->rootCount() : 0;
        return roots;
    }
    engine::StateHasher hasher;
};

TEST_F(GameStateHashTest, ReadingTheStateCreatesNoManager) {
    Tick();
    const std::size_t roots = Roots();
    const std::uint64_t first = Hash();
    EXPECT_EQ(BattleStateHash(), 14695981039346656037ull);  // no battle: nothing folded
    // The same state read twice gives the same value, so a hash leaves nothing behind in the
    // hasher that affects the next one.
    EXPECT_EQ(Hash(), first);
    EXPECT_EQ(PlayerInfo::Existing(), nullptr);
    EXPECT_EQ(PawnManager::Existing(), nullptr);
    EXPECT_EQ(EffectManager::Existing(), nullptr);
    EXPECT_EQ(Roots(), roots);
}

// Each change of the player's records or of the random source, undone again, moves the hash
// and brings it back.
TEST_F(GameStateHashTest, ThePlayersRecordsAndTheRandomSourceCount) {
    PlayerInfo* player = PlayerInfo::Instance();
    // The undo steps below write back fixed values such as stage 0, level 0 and no device, so the
    // starting hash must be taken from a player that holds exactly these.
    player->InitPlayer();
    Tick();
    struct Case {
        std::string what;
        std::function<void()> change, undo;
    };
    // The cases share one player and one starting hash, so an undo that leaves a trace also fails
    // the cases after it.
    const Case cases[] = {
        {"stage", [&] { player->basicData.BattleStage = 7; },
         [&] { player->basicData.BattleStage = 0; }},
        {"iron", [&] { ++player->basicData.Iron; }, [&] { --player->basicData.Iron; }},
        {"ad-skip", [&] { player->basicData.IsAdSkip = true; },
         [&] { player->basicData.IsAdSkip = false; }},
        {"a group",
         [&] {
             player->mapData.Pawns.push_back({1, 42, 90});
         },
         [&] { player->mapData.Pawns.pop_back(); }},
        {"a level", [&] { player->fighterUpgradeData.Level[3] = 1; },
         [&] { player->fighterUpgradeData.Level[3] = 0; }},
        {"the device", [&] { player->uidData.UID = "device-here"; },
         [&] { player->uidData.UID.reset(); }},
        {"scripted draws", [] { engine::Random::Script({0.5}); },
         [] { engine::Random::ClearScript(); }},
    };
    const std::uint64_t start = Hash();
    for (const Case& c : cases) {
        c.change();
        EXPECT_NE(Hash(), start) << c.what;
        c.undo();
        EXPECT_EQ(Hash(), start) << c.what;
    }
    // A draw has no undo here, so it comes after the cases that need the starting hash.
    engine::Random::Range(0, 10);
    EXPECT_NE(Hash(), start) << "a draw";
}

}  // namespace
}  // namespace game
