/*
 * Checks a carrier that keeps one interceptor slot per hangar: how it hands out targets, flies and
 * docks the interceptors, rebuilds destroyed ones and lets go of them at its own end. The tests
 * advance the carrier alone, and it moves its interceptors and strikes with them. A slot holds the
 * pawn, its target, its heading and its cooldown, and a slot without a target is either parked or
 * on its way home. When the carrier dies, the pawns pass from interceptors to Released(), and
 * EndGame gives up both groups. The turning arithmetic is static and tested with plain vectors.
 */
#include "game/units/zeus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"
#include "support/math_expect.h"
#include "support/units_fixture.h"

namespace units_test {
namespace {

using engine::testing::ExpectNear;
using game::Zeus;
using Slot = Zeus::InterceptorInfo;

class ZeusTest : public UnitsTest {
protected:
    // A started carrier at column x, row y with hangars 1 unit apart in a row behind it.
    Zeus* Make(int x, int y, int hangars = 3, ActorSide side = ActorSide::Player) {
        SceneObject* object = SceneObject::CreateInactive("Zeus");
        Zeus* carrier = object->AddComponent<Zeus>();
        carrier->ActorType = side;
        carrier->Interceptor =
            side == ActorSide::Player ? PawnKind::Interceptor1 : PawnKind::Interceptor2;
        carrier->HitPoint = 10000;
        carrier->AttackDistance = 14;
        carrier->MoveSpeed = 1.5f;
        HitVolume(carrier);
        for (int i = 0; i < hangars; ++i) {
            SceneObject* hangar = SceneObject::Create("Hangar", carrier->transform());
            // Hangar i sits at x = i - 1 relative to the carrier. Three hangars are centred behind
            // it, while a single one stands a unit to the left.
            hangar->transform()->SetLocalPosition({static_cast<float>(i - 1), 0.3f, -1.0f});
            carrier->Hangars.push_back(hangar->transform());
        }
        object->SetActive(true);
        carrier->Init();
        carrier->transform()->SetPosition(grid->GetCenterPosition(x, y));
        carrier->StartGame();
        grid->AddActor(carrier, true);
        return carrier;
    }
    // Gives null once the pawn has been destroyed, because the slot holds a reference that clears
    // itself and not a raw pointer.
    static GamePawn* PawnOf(Zeus* carrier, std::size_t i) {
        return carrier->interceptors[i]->Pawn.get();
    }
    static bool Parked(GamePawn* pawn) {
        // Being inactive isn't enough, as a destroyed interceptor awaiting its rebuild must not
        // count as parked.
        return pawn->CurrState != PawnState::Death && !pawn->gameObject()->activeSelf();
    }
    GamePawn* Enemy(int x, int y, std::int32_t hp = 100000) {
        return Unit(x, y, ActorSide::Enemy, hp);
    }
    // Kills an interceptor as enemy fire would.
    static void Shoot(GamePawn* pawn) { pawn->Hit(1e9f); }
};

TEST_F(ZeusTest, StartsWithOneParkedInterceptorPerHangarAtGroundLevel) {
    // This level is what the interceptors take over. PlayerInfo is shared by all tests, so the
    // value is put back to 0 at the end.
    game::PlayerInfo::Instance()->fighterUpgradeData.Level[22] = 5;
    Zeus* carrier = Make(20, 20, 4);
    ASSERT_EQ(carrier->interceptors.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        GamePawn* pawn = PawnOf(carrier, i);
        EXPECT_TRUE(Parked(pawn));
        EXPECT_EQ(pawn->ComeoutCount(), 0u);
        EXPECT_EQ(pawn->PawnType, PawnKind::Interceptor1);
        EXPECT_EQ(pawn->Level, 5);
        // Five levels raise the base of 1840 by half, to 2760.
        EXPECT_FLOAT_EQ(pawn->CurrHP.Value(), 1840.0f * 1.5f);
        EXPECT_EQ(pawn->OnDeath, nullptr);
        const Vector3 hangar = carrier->Hangars[i]->position();
        // Hangars float 0.3 above the carrier's origin, but a parked pawn is kept at height 0
        // below its own.
        ExpectNear(pawn->transform()->position(), {hangar.x, 0, hangar.z});
    }
    game::PlayerInfo::Instance()->fighterUpgradeData.Level[22] = 0;
}

TEST_F(ZeusTest, DispatchesAtExactlyItsAttackDistanceAndStepsFromOneTileFarther) {
    for (int distance : {14, 15}) {
        Zeus* carrier = Make(20, 20);
        GamePawn* enemy = Enemy(20, 20 + distance);
        Frame(0.04f, carrier);
        // Sending interceptors out leaves the carrier standing in Idle. At 15 tiles it starts to
        // walk instead, and its tile is already row 21 in the frame of the decision, before it
        // gets there.
        if (distance == 14) {
            EXPECT_EQ(carrier->CurrState, PawnState::Idle);
            for (const auto& slot : carrier->interceptors) {
                EXPECT_EQ(slot->Target.get(), enemy);
                EXPECT_TRUE(slot->Pawn->gameObject()->activeSelf());
                // Only bounds are checked for the turn rate. The cases for TurnAngle use 2.5, the
                // middle of this span.
                EXPECT_GE(slot->TurnRate, 2.3f);
                EXPECT_LE(slot->TurnRate, 2.7f);
            }
        } else {
            EXPECT_EQ(carrier->CurrState, PawnState::Run);
            EXPECT_EQ(carrier->TileY, 21);
            for (const auto& slot : carrier->interceptors)
                EXPECT_TRUE(Parked(slot->Pawn.get()));
        }
        carrier->EndGame();
        enemy->EndGame();
    }
}

TEST_F(ZeusTest, HandsOutTheFoundPawnsInTurnAndStandsWhenEverySlotIsBusy) {
    Zeus* carrier = Make(20, 20);
    GamePawn* a = Enemy(20, 25);
    GamePawn* b = Enemy(20, 27);
    Frame(0.04f, carrier);
    // Two pawns are found for three slots, so the hand-out wraps round: a, b, then a again.
    EXPECT_EQ(carrier->interceptors[0]->Target.get(), a);
    EXPECT_EQ(carrier->interceptors[1]->Target.get(), b);
    EXPECT_EQ(carrier->interceptors[2]->Target.get(), a);
    // Busy slots keep their targets; the carrier stands and decides every 0.2 s.
    const Vector3 at = carrier->transform()->position();
    // Ten frames are 0.4 s, enough for two more decisions. Neither may move the carrier or replace
    // a target that is already assigned.
    for (int i = 0; i < 10; ++i)
        Frame(0.04f, carrier);
    EXPECT_EQ(carrier->CurrState, PawnState::Idle);
    ExpectNear(carrier->transform()->position(), at);
    EXPECT_EQ(carrier->interceptors[1]->Target.get(), b);
    // A slot set free starts the hand-out again at the first found pawn.
    carrier->interceptors[1]->Target = nullptr;
    for (int i = 0; i < 5; ++i)
        Frame(0.04f, carrier);
    // The freed slot held b before but gets a now: the turn isn't remembered from one decision to
    // the next.
    EXPECT_EQ(carrier->interceptors[1]->Target.get(), a);
}

TEST_F(ZeusTest, RebuildsTheFrontDestroyedSlotAfterFourSecondsThenEveryFiveMore) {
    Zeus* carrier = Make(60, 138);  // alone on the centre row: it only stands
    // Time with nobody destroyed does not count.
    for (int i = 0; i < 100; ++i)
        Frame(0.04f, carrier);
    EXPECT_FLOAT_EQ(carrier->CreateTimer, 4.0f);
    GamePawn* last = PawnOf(carrier, 2);
    GamePawn* first = PawnOf(carrier, 0);
    // Both launched and shot down, the back slot first.
    for (GamePawn* pawn : {last, first}) {
        pawn->gameObject()->SetActive(true);
        Shoot(pawn);
    }
    ASSERT_EQ(first->CurrState, PawnState::Death);
    int frames = 0;
    // The frame limit ends the loop when no rebuild ever comes, so that the check below fails
    // instead of the test hanging.
    while (first->CurrState == PawnState::Death && frames < 1000) {
        Frame(0.04f, carrier);
        ++frames;
    }
    // The tolerance is just over one frame, since a rebuild can only happen on a frame boundary.
    EXPECT_NEAR(frames * 0.04f, 4.0f, 0.041f);
    EXPECT_TRUE(Parked(first));  // the front slot, though the back one waited longer
    EXPECT_FLOAT_EQ(first->CurrHP.Value(), 1840.0f);
    EXPECT_EQ(last->CurrState, PawnState::Death);
    frames = 0;
    while (last->CurrState == PawnState::Death && frames < 1000) {
        Frame(0.04f, carrier);
        ++frames;
    }
    // Counted from the first rebuild, not from the loss: the delay set after a rebuild is 5 s,
    // longer than the initial 4.
    EXPECT_NEAR(frames * 0.04f, 5.0f, 0.041f);
    EXPECT_TRUE(Parked(last));
    const Vector3 hangar = carrier->Hangars[2]->position();
    ExpectNear(last->transform()->position(), {hangar.x, 0, hangar.z});
}

// The angle is rate × dt divided by the absolute cosine between heading and direction, limited to
// 1 radian. With 2.5 × 0.04 = 0.1, a target 60 degrees off gives 0.1 / 0.5 = 0.2. At 85 degrees
// the quotient is about 1.15 and the limit takes over. The sign is dropped, so a target straight
// behind turns as slowly as one ahead.
TEST_F(ZeusTest, TurnsSlowestStraightAheadOrBehindAndCapsAtOneRadianAbeam) {
    const Vector3 ahead{0, 0, 1};
    auto off = [](float degrees) {
        const float r = degrees * engine::Mathf::Deg2Rad;
        return Vector3{std::sin(r), 0, std::cos(r)};
    };
    const struct {
        Vector3 direction;
        // The odd inputs are settled by the same limit: a zero direction gives a cosine of 0, and
        // both that and a NaN time step must yield 1 instead of spreading through the flight. A
        // time step of 0 gives no turn.
        float dt, angle;
    } cases[] = {
        {ahead, 0.04f, 0.1f},
        {Vector3{0, 0, -1}, 0.04f, 0.1f},
        {off(60), 0.04f, 0.2f},
        {off(90), 0.04f, 1.0f},
        {off(85), 0.04f, 1.0f},
        {off(95), 0.04f, 1.0f},
        {off(80), 0.04f, 0.1f / std::cos(80 * engine::Mathf::Deg2Rad)},
        {ahead, 0.0f, 0.0f},
        {Vector3::zero(), 0.04f, 1.0f},
        {ahead, std::numeric_limits<float>::quiet_NaN(), 1.0f},
    };
    for (const auto& c : cases) {
        const float angle = Zeus::TurnAngle(c.dt, 2.5f, ahead, c.direction);
        EXPECT_NEAR(angle, c.angle, 1e-4f) << c.direction.x << " " << c.dt;
    }
}

TEST_F(ZeusTest, TurningKeepsTheLengthAndNeverYieldsNaN) {
    const struct {
        Vector3 heading, direction;
        // Where the turn is larger than the angle left, the result stops on the direction: 2
        // radians exceed the right angle of about 1.57. The length still comes from the heading,
        // so 2 stays 2 although the direction has length 1.
        float radians;
        Vector3 expected;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}, 0.1f, {std::sin(0.1f), 0, std::cos(0.1f)}},
        {{0, 0, 2}, {1, 0, 0}, 2.0f, {2, 0, 0}},  // within reach: onto the direction
        {{0, 0, 0}, {1, 0, 0}, 0.1f, {1, 0, 0}},  // a zero heading takes the direction
        {{0, 0, 1}, {0, 0, 0}, 0.1f, {0, 0, 1}},  // nowhere to turn to
    };
    for (const auto& c : cases)
        ExpectNear(Zeus::TurnToward(c.heading, c.direction, c.radians), c.expected);
    // Straight behind: some turn of the asked size, length kept.
    const Vector3 turned = Zeus::TurnToward({0, 0, 1}, {0, 0, -1}, 0.1f);
    EXPECT_FALSE(std::isnan(turned.x) || std::isnan(turned.y) || std::isnan(turned.z));
    EXPECT_NEAR(turned.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(turned, {0, 0, 1}), std::cos(0.1f), 1e-5f);
}

