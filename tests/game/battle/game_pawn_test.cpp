/*
 * Checks a single battle unit: damage and death, starting and levelling, the turning of its
 * muzzle, and references that outlive it. Units are put on a 100 x 100 grid where the test needs
 * tiles, and random draws are scripted where an exact loss matters. StartGame comes before most
 * damage tests, since it fills the current hit points and clears OnDeath; a death handler
 * therefore has to be set after it. Muzzle tests compare against a plain object turned by
 * SetRotation.
 */
#include "game/battle/game_pawn.h"

#include <array>
#include <bit>
#include <cstdint>

#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "support/battle_fixture.h"
#include "support/math_expect.h"

namespace battle_test {
namespace {

// A global because the counting listener is passed as a plain function pointer, which cannot
// capture a local.
int changes = 0;

class PawnTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(100, 100);
    }
    // HitPoint is set before StartGame, which copies it into CurrHP; the other way round the unit
    // would start with the wrong hit points.
    GamePawn* Started(int x, int y, std::int32_t hitPoint, ActorSide side = ActorSide::Enemy) {
        GamePawn* pawn = At(grid, x, y, side);
        pawn->HitPoint = hitPoint;
        pawn->StartGame();
        grid->AddActor(pawn, true);
        return pawn;
    }
    WorldManager* grid = nullptr;
};

// The factor is 0.8 plus a hundredth of the draw. With attack 120, defence 20 and a draw of 33
// that is 100 * 1.13 = 113. Defence above attack, as in 10 against 90, gives no loss rather than
// healing.
TEST_F(PawnTest, DamageIsAttackLessDefenceTimesAFactorFromPointEightToOnePointTwo) {
    GamePawn* attacker = Started(10, 10, 100, ActorSide::Player);
    const struct {
        std::int32_t attack, defence;
        double draw;  // the random integer 0 to 40
        float lost;
    } cases[] = {
        {120, 20, 20, 100.0f}, {120, 20, 0, 80.0f}, {120, 20, 40, 120.0f},
        {120, 20, 33, 113.0f}, {50, 50, 40, 0.0f},  {10, 90, 40, 0.0f},
    };
    for (const auto& c : cases) {
        GamePawn* target = Started(11, 10, 1000);
        attacker->AttackPower = c.attack;
        target->DefensePower = c.defence;
        changes = 0;
        target->CurrHP.OnChanged.Add(+[] { ++changes; });
        engine::Random::Script({c.draw});
        // The null entry checks that OnAttack passes over empty places in the list.
        GamePawn* const targets[] = {target, nullptr};
        attacker->OnAttack(targets);
        EXPECT_FLOAT_EQ(target->CurrHP.Value(), 1000.0f - c.lost) << c.attack << "/" << c.defence;
        // A hit that takes nothing off must not raise OnChanged either.
        EXPECT_EQ(changes, c.lost > 0 ? 1 : 0);
        // The next case places its unit on the same tile, so this one has to leave it.
        grid->RemoveActor(target);
    }
}

TEST_F(PawnTest, UnitsWithoutHitPointsAreSkippedAndAHitToExactlyZeroKills) {
    GamePawn* attacker = Started(10, 10, 100, ActorSide::Player);
    attacker->AttackPower = 100;
    GamePawn* fresh = Bare({11, 0, 10});  // never started: 0 hit points
    GamePawn* const targets[] = {fresh};
    attacker->OnAttack(targets);
    EXPECT_EQ(fresh->CurrHP.Value(), 0.0f);
    EXPECT_EQ(fresh->CurrState, PawnState::Idle);

    GamePawn* exact = Started(12, 10, 100);
    // A draw of 20 makes the factor exactly 1, so the hit of 100 leaves 0 and tests the boundary
    // between alive and dead.
    engine::Random::Script({20});
    exact->Hit(100.0f);
    EXPECT_EQ(exact->CurrHP.Value(), 0.0f);
    EXPECT_EQ(exact->CurrState, PawnState::Death);
}

