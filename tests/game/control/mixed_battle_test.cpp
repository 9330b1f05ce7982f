// Battles of every unit type, headless on the battle scene, and the one result of a rammer whose
// blast ends the battle as it dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "game/control/player_controller.h"
#include "game/ui/gui_controller.h"
#include "game/units/self_destruct.h"
#include "game/weapons/game_laser.h"
#include "support/battle_fixture.h"
#include "support/headless_battle.h"

namespace battle_test {
namespace {

bool IsInterceptor(const GamePawn& pawn) {
    return pawn.PawnType == PawnKind::Interceptor1 || pawn.PawnType == PawnKind::Interceptor2;
}

// The player fields one squad of every unit type against a stage whose squads bring the enemy's
// rammers, beams, volleys and area fire; the player's squads are levelled so the fight lasts.
HeadlessBattle::Options Mixed(std::uint32_t seed) {
    HeadlessBattle::Options options;
    options.seed = seed;
    options.stage = 807;
    // Berserker (Fighter), Spirit and Scourge (SelfDestruct), Valkyrie, Inferno, Aegis, Zeus.
    options.squads = {{0, 42, 102},  {5, 54, 102},   {11, 66, 102}, {12, 78, 102},
                      {16, 90, 102}, {17, 102, 102}, {18, 66, 90},  {18, 90, 90}};
    options.beforeInit = [] { game::PlayerInfo::Instance()->fighterUpgradeData.Level.fill(30); };
    return options;
}

TEST(MixedBattleTest, EveryUnitTypeFightsToOneResultWithTheGridSoundEveryFrame) {
    HeadlessBattle::Options options = Mixed(21);
    std::string gridProblem;
    std::size_t beamsSeen = 0;
    std::size_t interceptorsOut = 0;
    std::size_t interceptorDeaths = 0;
    std::size_t rammerBlasts = 0;
    bool interceptorReports = false;  // an interceptor with a death callback
    options.eachFrame = [&] {
        auto* registry = PawnManager::Instance();
        if (gridProblem.empty() && WorldManager::WorldMgr)
            gridProblem = CheckGrid(*WorldManager::WorldMgr.get(), *registry);
        std::size_t deadInterceptors = 0;
        std::size_t deadRammers = 0;
        for (const auto& ref : registry->pawnActors) {
            const GamePawn* pawn = ref.get();
            if (!pawn) continue;
            if (IsInterceptor(*pawn)) {
                interceptorReports = interceptorReports || pawn->OnDeath != nullptr;
                interceptorsOut += pawn->gameObject()->activeSelf();
                deadInterceptors += pawn->CurrState == PawnState::Death;
            }
            if (dynamic_cast<const game::SelfDestruct*>(pawn) &&
                pawn->CurrState == PawnState::Death)
                ++deadRammers;
        }
        interceptorDeaths = std::max(interceptorDeaths, deadInterceptors);
        rammerBlasts = std::max(rammerBlasts, deadRammers);
        for (const auto& effect : game::EffectManager::Instance()->activeEffects)
            beamsSeen +=
                dynamic_cast<game::GameLaser*>(effect.get()) && effect->gameObject()->activeSelf();
        return gridProblem.empty();
    };
    const HeadlessBattle::Outcome outcome = HeadlessBattle::Run(options);
    ASSERT_EQ(gridProblem, "");
    ASSERT_TRUE(outcome.ended) << "no result within the cap";
    ASSERT_TRUE(outcome.win.has_value());
    EXPECT_EQ(std::count_if(outcome.log.begin(), outcome.log.end(),
                            [](const std::string& l) { return l.starts_with("Battle over:"); }),
              1);
    // Squads count their own units only: interceptors belong to none, so every unit of the losing
    // side died and its count reached zero, interceptor deaths or not.
    const int loser = *outcome.win ? 1 : 0;
    EXPECT_EQ(outcome.deathsLeft[loser], 0u);
    EXPECT_EQ(outcome.units[0], 9u + 9 + 9 + 4 + 4 + 4 + 1 + 1);
    // Interceptors die unreported: no count, no iron.
    EXPECT_GT(interceptorDeaths, 0u);
    EXPECT_FALSE(interceptorReports);
    EXPECT_GT(beamsSeen, 0u) << "the Infernos held beams";
    EXPECT_GT(interceptorsOut, 0u) << "the carriers launched";
    EXPECT_GT(rammerBlasts, 0u) << "the rammers reached their targets";
    std::printf("mixed battle: %s after %.2f s, iron %u, %zu frames, %zu interceptors lost\n",
                *outcome.win ? "won" : "lost", outcome.resultTime, outcome.iron,
                outcome.frameHashes.size(), interceptorDeaths);
}

TEST(MixedBattleTest, TheSameSeedGivesTheSameMixedBattleTwice) {
    const auto first = HeadlessBattle::Run(Mixed(4));
    const auto second = HeadlessBattle::Run(Mixed(4));
    ASSERT_TRUE(first.ended);
    EXPECT_EQ(first.frameHashes, second.frameHashes);
    EXPECT_EQ(first.iron, second.iron);
    // Debug and release builds fight the same battle, frame for frame.
    EXPECT_EQ(first.frameHashes.back(), 0xbb88da54f7b7cf86ull);
    std::printf("mixed battle, seed 4: %zu frames, last state %016llx\n", first.frameHashes.size(),
                static_cast<unsigned long long>(first.frameHashes.back()));
}

struct ResultWindow : game::WindowBase, game::ResultWindowLink {
    std::vector<bool> results;
    void Result(std::uint32_t, bool isResult) override { results.push_back(isResult); }
};

class RammerResultTest : public BattleTest {};

TEST_F(RammerResultTest, ABlastThatEndsTheBattleAndKillsTheLastRammerReportsOneResult) {
    game::GUIController* gui = game::GUIController::Instance();
    gui->LoadLayout = [](const std::string& name) {
        return engine::ReadTemplate(R"({"components": []})", name);
    };
    auto* window = gui->RegistWindow<ResultWindow>("Result", game::WindowType::Result, false);
    SceneObject* game = SceneObject::Create("Game");
    auto* controller = game->AddComponent<game::PlayerController>();
    for (auto* slot : {&controller->Green, &controller->Red, &controller->Terrain})
        *slot = SceneObject::Create("Part", game->transform());
    SceneObject* camera = SceneObject::Create("Camera", game->transform());
    controller->MainCamera = camera->AddComponent<engine::Camera>();
    Tick();
    WorldManager* grid = MakeGrid(144, 256);
    // The last unit of each side, as the battle window's death counts would see them.
    GamePawn* rammerPawn =
        FighterData::CreatePawn(PawnKind::Spirit1, grid->GetCenterPosition(60, 100));
    GamePawn* enemy =
        FighterData::CreatePawn(PawnKind::Berserker2, grid->GetCenterPosition(60, 102));
    ASSERT_TRUE(rammerPawn && enemy);
    for (GamePawn* pawn : {rammerPawn, enemy}) {
        pawn->StartGame();
        grid->AddActor(pawn, true);
    }
    enemy->CurrHP.Value(1);
    rammerPawn->OnDeath = [controller](PawnKind, std::uint8_t) {
        controller->StartTask(controller->OnResult(0, false));
    };
    enemy->OnDeath = [controller](PawnKind, std::uint8_t) {
        controller->StartTask(controller->OnResult(50, true));
    };
    controller->OnStart();
    PawnManager::Instance()->UpdateActors();
    EXPECT_EQ(rammerPawn->CurrState, PawnState::Death);
    EXPECT_EQ(enemy->CurrState, PawnState::Death);
    EXPECT_EQ(controller->result(), std::optional<bool>(true)) << "the blast's kill came first";
    Tick(20);
    EXPECT_EQ(window->results, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("Battle over: the player won"));
    EXPECT_FALSE(log.Contains("Battle over: the enemy won"));
    EXPECT_TRUE(log.Contains("A second battle result (lost) is ignored"));
}

}  // namespace
}  // namespace battle_test