TEST_F(ZeusTest, FliesAtTwentyAStrikesWithinThreeTilesAndTurnsHomeWhenTheTargetDies) {
    Zeus* carrier = Make(20, 20, 1);
    GamePawn* enemy = Enemy(20, 22, 1000);  // within 3 tiles of the hangar
    SteadyHits();
    Frame(0.04f, carrier);  // dispatch
    // The reference stays good while the carrier keeps this slot. Dying or EndGame empties the
    // list.
    Slot& slot = *carrier->interceptors[0];
    GamePawn* pawn = slot.Pawn.get();
    const Vector3 launch = pawn->transform()->position();
    ExpectNear(launch, carrier->Hangars[0]->position());
    Frame(0.04f, carrier);  // first flight frame: strike at once
    EXPECT_FALSE(slot.CanAttack);
    // The cooldown is 1 / attack speed, so 2 strikes a second leave 0.5 s.
    EXPECT_FLOAT_EQ(slot.AttackCooldown, 0.5f);  // attack speed 2
    EXPECT_FLOAT_EQ(enemy->CurrHP.Value(), 1000.0f - (350.0f - 0.0f));
    // At 20 units a second, a frame of 0.04 s covers 0.8.
    EXPECT_NEAR(Vector3::Distance(pawn->transform()->position(), launch), 0.8f, 1e-4f);
    // The grid is kept up to date during flight, so others can find the interceptor on the tile it
    // has reached.
    EXPECT_TRUE(grid->GetTile(pawn->TileX, pawn->TileY)->Contains(pawn));
    // Killed by a strike: still flown at for that frame, then home it goes.
    enemy->CurrHP.Value(1);
    for (int i = 0; i < 400 && enemy->CurrState != PawnState::Death; ++i)
        Frame(0.04f, carrier);
    ASSERT_EQ(enemy->CurrState, PawnState::Death);
    // The target is looked at before the strike, so the frame that kills still ends with it set.
    // The following frame sees the death and clears it.
    EXPECT_EQ(slot.Target.get(), enemy);
    Frame(0.04f, carrier);
    EXPECT_EQ(slot.Target.get(), nullptr);
    // Docks once the hangar is within a frame's flight, wherever it heads.
    float before = 0;
    for (int i = 0; i < 200 && pawn->gameObject()->activeSelf(); ++i) {
        // The distance is taken before each frame, because docking is judged from where the
        // interceptor starts. While it stays out, that distance must exceed one step of 0.8, and
        // in the docking frame it must not.
        before = Vector3::Distance(pawn->transform()->position(), carrier->Hangars[0]->position());
        Frame(0.04f, carrier);
        if (pawn->gameObject()->activeSelf()) EXPECT_GT(before, 0.8f - 1e-4f);
    }
    EXPECT_TRUE(Parked(pawn));
    EXPECT_EQ(pawn->ComeoutCount(), 0u);
    EXPECT_LE(before, 0.8f + 1e-4f);
}