// Even at the lowest factor a hit of 500 takes 400 of the 100 hit points, so the first one kills.
// The second finds the unit already in the Death state and must not notify again. Hit points are
// allowed to go below zero.
TEST_F(PawnTest, TwoLethalHitsInOneFrameReportOneDeath) {
    GamePawn* victim = Started(20, 20, 100);
    int deaths = 0;
    victim->OnDeath = [&](PawnKind, std::uint8_t) { ++deaths; };
    victim->Hit(500.0f);
    victim->Hit(500.0f);
    EXPECT_EQ(deaths, 1);
    EXPECT_LT(victim->CurrHP.Value(), 0.0f);
    EXPECT_EQ(victim->CurrState, PawnState::Death);
    EXPECT_FALSE(victim->gameObject()->activeSelf());
    EXPECT_FALSE(grid->GetTile(20, 20)->IsBlocked());
    EXPECT_EQ(victim->ComeoutCount(), 0u);
}

TEST_F(PawnTest, DeathNotifiesWhileActiveThenLeavesTheGridAndSpawnsItsEffect) {
    GamePawn* victim = Started(30, 30, 10);
    victim->PawnType = PawnKind::Golem2;
    victim->Level = 7;
    victim->destroyEffect = "Explosion";
    bool wasActive = false;
    // Runs inside Hit, before the object is deactivated, so a handler can still use the unit.
    victim->OnDeath = [&](PawnKind kind, std::uint8_t level) {
        EXPECT_EQ(kind, PawnKind::Golem2);
        EXPECT_EQ(level, 7);
        wasActive = victim->gameObject()->activeSelf();
    };
    victim->Hit(1000.0f);
    EXPECT_TRUE(wasActive);
    ASSERT_EQ(game::EffectManager::Instance()->activeEffects.size(), 1u);
    engine::testing::ExpectNear(
        game::EffectManager::Instance()->activeEffects[0]->transform()->position(), {30, 0, 30});

    // No notification without a start by a squad, but the rest of the death all the same.
    GamePawn* loner = Bare({40, 0, 40});
    grid->AddActor(loner, true);
    // This unit was never started and has 0 hit points. OnAttack would skip it, but a direct Hit
    // takes it below zero and kills it.
    loner->Hit(1.0f);
    EXPECT_EQ(loner->CurrState, PawnState::Death);
    EXPECT_FALSE(grid->GetTile(40, 40)->IsBlocked());
}

// Puts values in place that a previous life could have left behind, to show that a restart
// overwrites them.
TEST_F(PawnTest, StartGameResetsHitPointsRangeAndTheDeathNotification) {
    GamePawn* pawn = Bare({5, 0, 5});
    pawn->HitPoint = 900;
    pawn->SearchRange = 95;
    pawn->CurrState = PawnState::Death;
    pawn->OnDeath = [](PawnKind, std::uint8_t) {};
    pawn->StartGame();
    EXPECT_EQ(pawn->CurrHP.Value(), 900.0f);
    EXPECT_EQ(pawn->SearchRange, 15);
    EXPECT_EQ(pawn->CurrState, PawnState::Idle);
    EXPECT_FALSE(pawn->OnDeath);
}

// The raise is value * level / 10, cut once at the end. 35 at level 3 gains 10.5, cut to 10,
// giving 45; cutting the tenth first would gain 3 * 3 and give 44. 9 at level 1 gains 0.9, which
// is cut to nothing.
TEST_F(PawnTest, LevelsRaiseTheThreeStatisticsByATruncatedTenthPerLevel) {
    const struct {
        std::uint8_t level;
        std::int32_t before, after;
    } cases[] = {{5, 800, 1200}, {3, 35, 45},   {9, 333, 632},
                 {0, 333, 333},  {10, 70, 140}, {1, 9, 9}};
    for (const auto& c : cases) {
        GamePawn* pawn = Bare({});
        pawn->HitPoint = c.before;
        pawn->AttackPower = c.before;
        pawn->DefensePower = c.before;
        pawn->SetLevel(c.level);
        EXPECT_EQ(pawn->HitPoint, c.after) << int{c.level} << " " << c.before;
        EXPECT_EQ(pawn->AttackPower, c.after);
        EXPECT_EQ(pawn->DefensePower, c.after);
        EXPECT_EQ(pawn->Level, c.level);
    }
}

