/*
 * Checks how a Valkyrie fires volleys: from what distance, in which direction, how often, and what
 * happens when the target, a muzzle or the unit itself is gone. Make builds a unit whose muzzle
 * lines and shot name are known, Frame advances it, and Shots lists the projectiles now in flight.
 * The wait between volleys is read from attackTimer, which a volley sets and the frames run down.
 * Effects live in a shared manager, so loops empty it between cases to keep the shot counts apart.
 */
#include "game/units/valkyrie.h"

#include "game/weapons/game_projectile.h"
#include "support/math_expect.h"
#include "support/units_fixture.h"

namespace units_test {
namespace {

using engine::testing::ExpectNear;
using game::GameProjectile;
using game::Valkyrie;

class ValkyrieTest : public UnitsTest {
protected:
    // A started unit with `lines` muzzle lines under a turning muzzle, each pointing ahead.
    Valkyrie* Make(int x, int y, int lines = 2, ActorSide side = ActorSide::Player) {
        Valkyrie* unit = Unit<Valkyrie>(x, y, side);
        unit->MuzzleTF = SceneObject::Create("Muzzle", unit->transform())->transform();
        unit->MuzzleTF->SetLocalPosition({0, 1.0f, 0.6f});
        for (int i = 0; i < lines; ++i) {
            auto* start = SceneObject::Create("Start", unit->MuzzleTF)->transform();
            start->SetLocalPosition({0.2f * static_cast<float>(i), 0, 0});
            auto* end = SceneObject::Create("End", unit->MuzzleTF)->transform();
            // End lies one unit ahead of Start in the muzzle's own space, so a line points
            // wherever the muzzle is turned.
            end->SetLocalPosition({0.2f * static_cast<float>(i), 0, 1});
            unit->Muzzles.push_back({start, end});
        }
        // A facing controller, so the unit turns (and turns its muzzle) as a template's does.
        unit->sAnimator = unit->gameObject()->AddComponent<game::SAnimationController>();
        unit->AttackEffect = "ValkyrieShot";
        unit->AttackDistance = 10;
        unit->AttackPower = 100;
        unit->AttackSpeed = 1;
        unit->Init();
        return unit;
    }
    // The shots in flight, oldest first.
    static std::vector<GameProjectile*> Shots() {
        std::vector<GameProjectile*> shots;
        for (const auto& effect : game::EffectManager::Instance()->activeEffects) {
            // dynamic_cast gives null both for an empty entry and for an effect that isn't a
            // projectile, so one test drops both.
            auto* shot = dynamic_cast<GameProjectile*>(effect.get());
            if (shot && shot->gameObject()->activeSelf()) shots.push_back(shot);
        }
        return shots;
    }
};

TEST_F(ValkyrieTest, FiresAtExactlyItsAttackDistanceAndStepsFromOneTileFarther) {
    for (int distance : {10, 11}) {
        Valkyrie* unit = Make(20, 20);
        GamePawn* enemy = Unit(20, 20 + distance, ActorSide::Enemy);
        Frame(0.04f, unit);
        // At 10 tiles the unit fires in the very frame in which it decides. At 11 it takes a step
        // without holding a target.
        EXPECT_EQ(unit->CurrState, distance == 10 ? PawnState::Action : PawnState::Run);
        EXPECT_EQ(unit->CurrTarget.get(), distance == 10 ? enemy : nullptr);
        EXPECT_EQ(Shots().size(), distance == 10 ? 2u : 0u);
        unit->EndGame();
        enemy->EndGame();
        game::EffectManager::Instance()->RemoveAll();
    }
}

TEST_F(ValkyrieTest, ShotsFlyAlongTheMuzzleLinesTurnedToTheTargetAtTheOpposingSide) {
    const struct {
        ActorSide own, target, fired;
    } cases[] = {
        {ActorSide::Player, ActorSide::Enemy, ActorSide::Enemy},
        {ActorSide::Enemy, ActorSide::Player, ActorSide::Player},
        {ActorSide::Neutrality, ActorSide::Player, ActorSide::Player},
    };
    for (const auto& c : cases) {
        Valkyrie* unit = Make(40, 40, 2, c.own);
        // The unit must turn before it fires. Otherwise the shots would leave along +z, and from
        // start points that don't match the turned muzzle.
        GamePawn* enemy = Unit(45, 40, c.target);  // due +X: facing index 4
        Frame(0.04f, unit);
        const auto shots = Shots();
        ASSERT_EQ(shots.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(shots[i]->targetSide, c.fired);
            // Only the direction is compared, so its length is normalized away. Shots are listed
            // oldest first, which pairs shot i with muzzle line i.
            ExpectNear(shots[i]->direction.normalized(), {1, 0, 0}, 1e-3f);
            ExpectNear(shots[i]->transform()->position(), unit->Muzzles[i].Start->position());
        }
        unit->EndGame();
        enemy->EndGame();
        game::EffectManager::Instance()->RemoveAll();
    }
}

TEST_F(ValkyrieTest, VolleysComeAtTheRhythmOfAttackSpeedAndEveryFrameAtZero) {
    const struct {
        // The wait is 1 / attackSpeed. At 2 that is 0.5 s or 12.5 frames, so two volleys fit into
        // 25 frames and a third would come after them. At 1 the second volley falls just past the
        // end.
        float attackSpeed;
        int volleysInOneSecond;
    } cases[] = {{1, 1}, {2, 2}, {0, 25}};
    for (const auto& c : cases) {
        Valkyrie* unit = Make(20, 20, 1);
        unit->AttackSpeed = c.attackSpeed;
        GamePawn* enemy = Unit(20, 24, ActorSide::Enemy, 10000000);
        int volleys = 0;
        for (int frame = 0; frame < 25; ++frame) {
            const float before = unit->attackTimer;
            Frame(0.04f, unit);
            // The timer otherwise runs down, so a rise marks a volley. At speed 0 there is no wait
            // and so no rise, and the frames spent in Action are counted instead.
            volleys += unit->attackTimer > before ||
                       (c.attackSpeed == 0 && unit->CurrState == PawnState::Action);
        }
        EXPECT_EQ(volleys, c.volleysInOneSecond) << c.attackSpeed;
        EXPECT_EQ(unit->CurrState, PawnState::Action);
        unit->EndGame();
        enemy->EndGame();
        game::EffectManager::Instance()->RemoveAll();
    }
}

TEST_F(ValkyrieTest, ADeadTargetIsDroppedWhenTheWaitEndsWithoutAnotherVolley) {
    Valkyrie* unit = Make(20, 20, 1);
    GamePawn* enemy = Unit(20, 24, ActorSide::Enemy);
    Frame(0.04f, unit);
    ASSERT_EQ(unit->CurrState, PawnState::Action);
    // Removes the first volley, so that a shot found at the end could only come from a second one.
    game::EffectManager::Instance()->RemoveAll();
    enemy->Hit(1e9f);
    // The 1 s wait lasts 25 frames. For 24 of them the unit stays in Action although its target is
    // dead, and the 25th ends the wait and drops it.
    for (int frame = 0; frame < 24; ++frame) {
        Frame(0.04f, unit);
        ASSERT_EQ(unit->CurrState, PawnState::Action) << frame;
    }
    Frame(0.04f, unit);
    EXPECT_EQ(unit->CurrState, PawnState::Idle);
    EXPECT_TRUE(Shots().empty());
}

TEST_F(ValkyrieTest, WithoutMuzzlesOrAShotItKeepsItsRhythmAndTheOtherMuzzlesFire) {
    // Without a single muzzle the volley is empty, yet the timer is still set to 1 s, so the
    // rhythm doesn't depend on shots leaving.
    Valkyrie* bare = Make(20, 20, 0);
    GamePawn* enemy = Unit(20, 24, ActorSide::Enemy, 10000000);
    Frame(0.04f, bare);
    EXPECT_EQ(bare->CurrState, PawnState::Action);
    EXPECT_FLOAT_EQ(bare->attackTimer, 1.0f);
    EXPECT_TRUE(Shots().empty());
    bare->EndGame();

    Valkyrie* broken = Make(20, 20, 3);
    broken->Muzzles[1].End = nullptr;
    Frame(0.04f, broken);
    EXPECT_EQ(Shots().size(), 2u);
    game::EffectManager::Instance()->RemoveAll();
    broken->AttackEffect = "HitSpark";  // not a shot: handed back at once
    // Makes the next volley due at once, without waiting out the one just fired.
    broken->attackTimer = 0;
    Frame(0.04f, broken);
    EXPECT_EQ(broken->CurrState, PawnState::Action);
    EXPECT_FLOAT_EQ(broken->attackTimer, 1.0f);
    for (const auto& effect : game::EffectManager::Instance()->activeEffects)
        EXPECT_FALSE(effect && effect->gameObject()->activeSelf());
    (void)enemy;
}

TEST_F(ValkyrieTest, ItsShotsStrikeWithItsPowerAfterItHasDied) {
    Valkyrie* unit = Make(20, 20, 1);
    GamePawn* enemy = Unit(20, 26, ActorSide::Enemy, 100000);
    Frame(0.04f, unit);
    ASSERT_EQ(Shots().size(), 1u);
    // The unit dies while its shot is on the way, so the shot must carry the power and can't look
    // it up at impact.
    unit->Hit(1e9f);
    SteadyHits();
    // Frame runs without the unit here, so just the world moves on. The 0.8 s give the shot time
    // to cover six tiles.
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.04f);
    EXPECT_FLOAT_EQ(enemy->CurrHP.Value(), 100000.0f - 100.0f);
}

}  // namespace
}  // namespace units_test