TEST_F(ZeusTest, ATargetWhoseSquadWasRemovedIsNeverStruckAndTheInterceptorTurnsHome) {
    // At once handed out again to a new squad, still in reach, or back in its pool alive.
    for (const bool handedOutAgain : {true, false}) {
        // The carrier of the first pass is still standing during the second, so the two are placed
        // 40 rows apart, out of each other's search.
        Zeus* carrier = Make(20, 20 + (handedOutAgain ? 40 : 0), 1);
        GamePawn* enemy = Enemy(20, carrier->TileY + 2, 1);  // within 3 tiles: a strike kills
        int deaths = 0;
        enemy->OnDeath = [&](PawnKind, std::uint8_t) { ++deaths; };
        Frame(0.04f, carrier);  // dispatch
        Slot& slot = *carrier->interceptors[0];
        ASSERT_EQ(slot.Target.get(), enemy);
        if (handedOutAgain) {
            // The same object comes back for a new squad, so comparing pointers can't tell it from
            // the old target. The slot has to notice that the life it was aimed at is over.
            ASSERT_EQ(HandOutAgain(enemy, enemy->transform()->position()), enemy);
            // Back to 1 after the new hand-out, so that a single wrong strike would show as a
            // kill.
            enemy->CurrHP.Value(1.0f);
        } else {
            enemy->EndGame();
        }
        Frame(0.04f, carrier);
        EXPECT_EQ(slot.Target.get(), nullptr) << handedOutAgain;
        // The strike must be refused before it is spent. An interceptor that merely did no damage
        // would still have gone into its cooldown.
        EXPECT_TRUE(slot.CanAttack) << "no strike spent";
        EXPECT_FLOAT_EQ(enemy->CurrHP.Value(), 1.0f) << handedOutAgain;
        EXPECT_EQ(deaths, 0);
    }
}