TEST_F(PawnTest, TheMuzzleTurnsAboutTheVerticalAxis) {
    GamePawn* pawn = Bare({});
    pawn->OnRotation(90.0f);  // no muzzle: nothing to turn
    SceneObject* muzzle = SceneObject::Create("Muzzle", pawn->transform());
    pawn->MuzzleTF = muzzle->transform();
    pawn->OnRotation(90.0f);
    // A quarter turn about the vertical takes forward from +z to +x.
    engine::testing::ExpectNear(muzzle->transform()->forward(), {1, 0, 0});
}

// A value comparison treats 0.0 and -0.0 as the same angle, though their rotations differ in sign.
// Skipping a repeated angle is therefore right only if the two zeros are told apart.
TEST_F(PawnTest, TheMuzzleTakesTheTurnOfEachAngleAsThoughFirstTold) {
    GamePawn* pawn = Bare({});
    SceneObject* muzzle = SceneObject::Create("Muzzle", pawn->transform());
    pawn->MuzzleTF = muzzle->transform();
    // Repeats, a change and back, and the two zeros, whose turns differ in sign.
    for (float angle : {90.0f, 90.0f, 22.5f, 90.0f, 0.0f, -0.0f, -0.0f, 0.0f, 337.5f, 337.5f}) {
        pawn->OnRotation(angle);
        SceneObject* plain = SceneObject::Create("Plain", pawn->transform());
        plain->transform()->SetRotation(
            engine::Quaternion::AngleAxis(angle, engine::Vector3::up()));
        const engine::Quaternion got = muzzle->transform()->localRotation();
        const engine::Quaternion want = plain->transform()->localRotation();
        using Bits = std::array<std::uint32_t, 4>;
        // Compares bit patterns, since == on floats would let a zero of the wrong sign pass.
        EXPECT_EQ(std::bit_cast<Bits>(got), std::bit_cast<Bits>(want)) << angle;
        engine::DestroyImmediate(plain);
    }
}

