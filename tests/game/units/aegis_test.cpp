/*
 * Checks how an Aegis spreads a volley over several enemies and when it fires again. Units are
 * made by kind, started and entered on the grid; a test then either runs Frame, which lets the
 * unit find its own target, or calls AttackTarget to fire at a chosen one. The shots land in the
 * effect manager's shared list, from which NewShots reads the targets in firing order. The muzzles
 * go round the gathered enemies in turn, beginning with the target.
 */
#include "game/units/aegis.h"

#include <map>

#include "game/effects/effect_manager.h"
#include "game/weapons/game_projectile.h"
#include "support/battle_fixture.h"

namespace battle_test {
namespace {

using game::Aegis;
using game::GameProjectile;

class AegisTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
        effects = game::EffectManager::Instance();
    }
    GamePawn* Unit(PawnKind kind, int x, int y) {
        GamePawn* pawn = FighterData::CreatePawn(kind, {float(x), 0, float(y)});
        pawn->StartGame();
        grid->AddActor(pawn, true);
        return pawn;
    }
    void Frame(Aegis* unit) {
        // Effects move before the unit acts, so a shot fired in this frame has not yet moved when
        // the test looks at it.
        Tick();
        effects->UpdateEffects();
        unit->MyUpdate();
    }
    // Shots handed out since the last call, by target, in hand-out order.
    std::vector<const GamePawn*> NewShots() {
        std::vector<const GamePawn*> targets;
        // Reading from the last index works as long as effects are added at the end and none
        // before it is removed between two calls.
        for (std::size_t i = seen; i < effects->activeEffects.size(); ++i) {
            if (auto* shot = dynamic_cast<GameProjectile*>(effects->activeEffects[i].get()))
                targets.push_back(shot->target.get());
        }
        seen = effects->activeEffects.size();
        return targets;
    }
    WorldManager* grid = nullptr;
    game::EffectManager* effects = nullptr;
    std::size_t seen = 0;
};

TEST_F(AegisTest, MuzzlesAreDealtOutOverTheEnemiesAroundTheTarget) {
    Aegis* aegis = dynamic_cast<Aegis*>(Unit(PawnKind::Aegis1, 50, 50));
    ASSERT_TRUE(aegis);
    ASSERT_EQ(aegis->Muzzles.size(), 3u);
    GamePawn* target = Unit(PawnKind::Berserker2, 60, 50);  // exactly at the attack distance
    GamePawn* a = Unit(PawnKind::Berserker2, 61, 50);
    Frame(aegis);
    EXPECT_EQ(aegis->CurrState, PawnState::Action);
    EXPECT_EQ(aegis->CurrTarget.get(), target);
    EXPECT_EQ(aegis->TileX, 50) << "no step at exactly the attack distance";
    // Three muzzles over two enemies wrap round to the target for the third shot.
    EXPECT_EQ(NewShots(), (std::vector<const GamePawn*>{target, a, target}));

    // Two muzzles, three enemies: the third draws nothing.
    GamePawn* b = Unit(PawnKind::Berserker2, 62, 50);
    (void)b;
    aegis->Muzzles.pop_back();
    aegis->AttackTarget(target);
    EXPECT_EQ(NewShots(), (std::vector<const GamePawn*>{target, a}));
}

TEST_F(AegisTest, TheVolleyGathersFiveTilesAroundTheTargetAndNoFarther) {
    Aegis* aegis = dynamic_cast<Aegis*>(Unit(PawnKind::Aegis1, 50, 50));
    GamePawn* target = Unit(PawnKind::Berserker2, 58, 50);
    // Five columns and three rows off the target still counts as five tiles: the larger difference
    // decides, not the straight-line length of about 5.8.
    GamePawn* five = Unit(PawnKind::Berserker2, 63, 53);
    Unit(PawnKind::Berserker2, 64, 50);  // six tiles from the target, in the Aegis's reach
    Unit(PawnKind::Berserker1, 59, 50);  // its own side
    aegis->AttackTarget(target);
    EXPECT_EQ(NewShots(), (std::vector<const GamePawn*>{target, five, target}));
}

TEST_F(AegisTest, AFootprintDrawsOneMuzzlePerListedTile) {
    Aegis* aegis = dynamic_cast<Aegis*>(Unit(PawnKind::Aegis1, 50, 50));
    GamePawn* big = Unit(PawnKind::Titan2, 58, 50);  // 2 x 2
    aegis->AttackTarget(big);
    EXPECT_EQ(NewShots(), (std::vector<const GamePawn*>{big, big, big}));
}

TEST_F(AegisTest, TheRhythmFollowsTheTargetsStateAndRange) {
    Aegis* aegis = dynamic_cast<Aegis*>(Unit(PawnKind::Aegis2, 50, 50));
    GamePawn* target = Unit(PawnKind::Berserker1, 55, 50);  // the enemy's Aegis hunts players
    // Enough hit points to live through the volleys; the later hit of 1e12 is larger still and
    // kills it.
    target->CurrHP.Value(1e9f);
    aegis->AttackSpeed = 0;
    Frame(aegis);
    ASSERT_EQ(aegis->CurrTarget.get(), target);
    // Drops the first volley from the count, so the next call sees one frame's shots.
    NewShots();
    Frame(aegis);
    EXPECT_EQ(NewShots().size(), 3u) << "AttackSpeed 0: a volley every frame";
    target->Hit(1e12f);
    Frame(aegis);
    EXPECT_EQ(aegis->CurrState, PawnState::Idle);
    EXPECT_TRUE(NewShots().empty());

    Aegis* slow = dynamic_cast<Aegis*>(Unit(PawnKind::Aegis1, 50, 100));
    GamePawn* runner = Unit(PawnKind::Berserker2, 55, 100);
    Frame(slow);
    runner->transform()->SetPosition({80, 0, 100});
    grid->AddActor(runner, true);
    for (int frame = 0; frame < 30; ++frame)
        Frame(slow);
    EXPECT_NE(slow->CurrState, PawnState::Action) << "out of range at the timer: Idle";
}

}  // namespace
}  // namespace battle_test