TEST_F(ZeusTest, ALaunchOntoTheTargetStillMovesAndAttackSpeedZeroNeverDividesByZero) {
    Zeus* carrier = Make(20, 20, 1);
    GamePawn* enemy = Enemy(20, 23);
    // Puts the launch point exactly on the target, so the vector between them is zero and gives no
    // direction to fly in.
    carrier->Hangars[0]->SetPosition(enemy->transform()->position());
    Frame(0.04f, carrier);
    Slot& slot = *carrier->interceptors[0];
    GamePawn* pawn = slot.Pawn.get();
    ASSERT_EQ(slot.Target.get(), enemy);
    pawn->AttackSpeed = 0;
    Frame(0.04f, carrier);
    const Vector3 moved = pawn->transform()->position() - enemy->transform()->position();
    // Even then the interceptor must cover a full step, and its heading must come out with length
    // 1 and not as NaN from normalizing zero.
    EXPECT_NEAR(moved.magnitude(), 0.8f, 1e-4f);
    EXPECT_NEAR(slot.Heading.magnitude(), 1.0f, 1e-5f);
    // An attack speed of 0 means no cooldown instead of 1 / 0. The strike is still marked as
    // spent, and the next frame makes it ready again.
    EXPECT_FLOAT_EQ(slot.AttackCooldown, 0.0f);
    EXPECT_FALSE(slot.CanAttack);
    const float hp = enemy->CurrHP.Value();
    Frame(0.04f, carrier);  // ready again at once: a strike a frame
    EXPECT_LT(enemy->CurrHP.Value(), hp);
    EXPECT_FALSE(std::isnan(pawn->transform()->position().x));
}

