/*
 * Checks the decision cycle of a Fighter: search for a target, walk a tile toward it, aim if the
 * unit has an aim time, fire and wait for the next volley. Tests place units on a grid and drive
 * one of them with Frame, which advances time and the effects before calling MyUpdate. Shots and
 * aim effects live in the shared effect manager, so the tests count them there. The later cases
 * cover what happens when a target or an aim effect dies, leaves or is handed out again while a
 * Fighter still refers to it.
 */
#include "game/units/fighter.h"

#include <array>
#include <bit>
#include <cstdint>

#include "game/effects/effect_manager.h"
#include "game/weapons/game_projectile.h"
#include "support/battle_fixture.h"
#include "support/math_expect.h"

namespace battle_test {
namespace {

using game::Fighter;
using game::GameProjectile;

class FighterTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
        effects = game::EffectManager::Instance();
    }
    // A started unit of the kind on the tile (x, y).
    GamePawn* Unit(PawnKind kind, int x, int y) {
        GamePawn* pawn = FighterData::CreatePawn(kind, {float(x), 0, float(y)});
        pawn->SetLevel(0);
        pawn->StartGame();
        grid->AddActor(pawn, true);
        return pawn;
    }
    // Null when the kind does not produce a Fighter.
    Fighter* Gun(PawnKind kind, int x, int y) { return dynamic_cast<Fighter*>(Unit(kind, x, y)); }
    // One frame as the controller runs it, ticking only this unit.
    void Frame(Fighter* unit, float seconds = 0.04f) {
        // The step is set before Tick so that this frame already uses it. Effects move before the
        // unit acts, so a shot fired in this frame is still unmoved when ShotsAt counts it.
        engine().SetFrameStep(seconds);
        Tick();
        effects->UpdateEffects();
        unit->MyUpdate();
    }
    // Live shots fired at the pawn.
    int ShotsAt(const GamePawn* target) const {
        int count = 0;
        for (const auto& effect : effects->activeEffects) {
            auto* shot = dynamic_cast<GameProjectile*>(effect.get());
            // Ended effects can still be in the list with their object switched off, so they must
            // be skipped.
            if (shot && shot->gameObject()->activeSelf() && shot->target == target) ++count;
        }
        return count;
    }
    int LiveAims() const {
        int count = 0;
        for (const auto& effect : effects->activeEffects)
            count += effect && effect->Key == "Aim" && effect->gameObject()->activeSelf();
        return count;
    }
    WorldManager* grid = nullptr;
    game::EffectManager* effects = nullptr;
};

TEST_F(FighterTest, AnEnemyAtExactlyTheAttackDistanceIsShotWithoutAStep) {
    Fighter* gun = Gun(PawnKind::Berserker1, 50, 50);
    ASSERT_TRUE(gun);
    ASSERT_EQ(gun->AttackDistance, 10);
    GamePawn* enemy = Unit(PawnKind::Marauder2, 60, 50);
    Frame(gun);
    EXPECT_EQ(gun->CurrState, PawnState::Action);
    EXPECT_EQ(gun->CurrTarget.get(), enemy);
    EXPECT_EQ(ShotsAt(enemy), 1);
    EXPECT_EQ(gun->TileX, 50);
    EXPECT_EQ(gun->sAnimator->rotIndex, 4) << "turned toward +X";
    EXPECT_FLOAT_EQ(gun->attackTimer, 0.5f);

    // Eleven tiles, one past the reach of ten: the unit claims the next tile toward the enemy at
    // once and keeps no target while it walks.
    Fighter* far = Gun(PawnKind::Berserker1, 50, 80);
    GamePawn* beyond = Unit(PawnKind::Marauder2, 61, 80);
    Frame(far);
    EXPECT_EQ(far->CurrState, PawnState::Run);
    EXPECT_EQ(far->TileX, 51);
    EXPECT_EQ(far->CurrTarget.get(), nullptr) << "walked toward, not targeted";
    EXPECT_EQ(ShotsAt(beyond), 0);
}