// The angle is a world rotation, so the muzzle's local rotation depends on its parents as well.
// After the model turns, the same 90 degrees needs a new local rotation, and a result remembered
// for the angle alone would be wrong.
TEST_F(PawnTest, TheMuzzleKeepsTheTurnOfASetRotationWhateverChangesAroundIt) {
    GamePawn* pawn = Bare({});
    SceneObject* model = SceneObject::Create("Model", pawn->transform());
    SceneObject* muzzle = SceneObject::Create("Muzzle", model->transform());
    SceneObject* start = SceneObject::Create("Start", muzzle->transform());
    // Gives the muzzle a child with a rotation of its own, so the test notices if world rotations
    // below the muzzle go stale.
    start->transform()->SetLocalRotation(engine::Quaternion::Euler(10, 20, 30));
    pawn->MuzzleTF = muzzle->transform();
    // What happens to the hierarchy just before OnRotation is called; Nothing repeats the call on
    // an unchanged one.
    enum class Before { Nothing, TurnModel, TurnUnit, TurnMuzzle, MoveUnderUnit, Watch };
    const struct {
        Before before;
        float angle;
    } steps[] = {
        {Before::Nothing, 90.0f}, {Before::Nothing, 90.0f},    {Before::TurnModel, 90.0f},
        {Before::Nothing, 90.0f}, {Before::TurnUnit, 90.0f},   {Before::TurnMuzzle, 90.0f},
        {Before::Nothing, 22.5f}, {Before::TurnUnit, 22.5f},   {Before::MoveUnderUnit, 22.5f},
        {Before::Nothing, 22.5f}, {Before::TurnMuzzle, 22.5f}, {Before::TurnUnit, 45.0f},
        {Before::Watch, 45.0f},   {Before::Nothing, 45.0f},
    };
    using Bits = std::array<std::uint32_t, 4>;
    for (const auto& step : steps) {
        engine::Transform* muzzleTF = muzzle->transform();
        switch (step.before) {
            case Before::Nothing:
                break;
            case Before::TurnModel:
                model->transform()->Rotate({0, 1, 0}, 33.0f);
                break;
            case Before::TurnUnit:
                pawn->transform()->Rotate({1, 0, 0}, 17.0f);
                break;
            case Before::TurnMuzzle:
                muzzleTF->Rotate({0, 0, 1}, 5.0f);
                break;
            case Before::MoveUnderUnit:
                muzzleTF->SetParent(pawn->transform(), false);
                break;
            case Before::Watch:
                muzzleTF->Watch();
                break;
        }
        // Read before the turn: a watched muzzle must show a higher version after OnRotation, even
        // when the angle is repeated, as in the last step.
        const std::uint64_t version = muzzleTF->watchedVersion();
        pawn->OnRotation(step.angle);
        if (muzzleTF->watched()) EXPECT_GT(muzzleTF->watchedVersion(), version);
        // Uses the muzzle's present parent, because MoveUnderUnit changes it partway through the
        // steps.
        SceneObject* plain = SceneObject::Create("Plain", muzzleTF->parent());
        plain->transform()->SetRotation(
            engine::Quaternion::AngleAxis(step.angle, engine::Vector3::up()));
        SceneObject* plainStart = SceneObject::Create("Start", plain->transform());
        plainStart->transform()->SetLocalRotation(start->transform()->localRotation());
        EXPECT_EQ(std::bit_cast<Bits>(muzzleTF->localRotation()),
                  std::bit_cast<Bits>(plain->transform()->localRotation()))
            << static_cast<int>(step.before) << " " << step.angle;
        EXPECT_EQ(std::bit_cast<Bits>(start->transform()->rotation()),
                  std::bit_cast<Bits>(plainStart->transform()->rotation()))
            << static_cast<int>(step.before) << " " << step.angle;
        engine::DestroyImmediate(plain);
    }
}

// The effect's reference does not keep the owner alive and reads as null once the destruction has
// gone through, which the Tick after Destroy brings about.
TEST_F(PawnTest, AnEffectForgetsItsOwnerOnceThePawnIsDestroyed) {
    GamePawn* owner = Bare({});
    SceneObject* shot = game::EffectManager::Instance()->ActiveEffect("Explosion", owner, {});
    ASSERT_TRUE(shot);
    auto* effect = shot->GetComponent<game::GameEffect>();
    EXPECT_EQ(effect->Owner.get(), owner);
    engine::Destroy(owner->gameObject());
    Tick();
    EXPECT_EQ(effect->Owner, nullptr);
}

// A PawnRef stands for one life of a unit, not for the object alone. StartGame and Init both begin
// a new life, so references taken earlier give null although the object still exists; death by
// itself does not end a life.
TEST_F(PawnTest, AHeldUnitIsGoodForTheLifeItWasTakenIn) {
    GamePawn* pawn = Started(10, 10, 100);
    const game::PawnRef held(pawn);
    EXPECT_EQ(held.get(), pawn);
    pawn->Hit(1e9f);
    EXPECT_EQ(held.get(), pawn) << "a death ends no life: the dead unit is still the one held";
    pawn->StartGame();  // restarted in place, as a carrier rebuilds its interceptors
    EXPECT_EQ(held.get(), nullptr);
    EXPECT_TRUE(held.Lost());

    // A reference taken after the restart belongs to the new life and is valid until the next one
    // begins.
    const game::PawnRef again(pawn);
    pawn->Init();  // handed out again by the registry
    EXPECT_TRUE(again.Lost());
    const game::PawnRef last(pawn);
    engine::Destroy(pawn->gameObject());
    Tick();
    EXPECT_TRUE(last.Lost());
    // An empty reference also gives null from get(), so Lost() is what tells a vanished unit from
    // one never set.
    EXPECT_FALSE(game::PawnRef().Lost()) << "nothing held, nothing lost";
    EXPECT_FALSE(game::PawnRef(nullptr).Lost());
}

}  // namespace
}  // namespace battle_test