TEST_F(ZeusTest, AReturningInterceptorTakesANewTargetFromWhereItIs) {
    Zeus* carrier = Make(20, 20, 1);
    GamePawn* first = Enemy(20, 30);
    Frame(0.04f, carrier);
    Slot& slot = *carrier->interceptors[0];
    GamePawn* pawn = slot.Pawn.get();
    // Ten frames carry the interceptor about 8 units out, so it is far from docking when its
    // target dies.
    for (int i = 0; i < 10; ++i)
        Frame(0.04f, carrier);
    Shoot(first);
    Frame(0.04f, carrier);  // turns home
    ASSERT_EQ(slot.Target.get(), nullptr);
    ASSERT_TRUE(pawn->gameObject()->activeSelf());
    GamePawn* second = Enemy(25, 28);
    const Vector3 at = pawn->transform()->position();
    const Vector3 heading = slot.Heading;
    // SearchTarget is called directly with the timer run out, so the hand-out happens without a
    // flight step. Position and heading can then be compared unchanged, whereas a parked
    // interceptor would start from its hangar.
    carrier->thinkTimer = 0;
    carrier->SearchTarget();
    EXPECT_EQ(slot.Target.get(), second);
    ExpectNear(pawn->transform()->position(), at);
    ExpectNear(slot.Heading, heading);
}

TEST_F(ZeusTest, ItsDeathBlowsEveryInterceptorAndLetsGoOfThem) {
    Zeus* carrier = Make(20, 20, 3);
    Enemy(20, 30);
    Frame(0.04f, carrier);  // all three out
    GamePawn* fresh = PawnOf(carrier, 0);
    GamePawn* worn = PawnOf(carrier, 1);
    // The blow takes 1000 from each, so 1840 leaves 840, while 800 isn't enough to survive.
    worn->CurrHP.Value(800);
    GamePawn* parkedAgain = PawnOf(carrier, 2);
    // Docks the third interceptor by hand: inactive, off the grid and without a target. The blow
    // must reach it there too, without bringing it out.
    parkedAgain->gameObject()->SetActive(false);
    grid->RemoveActor(parkedAgain);
    carrier->interceptors[2]->Target = nullptr;
    int carrierDeaths = 0;
    carrier->OnDeath = [&](PawnKind, std::uint8_t) { ++carrierDeaths; };
    SteadyHits();
    carrier->Hit(1e9f);
    EXPECT_EQ(carrierDeaths, 1);
    EXPECT_TRUE(carrier->interceptors.empty());
    EXPECT_FLOAT_EQ(fresh->CurrHP.Value(), 840.0f);
    EXPECT_TRUE(fresh->gameObject()->activeSelf());  // flying on, findable where it is
    EXPECT_EQ(worn->CurrState, PawnState::Death);
    EXPECT_TRUE(Parked(parkedAgain));
    EXPECT_FLOAT_EQ(parkedAgain->CurrHP.Value(), 840.0f);
    // The one killed by the blow is counted as well. The carrier stays responsible for all three
    // until its squad is removed.
    EXPECT_EQ(carrier->Released().size(), 3u);
    // With the slots gone, a later frame must not deal the blow a second time.
    Frame(0.04f, carrier);  // a dead carrier flies nothing
    EXPECT_FLOAT_EQ(fresh->CurrHP.Value(), 840.0f);
}