TEST_F(FighterTest, PlayerUnitsLookForEnemiesAndEveryOtherSideForPlayers) {
    const struct {
        PawnKind kind;
        ActorSide side;
        PawnKind prey;
    } cases[] = {
        {PawnKind::Berserker1, ActorSide::Player, PawnKind::Marauder2},
        {PawnKind::Berserker2, ActorSide::Enemy, PawnKind::Marauder1},
        {PawnKind::Berserker2, ActorSide::Neutrality, PawnKind::Marauder1},
    };
    int row = 20;
    for (const auto& c : cases) {
        Fighter* gun = Gun(c.kind, 50, row);
        gun->ActorType = c.side;
        // Nearer than the prey, at two tiles against five, so a search that ignored sides would
        // choose it.
        Unit(c.kind == PawnKind::Berserker1 ? PawnKind::Berserker1 : PawnKind::Berserker2, 52,
             row);  // its own side: ignored
        GamePawn* prey = Unit(c.prey, 55, row);
        Frame(gun);
        EXPECT_EQ(gun->CurrTarget.get(), prey) << engine::ToText(c.side);
        row += 20;
    }
}

TEST_F(FighterTest, WithNoEnemyOnTheCentreRowTheSearchWidensByTenEachDecision) {
    Fighter* gun = Gun(PawnKind::Berserker1, 50, 138);
    for (int decision = 1; decision <= 3; ++decision) {
        // A frame of 0.2 s is long enough for one decision; three of them take the range from 15
        // to 25, 35 and 45.
        Frame(gun, 0.2f);
        EXPECT_EQ(gun->SearchRange, 15 + 10 * decision);
        EXPECT_EQ(gun->CurrState, PawnState::Idle);
    }
    gun->StartGame();
    EXPECT_EQ(gun->SearchRange, 15);
}

TEST_F(FighterTest, LongFramesStillGiveOneDecisionAFrame) {
    Fighter* gun = Gun(PawnKind::Berserker1, 50, 138);
    for (int frame = 1; frame <= 4; ++frame) {
        // Half a second is more than twice the 0.2 s that brings a decision in the test above, yet
        // the range grows by a single step of ten.
        Frame(gun, 0.5f);
        EXPECT_EQ(gun->SearchRange, 15 + 10 * frame);
    }
    EXPECT_LT(gun->thinkTimer, 0.0f) << "the overshoot carries";
}

TEST_F(FighterTest, WithoutEnemiesAUnitWalksItsColumnToTheCentreRow) {
    Fighter* gun = Gun(PawnKind::Berserker1, 50, 130);
    Frame(gun);
    EXPECT_EQ(gun->CurrState, PawnState::Run);
    EXPECT_EQ(gun->TileY, 131);
    engine::testing::ExpectNear(gun->movePosition, {50, 0, 131});
}

TEST_F(FighterTest, ArrivalPutsTheUnitExactlyOnTheTileCentreAndDecidesAtOnce) {
    Fighter* gun = Gun(PawnKind::Berserker1, 50, 130);
    gun->MoveSpeed = 7;  // 0.28 a frame: the fourth step would pass the centre
    Frame(gun);
    // The first frame chose the tile; these three walk 3 x 0.28 = 0.84 of the way. The next would
    // reach 131.12, so it is cut to 131.
    for (int frame = 0; frame < 3; ++frame)
        Frame(gun);
    EXPECT_EQ(gun->transform()->position().z, 130.84f);
    Frame(gun);
    // Arrived exactly, and the same frame chose the next step.
    EXPECT_EQ(gun->TileY, 132);
    engine::testing::ExpectNear(gun->transform()->position(), {50, 0, 131});

    Fighter* still = Gun(PawnKind::Berserker1, 60, 130);
    still->MoveSpeed = 0;  // a zero step counts as arrival
    Frame(still);
    Frame(still);
    EXPECT_EQ(still->transform()->position(), (Vector3{60, 0, 131}));
    EXPECT_EQ(still->TileY, 132);
}

