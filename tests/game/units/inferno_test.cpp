/*
 * Checks an Inferno, which attacks by holding beams on one target: the first when the attack
 * starts, a second after one more second. Make builds a unit with a muzzle and fixed numbers, and
 * Frame or HoldFor runs it, mostly in steps of 0.04 s. The lasers list holds the beams in use, and
 * the tests compare it with the beams' own objects to see that none stays on after the attack
 * ends. The ways out covered are death on either side, a target out of reach or handed out again,
 * and removal of the unit itself.
 */
#include "game/units/inferno.h"

#include "support/math_expect.h"
#include "support/units_fixture.h"

namespace units_test {
namespace {

using engine::testing::ExpectNear;
using game::GameLaser;
using game::Inferno;

class InfernoTest : public UnitsTest {
protected:
    Inferno* Make(int x, int y, ActorSide side = ActorSide::Player) {
        Inferno* unit = Unit<Inferno>(x, y, side);
        unit->Muzzle = SceneObject::Create("Muzzle", unit->transform())->transform();
        unit->Muzzle->SetLocalPosition({0, 0.5f, 0.6f});
        unit->Laser1EffectName = "Laser1";
        unit->Laser2EffectName = "Laser2";
        unit->AttackDistance = 10;
        unit->AttackPower = 10;
        unit->MoveSpeed = 2;
        unit->Init();
        return unit;
    }
    // Frames of 0.04 s until the unit holds its beams, at most `limit`.
    void HoldFor(Inferno* unit, int frames) {
        // Runs the full count whatever state the unit is in. Thirty frames are 1.2 s, past the one
        // second the second beam waits, so the tests use 30 to have both beams lit.
        for (int i = 0; i < frames; ++i)
            Frame(0.04f, unit);
    }
};

TEST_F(InfernoTest, HoldsOneBeamThenASecondAfterASecondAndNeverAThird) {
    Inferno* unit = Make(10, 10);
    // A million hit points keep the target alive for the whole hold.
    GamePawn* enemy = Unit(10, 20, ActorSide::Enemy, 1000000);  // exactly AttackDistance away
    Frame(0.04f, unit);
    ASSERT_EQ(unit->CurrState, PawnState::Action);
    ASSERT_EQ(unit->lasers.size(), 1u);
    EXPECT_EQ(unit->lasers[0]->Target.get(), enemy);
    EXPECT_EQ(unit->lasers[0]->Owner.get(), unit);
    EXPECT_FALSE(unit->secondLaserFired);
    int framesToSecond = 0;
    while (unit->lasers.size() == 1 && framesToSecond < 100) {
        Frame(0.04f, unit);
        ++framesToSecond;
    }
    // The countdown of 1 s runs out in the 25th or 26th frame of 0.04 s (float sums).
    EXPECT_GE(framesToSecond, 25);
    EXPECT_LE(framesToSecond, 26);
    ASSERT_EQ(unit->lasers.size(), 2u);
    EXPECT_EQ(unit->lasers[1]->Target.get(), enemy);
    EXPECT_TRUE(unit->secondLaserFired);
    // Four more seconds, enough for several further countdowns of one second if the unit restarted
    // them.
    HoldFor(unit, 100);
    EXPECT_EQ(unit->lasers.size(), 2u);
    EXPECT_LT(enemy->CurrHP.Value(), 1000000.0f);
}

TEST_F(InfernoTest, OneTileFartherItStepsTowardTheEnemyInstead) {
    Inferno* unit = Make(10, 10);
    Unit(10, 21, ActorSide::Enemy);
    Frame(0.04f, unit);
    EXPECT_EQ(unit->CurrState, PawnState::Run);
    EXPECT_TRUE(unit->lasers.empty());
    EXPECT_EQ(unit->TileY, 11);
}

TEST_F(InfernoTest, ADeadOrOutOfReachTargetEndsTheAttackWithEveryBeamOff) {
    for (bool dies : {true, false}) {
        Inferno* unit = Make(10, 10);
        GamePawn* enemy = Unit(10, 15, ActorSide::Enemy, 1000000);
        HoldFor(unit, 30);
        ASSERT_EQ(unit->lasers.size(), 2u);
        // Kept aside because the unit empties its own list when the attack ends.
        std::vector<GameLaser*> beams = {unit->lasers[0].get(), unit->lasers[1].get()};
        // The frame that ends the attack must not spend time from the decision timer, so the value
        // is compared afterwards.
        const float think = unit->thinkTimer;
        if (dies) {
            enemy->CurrHP.Value(1);
            enemy->Hit(1000);
        } else {
            // Taken off the grid before the move and entered again after it, now 11 tiles away
            // against a reach of 10.
            grid->RemoveActor(enemy);
            enemy->transform()->SetPosition(grid->GetCenterPosition(10, 21));
            grid->AddActor(enemy, true);
        }
        Frame(0.04f, unit);
        EXPECT_EQ(unit->CurrState, PawnState::Idle) << dies;
        EXPECT_TRUE(unit->lasers.empty());
        EXPECT_FLOAT_EQ(unit->thinkTimer, think);
        for (GameLaser* beam : beams)
            EXPECT_FALSE(beam->gameObject()->activeSelf());
        // Ending both units clears the tiles for the next round, which uses the same ones.
        unit->EndGame();
        enemy->EndGame();
    }
}

TEST_F(InfernoTest, ATargetWhoseSquadWasRemovedEndsTheAttackLikeADeath) {
    // At once handed out again to a new squad, in reach, or back in its pool, hit points left.
    for (const bool handedOutAgain : {true, false}) {
        // The two rounds use rows 40 apart, since the attacking unit of the first is not ended.
        Inferno* unit = Make(10, handedOutAgain ? 50 : 10);
        GamePawn* enemy = Unit(10, unit->TileY + 5, ActorSide::Enemy, 1000000);
        HoldFor(unit, 30);
        ASSERT_EQ(unit->lasers.size(), 2u);
        std::vector<GameLaser*> beams = {unit->lasers[0].get(), unit->lasers[1].get()};
        if (handedOutAgain) {
            ASSERT_EQ(HandOutAgain(enemy, enemy->transform()->position()), enemy);
        } else {
            // Hit points are left, so a test for zero hit points alone would not notice that this
            // target is gone.
            enemy->EndGame();
        }
        Frame(0.04f, unit);
        EXPECT_EQ(unit->CurrState, PawnState::Idle) << handedOutAgain;
        EXPECT_TRUE(unit->lasers.empty());
        for (GameLaser* beam : beams)
            EXPECT_FALSE(beam->gameObject()->activeSelf());
    }
}

TEST_F(InfernoTest, AnAttackEndedBeforeTheSecondBeamStartsAFreshCountdownNextTime) {
    Inferno* unit = Make(10, 10);
    GamePawn* enemy = Unit(10, 15, ActorSide::Enemy, 1000000);
    // About 0.4 s of the one-second countdown is used up before the target leaves; the next attack
    // must start from 1.0 again, not from the rest.
    HoldFor(unit, 10);
    grid->RemoveActor(enemy);
    enemy->transform()->SetPosition(grid->GetCenterPosition(10, 40));
    grid->AddActor(enemy, true);
    Frame(0.04f, unit);
    ASSERT_EQ(unit->CurrState, PawnState::Idle);
    EXPECT_FALSE(unit->secondLaserFired);
    grid->RemoveActor(enemy);
    enemy->transform()->SetPosition(grid->GetCenterPosition(10, 15));
    grid->AddActor(enemy, true);
    // The wait for the next decision can take a few frames; stopping in the frame the attack
    // begins lets the full countdown be read.
    for (int i = 0; i < 10 && unit->CurrState != PawnState::Action; ++i)
        Frame(0.04f, unit);
    ASSERT_EQ(unit->CurrState, PawnState::Action);
    EXPECT_FLOAT_EQ(unit->secondLaserTimer, 1.0f);
}

TEST_F(InfernoTest, PlayersSeekEnemiesWhileEnemiesAndNeutralsSeekPlayers) {
    // The relation is not mutual: a neutral unit attacks a player, but a player leaves a neutral
    // one alone.
    const struct {
        ActorSide own, other;
        bool attacks;
    } cases[] = {
        {ActorSide::Player, ActorSide::Enemy, true},
        {ActorSide::Player, ActorSide::Player, false},
        {ActorSide::Player, ActorSide::Neutrality, false},
        {ActorSide::Enemy, ActorSide::Player, true},
        {ActorSide::Enemy, ActorSide::Enemy, false},
        {ActorSide::Neutrality, ActorSide::Player, true},
        {ActorSide::Neutrality, ActorSide::Neutrality, false},
    };
    for (const auto& c : cases) {
        Inferno* unit = Make(30, 30, c.own);
        GamePawn* other = Unit(32, 30, c.other);
        Frame(0.04f, unit);
        EXPECT_EQ(unit->CurrState == PawnState::Action, c.attacks)
            << static_cast<int>(c.own) << " " << static_cast<int>(c.other);
        unit->EndGame();
        other->EndGame();
    }
}

TEST_F(InfernoTest, DeathSwitchesBothBeamsOffInOrderAndOnlyOnce) {
    Inferno* unit = Make(10, 10);
    Unit(10, 15, ActorSide::Enemy, 1000000);
    HoldFor(unit, 30);
    ASSERT_EQ(unit->lasers.size(), 2u);
    GameLaser* first = unit->lasers[0].get();
    GameLaser* second = unit->lasers[1].get();
    int deaths = 0;
    unit->OnDeath = [&](PawnKind, std::uint8_t) { ++deaths; };
    unit->Hit(1e9f);
    EXPECT_EQ(unit->CurrState, PawnState::Death);
    EXPECT_TRUE(unit->lasers.empty());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());
    // Both went back to their own idle pools, the first one first.
    auto* effects = game::EffectManager::Instance();
    // The back of a pool is the object returned to it last, here the beam just switched off.
    EXPECT_EQ(effects->effectPools["Laser1"].back().get(), first->gameObject());
    EXPECT_EQ(effects->effectPools["Laser2"].back().get(), second->gameObject());
    // Neither a second Death nor a further hit may report the death again.
    unit->Death();
    unit->Hit(10);
    EXPECT_EQ(deaths, 1);
}

TEST_F(InfernoTest, ABeamThatCannotBeMadeIsNeverListed) {
    // No first beam: no attack, and the unit tries again at its next decision.
    for (const char* name : {"NoSuchBeam", "HitSpark"}) {
        Inferno* unit = Make(10, 10);
        // One name has no effect behind it, the other gives an effect that is not a laser; both
        // must leave the list empty.
        unit->Laser1EffectName = name;
        GamePawn* enemy = Unit(10, 15, ActorSide::Enemy);
        Frame(0.04f, unit);
        EXPECT_EQ(unit->CurrState, PawnState::Idle) << name;
        EXPECT_TRUE(unit->lasers.empty());
        // 0.4 s is room for further decisions, so repeated tries are covered too.
        HoldFor(unit, 10);
        EXPECT_TRUE(unit->lasers.empty());
        unit->EndGame();
        enemy->EndGame();
    }
    // A spark is not a beam: handed straight back to its pool rather than left running.
    for (const auto& effect : game::EffectManager::Instance()->activeEffects) {
        if (effect && effect->Key == "HitSpark") EXPECT_FALSE(effect->gameObject()->activeSelf());
    }
    // No second beam: the attack goes on with the first, and no beam is tried again.
    Inferno* unit = Make(10, 10);
    unit->Laser2EffectName = "NoSuchBeam";
    Unit(10, 15, ActorSide::Enemy, 1000000);
    HoldFor(unit, 60);
    EXPECT_EQ(unit->CurrState, PawnState::Action);
    EXPECT_EQ(unit->lasers.size(), 1u);
    // Set even though no beam came, which is what stops further tries.
    EXPECT_TRUE(unit->secondLaserFired);
}

TEST_F(InfernoTest, ARemovedSquadsUnitSwitchesItsBeamsOffSoNoneBurnsOn) {
    Inferno* unit = Make(10, 10);
    GamePawn* enemy = Unit(10, 15, ActorSide::Enemy, 1000000);
    HoldFor(unit, 30);
    GameLaser* first = unit->lasers[0].get();
    unit->EndGame();
    EXPECT_TRUE(unit->lasers.empty());
    EXPECT_FALSE(first->gameObject()->activeSelf());
    const float hp = enemy->CurrHP.Value();
    // No unit is passed, so a beam still burning is what could hurt the enemy here.
    for (int i = 0; i < 10; ++i)
        Frame(0.04f);
    EXPECT_FLOAT_EQ(enemy->CurrHP.Value(), hp);
}

TEST_F(InfernoTest, AZeroStepArrivesAtOnceAndALongFrameMakesOneDecision) {
    Inferno* unit = Make(10, 10);
    Unit(10, 30, ActorSide::Enemy);
    Frame(0.04f, unit);
    ASSERT_EQ(unit->CurrState, PawnState::Run);
    unit->MoveSpeed = 0;
    Frame(0.04f, unit);  // arrives and decides again in the same frame
    ExpectNear(unit->transform()->position(), grid->GetCenterPosition(10, 11));
    EXPECT_EQ(unit->TileY, 12);

    Inferno* idle = Make(60, 138);  // on the centre row with nobody in sight
    idle->thinkTimer = 0.05f;
    Frame(0.5f, idle);
    // 0.05 - 0.5 + 0.2 = -0.25: one interval of 0.2 s is added back per decision and the rest is
    // carried, so the next frame, short as it is, decides again.
    EXPECT_FLOAT_EQ(idle->thinkTimer, -0.25f);
    EXPECT_EQ(idle->SearchRange, 25);
    Frame(0.04f, idle);
    EXPECT_EQ(idle->SearchRange, 35);
}

}  // namespace
}  // namespace units_test