TEST_F(ZeusTest, RemovingTheSquadReleasesEveryInterceptorAliveOrDeadOrLetGo) {
    auto* registry = PawnManager::Instance();
    // The two passes cover both places where EndGame has to look: the slots of a living carrier
    // and the released pawns of a dead one.
    for (bool carrierDies : {false, true}) {
        Zeus* carrier = Make(20, 20, 3);
        GamePawn* enemy = Enemy(20, 30);
        Frame(0.04f, carrier);
        GamePawn* out = PawnOf(carrier, 0);
        GamePawn* destroyed = PawnOf(carrier, 1);
        GamePawn* parked = PawnOf(carrier, 2);
        Shoot(destroyed);
        parked->gameObject()->SetActive(false);
        grid->RemoveActor(parked);
        carrier->interceptors[2]->Target = nullptr;
        if (carrierDies) carrier->Hit(1e9f);
        // A reference that clears itself is needed, as a raw pointer couldn't tell that the pawn
        // has been destroyed.
        const engine::Ref<GamePawn> destroyedRef = destroyed;
        carrier->EndGame();
        EXPECT_TRUE(carrier->interceptors.empty());
        EXPECT_TRUE(carrier->Released().empty());
        Tick();  // deferred destroys: the dead carrier and its dead interceptor go
        EXPECT_EQ(destroyedRef.get(), nullptr) << carrierDies;
        const auto& pool = registry->pawnPools[PawnKind::Interceptor1];
        for (GamePawn* pawn : {out, parked}) {
            EXPECT_FALSE(pawn->gameObject()->activeSelf());
            EXPECT_EQ(pawn->ComeoutCount(), 0u);
            // Exactly one entry: none would mean the pawn was lost, and two would let the pool
            // hand it out twice.
            EXPECT_EQ(std::count(pool.begin(), pool.end(), pawn), 1) << carrierDies;
        }
        grid->RemoveActor(enemy);  // made by code, not by the registry
        EXPECT_EQ(CheckGrid(*grid, *registry), "");
        // Empties the shared pool so that the second pass counts just the pawns it returned
        // itself.
        registry->pawnPools[PawnKind::Interceptor1].clear();
    }
}

TEST_F(ZeusTest, ASlotWhosePawnIsGoneIsSkippedInRebuildFlightAndHandOut) {
    Zeus* carrier = Make(20, 20, 2);
    GamePawn* enemy = Enemy(20, 25);
    // Destroys the pawn outright, which differs from being shot: there is no dead pawn left in the
    // slot to restore.
    engine::DestroyImmediate(PawnOf(carrier, 0)->gameObject());
    // These 6 s exceed the 4 s rebuild delay. The timer still reads 4 afterwards, so an empty slot
    // doesn't count as a destroyed interceptor, and slot 1 is served as usual.
    for (int i = 0; i < 150; ++i)
        Frame(0.04f, carrier);
    EXPECT_EQ(carrier->interceptors[0]->Pawn.get(), nullptr);
    EXPECT_EQ(carrier->interceptors[0]->Target.get(), nullptr);
    EXPECT_EQ(carrier->interceptors[1]->Target.get(), enemy);
    EXPECT_FLOAT_EQ(carrier->CreateTimer, 4.0f);
    carrier->EndGame();
}

TEST_F(ZeusTest, WalksLikeEveryUnitAndWidensItsSearchOnTheCentreRow) {
    Zeus* carrier = Make(20, 100);
    Frame(0.04f, carrier);
    ASSERT_EQ(carrier->CurrState, PawnState::Run);
    EXPECT_EQ(carrier->TileY, 101);
    // With a speed of 0 the distance to the next tile could never shrink. Treating that as arrival
    // puts the carrier on the centre of row 101 and lets it go on to 102.
    carrier->MoveSpeed = 0;  // a zero step counts as arrival
    Frame(0.04f, carrier);
    ExpectNear(carrier->transform()->position(), grid->GetCenterPosition(20, 101));
    EXPECT_EQ(carrier->TileY, 102);

    // On row 138 there is nowhere further to walk, so each 0.2 s decision that finds nobody widens
    // the search by 10: 25, 35, 45.
    Zeus* still = Make(60, 138);
    for (int decision = 1; decision <= 3; ++decision) {
        Frame(0.2f, still);
        EXPECT_EQ(still->SearchRange, 15 + 10 * decision);
    }
}

}  // namespace
}  // namespace units_test