TEST_F(FighterTest, AWalkStepGoesWhereThePlainStepGoesForRootsAndUnitsUnderAParent) {
    // Rotated and unevenly scaled, so that converting between world and local positions is not
    // trivial and a shortcut in the walk would show.
    SceneObject* holder = SceneObject::Create("Holder");
    holder->transform()->SetPosition({3.25f, 0.5f, -7.0f});
    holder->transform()->SetRotation(engine::Quaternion::Euler(0, 33, 0));
    holder->transform()->SetLocalScale({1.5f, 1.0f, 0.75f});
    // The rows go from plain steps to the edges of float arithmetic. 0.04 left against a step of
    // 0.12 is an arrival; 130.0000153 is the next float after 130; 1e30 times 1e10 overflows to
    // infinity; 3e-39 is below the smallest normal float. For the extreme rows the test asks for
    // the same result as the plain sum below, not for a sensible place.
    const struct {
        Vector3 from, to;
        float speed, dt;
    } cases[] = {
        {{50, 0, 130}, {50, 0, 131}, 3, 0.04f},
        {{50, 0, 130.96f}, {50, 0, 131}, 3, 0.04f},
        {{50, 0, 130}, {51, 0, 131}, 7, 0.04f},
        {{10.1f, 0.3f, 20}, {11, 0, 19}, 2.5f, 0.1f},
        {{50, 0, 131}, {50, 0, 131}, 3, 0.04f},
        {{50, 0, 130}, {50, 0, 131}, 0, 0.04f},
        {{50, 0, 130}, {50, 0, 130.0000153f}, 3, 0.04f},
        {{-4, 0, 9}, {-5, 0, 8}, 1e30f, 1e10f},
        {{1, 0, 1}, {1, 0, 1.000001f}, 3, 0.04f},
        {{0, 0, 0}, {1e-5f, 0, 0}, 1e-4f, 0.04f},
        {{0, 0, 0}, {1.0001e-5f, 0, 0}, 1e-4f, 0.04f},
        {{0, 0, 0}, {3e-39f, 0, -2e-39f}, 3, 0.04f},
    };
    for (const auto& c : cases) {
        for (const auto& [parent, initialised] :
             {std::pair{static_cast<engine::Transform*>(nullptr), true},
              std::pair{holder->transform(), true},
              std::pair{static_cast<engine::Transform*>(nullptr), false}}) {
            // A unit not yet initialised walks its own transform all the same.
            GamePawn* unit =
                initialised ? Bare({}) : SceneObject::Create("Raw")->AddComponent<GamePawn>();
            unit->transform()->SetParent(parent, false);
            unit->transform()->SetPosition(c.from);
            unit->MoveSpeed = c.speed;
            SceneObject* plain = SceneObject::Create("Plain", parent);
            plain->transform()->SetPosition(c.from);
            // Read back rather than taken from the table: under a parent the position goes through
            // local space and can come back slightly rounded.
            const Vector3 from = plain->transform()->position();
            const Vector3 remaining = c.to - from;
            // Speed and time are multiplied first; another grouping could round differently and
            // break the bitwise comparison.
            const Vector3 step = remaining.normalized() * (c.speed * c.dt);
            // A step at least as long as the way left arrives, and so does a step of zero length,
            // which would otherwise leave the unit walking without end.
            const bool arrives =
                step.sqrMagnitude() >= remaining.sqrMagnitude() || step.sqrMagnitude() == 0.0f;
            plain->transform()->SetPosition(arrives ? c.to : from + step);

            EXPECT_EQ(game::unit_steps::Walk(*unit, c.to, c.dt), arrives)
                << c.from.z << " " << c.to.z;
            using Bits = std::array<std::uint32_t, 3>;
            // Compared as bits because float equality takes 0 and -0 as equal and NaN as unequal
            // to itself.
            EXPECT_EQ(std::bit_cast<Bits>(unit->transform()->localPosition()),
                      std::bit_cast<Bits>(plain->transform()->localPosition()))
                << c.from.z << " " << c.to.z << (parent ? " under a parent" : " at the root")
                << (initialised ? "" : ", not initialised");
            engine::DestroyImmediate(plain);
            engine::DestroyImmediate(unit->gameObject());
        }
    }
}

TEST_F(FighterTest, AttackSpeedZeroFiresAVolleyEveryFrame) {
    Fighter* gun = Gun(PawnKind::Golem1, 50, 50);  // two muzzles
    gun->AttackSpeed = 0;
    GamePawn* enemy = Unit(PawnKind::Titan2, 55, 50);
    // Keeps the target alive under a volley every frame.
    enemy->CurrHP.Value(1e9f);
    Frame(gun);
    EXPECT_EQ(gun->attackTimer, 0.0f);
    const int first = ShotsAt(enemy);
    EXPECT_EQ(first, 2);
    Frame(gun);
    Frame(gun);
    // Three volleys make six shots, but live ones are counted and some may have ended by now.
    EXPECT_GE(ShotsAt(enemy), 4) << "a volley of two each frame";
}

TEST_F(FighterTest, AnAimPrecedesEveryVolleyAndItsEffectsRunOut) {
    Fighter* sniper = Gun(PawnKind::Ghost1, 50, 50);
    ASSERT_EQ(sniper->AimTime, 0.5f);
    GamePawn* enemy = Unit(PawnKind::Titan2, 58, 50);
    enemy->CurrHP.Value(1e9f);
    Frame(sniper);
    EXPECT_EQ(sniper->CurrState, PawnState::Aim);
    EXPECT_EQ(LiveAims(), 1);
    EXPECT_EQ(ShotsAt(enemy), 0);
    // 0.5 s at 0.04 s a frame is 12.5 frames, so the aim is over within thirteen.
    for (int frame = 0; frame < 13 && sniper->CurrState == PawnState::Aim; ++frame)
        Frame(sniper);
    EXPECT_EQ(sniper->CurrState, PawnState::Action);
    EXPECT_EQ(ShotsAt(enemy), 1);
    EXPECT_EQ(LiveAims(), 1) << "a completed aim is left to end by itself";
    // The muzzle lets go of the effect once the shot is fired, so a later abort has nothing to
    // end.
    EXPECT_FALSE(sniper->Muzzles[0].AimEffect);

    Fighter* quick = Gun(PawnKind::Berserker1, 50, 80);
    Unit(PawnKind::Marauder2, 52, 80);
    Frame(quick);
    EXPECT_EQ(quick->CurrState, PawnState::Action) << "AimTime 0 never aims";
}

TEST_F(FighterTest, ATargetLeavingDuringTheAimEndsItsEffects) {
    Fighter* sniper = Gun(PawnKind::Ghost1, 50, 50);
    GamePawn* enemy = Unit(PawnKind::Titan2, 58, 50);
    Frame(sniper);
    ASSERT_EQ(LiveAims(), 1);
    enemy->transform()->SetPosition({90, 0, 50});
    // Entering the enemy again gives the grid its new tile, 40 columns from the sniper and far out
    // of reach.
    grid->AddActor(enemy, true);
    Frame(sniper);
    EXPECT_EQ(sniper->CurrState, PawnState::Idle);
    EXPECT_EQ(LiveAims(), 0);
}

TEST_F(FighterTest, AUnitNeverEndsAnAimEffectThatWentToAnotherUnit) {
    Fighter* sniper = Gun(PawnKind::Ghost1, 50, 50);
    GamePawn* enemy = Unit(PawnKind::Titan2, 58, 50);
    Frame(sniper);
    game::GameEffect* mine = sniper->Muzzles[0].AimEffect.get();
    ASSERT_TRUE(mine);
    // The effect goes back to the pool and is handed to someone else.
    mine->DeleteEffect();
    engine::SceneObject* theirs = effects->ActiveEffect("Aim", enemy, enemy->transform(), {},
                                                        game::EffectManager::EffectAttach::Follow);
    // Without the pool returning the very same object, the test would prove nothing about a stale
    // reference.
    ASSERT_EQ(theirs, mine->gameObject());
    // The target leaves: the sniper drops its aim, but the effect is no longer its own.
    enemy->transform()->SetPosition({90, 0, 50});
    grid->AddActor(enemy, true);
    Frame(sniper);
    EXPECT_EQ(sniper->CurrState, PawnState::Idle);
    EXPECT_TRUE(theirs->activeSelf());

    // Handed out again, a unit starts with no effect of its last life.
    sniper->Muzzles[0].AimEffect = mine;
    sniper->Init();
    EXPECT_FALSE(sniper->Muzzles[0].AimEffect);
}

TEST_F(FighterTest, ItsOwnDeathEndsTheAimEffectsOfItsMuzzles) {
    Fighter* sniper = Gun(PawnKind::Ghost1, 50, 50);
    Unit(PawnKind::Titan2, 58, 50);
    Frame(sniper);
    ASSERT_EQ(LiveAims(), 1);
    sniper->Hit(1e9f);
    EXPECT_EQ(LiveAims(), 0);
    EXPECT_FALSE(sniper->Muzzles[0].AimEffect);
}

TEST_F(FighterTest, ATargetDyingDuringTheWaitIsDroppedWhenTheTimerRunsOut) {
    Fighter* gun = Gun(PawnKind::Marauder1, 50, 50);  // one volley a second
    GamePawn* enemy = Unit(PawnKind::Marauder2, 55, 50);
    Frame(gun);
    ASSERT_EQ(gun->CurrState, PawnState::Action);
    enemy->Hit(1e9f);
    Frame(gun);
    EXPECT_EQ(gun->CurrState, PawnState::Action);
    // One volley a second is 25 frames of 0.04 s; with the frame above that makes 26, enough for
    // the timer to run out despite float sums.
    for (int frame = 0; frame < 25; ++frame)
        Frame(gun);
    EXPECT_EQ(gun->CurrState, PawnState::Idle);
}

TEST_F(FighterTest, ATargetHandedOutAgainToANewSquadIsDroppedWhenTheTimerRunsOut) {
    Fighter* gun = Gun(PawnKind::Marauder1, 50, 50);  // one volley a second
    GamePawn* enemy = Unit(PawnKind::Marauder2, 55, 50);
    Frame(gun);
    ASSERT_EQ(gun->CurrState, PawnState::Action);
    GamePawn* fresh = HandOutAgain(enemy, {57, 0, 50});  // in reach
    // The pool gives back the same object, so comparing pointers cannot tell the new unit from the
    // old target.
    ASSERT_EQ(fresh, enemy);
    // Stops at the frame that leaves Action, before a new decision could rightly choose the fresh
    // unit and fire at it.
    for (int frame = 0; frame < 30 && gun->CurrState == PawnState::Action; ++frame)
        Frame(gun);
    EXPECT_EQ(gun->CurrState, PawnState::Idle);
    EXPECT_EQ(ShotsAt(fresh), 0) << "no volley at the new unit as if it were the old target";
}

TEST_F(FighterTest, ATargetDyingDuringTheAimIsStillFiredAtThenDropped) {
    Fighter* sniper = Gun(PawnKind::Ghost1, 50, 50);
    GamePawn* enemy = Unit(PawnKind::Titan2, 58, 50);
    Frame(sniper);
    ASSERT_EQ(sniper->CurrState, PawnState::Aim);
    enemy->Hit(1e9f);
    // The aim tests the range only, on the tile the dead unit last stood on.
    for (int frame = 0; frame < 13 && sniper->CurrState == PawnState::Aim; ++frame)
        Frame(sniper);
    EXPECT_EQ(sniper->CurrState, PawnState::Action);
    EXPECT_EQ(sniper->CurrTarget.get(), enemy);
    // This frame moves the effects first, which ends the shot before the unit acts.
    Frame(sniper);
    EXPECT_EQ(ShotsAt(enemy), 0) << "the shot at a dead target ends at its first step";
    for (int frame = 0; frame < 40 && sniper->CurrState == PawnState::Action; ++frame)
        Frame(sniper);
    EXPECT_EQ(sniper->CurrState, PawnState::Idle);
}

TEST_F(FighterTest, TwoOpposingFlyersOnOneTileNeverSeeEachOther) {
    // A known hazard kept as the rules give it: the nearest search skips the unit's own tile,
    // and flyers do not block each other, so such a pair never fights and a battle down to
    // them never ends (the headless runs cap their game time for it).
    Fighter* a = Gun(PawnKind::Wasp1, 50, 138);
    Fighter* b = Gun(PawnKind::Wasp2, 50, 138);
    for (int frame = 0; frame < 50; ++frame) {
        Frame(a, 0.2f);
        // Called directly because Frame has already advanced the clock and the effects for this
        // pass; a second Frame would count the time twice.
        b->MyUpdate();
    }
    EXPECT_EQ(a->CurrTarget.get(), nullptr);
    EXPECT_EQ(b->CurrTarget.get(), nullptr);
    // Fifty decisions at ten each would take the range from 15 to 515, far beyond the 144 by 256
    // grid.
    EXPECT_GT(a->SearchRange, 400);
    EXPECT_EQ(a->CurrHP.Value(), static_cast<float>(a->HitPoint));
}

}  // namespace
}  // namespace battle_test
