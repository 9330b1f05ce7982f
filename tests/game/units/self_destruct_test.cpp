/*
 * Places a self-destructing unit and its possible victims on a tile grid, advances the unit with
 * Frame, and checks whether it rams, whom the blast damages and when it decides again. Make builds
 * the unit with known values and counts its deaths in the fixture. Enemy gives victims so much
 * health that Lost can read the damage straight from what is missing. Spark finds the collision
 * effect in the shared EffectManager. Tests that loop over cases end their pawns between cases,
 * because leftovers on the grid would become targets or victims of the next one.
 */
#include "game/units/self_destruct.h"

#include "support/math_expect.h"
#include "support/units_fixture.h"

namespace units_test {
namespace {

using engine::testing::ExpectNear;
using game::SelfDestruct;

class SelfDestructTest : public UnitsTest {
protected:
    // The default range of 0 damages the target alone. The values are written over whatever Unit
    // set up, so a test can rely on 100 damage per blow and a walk of 3 units a second.
    SelfDestruct* Make(int x, int y, std::int32_t range = 0, ActorSide side = ActorSide::Player) {
        SelfDestruct* unit = Unit<SelfDestruct>(x, y, side);
        unit->AttackPower = 100;
        unit->MoveSpeed = 3;
        unit->AttackRange = range;
        unit->CollisionEffect = "HitSpark";
        // The callback counts into the fixture, so units made by one test share the counter. A
        // test that makes several has to zero it before it checks the next one.
        unit->OnDeath = [this](PawnKind, std::uint8_t) { ++deaths; };
        return unit;
    }
    // A fresh enemy with plenty of hit points.
    GamePawn* Enemy(int x, int y) { return Unit(x, y, ActorSide::Enemy, 100000); }
    // Only meaningful for a pawn whose health was set to 100000. A pawn with the fixture's default
    // health would read as heavily damaged.
    static float Lost(const GamePawn* pawn) { return 100000.0f - pawn->CurrHP.Value(); }
    // The newest spark the unit showed.
    static game::GameEffect* Spark() {
        game::GameEffect* newest = nullptr;
        // There is no early exit, so the last match in the list wins. Null and inactive entries
        // are passed over, and the result stays null when no spark is showing, which is why
        // callers assert it first.
        for (const auto& effect : game::EffectManager::Instance()->activeEffects)
            if (effect && effect->Key == "HitSpark" && effect->gameObject()->activeSelf())
                newest = effect.get();
        return newest;
    }
    int deaths = 0;
};

TEST_F(SelfDestructTest, RamsTheTargetAloneOrItsSideAroundItAndDiesOnce) {
    // The blast is a square of tiles around the target at (10, 10). With range 1 it spans columns
    // 9 to 11, so (11, 11) and (9, 10) are hit while (12, 10), two columns off, needs range 2.
    const struct {
        std::int32_t range;
        bool near1, near2, far;  // (11, 11), (9, 10), (12, 10) damaged
    } cases[] = {
        {0, false, false, false},
        {1, true, true, false},
        {2, true, true, true},
    };
    for (const auto& c : cases) {
        deaths = 0;
        SelfDestruct* unit = Make(10, 8, c.range);
        GamePawn* target = Enemy(10, 10);
        GamePawn* near1 = Enemy(11, 11);
        GamePawn* near2 = Enemy(9, 10);
        GamePawn* far = Enemy(12, 10);
        SteadyHits();
        Frame(0.04f, unit);
        EXPECT_EQ(unit->CurrState, PawnState::Death) << c.range;
        EXPECT_FALSE(unit->gameObject()->activeSelf());
        EXPECT_EQ(unit->ComeoutCount(), 0u);
        EXPECT_EQ(deaths, 1);
        EXPECT_FLOAT_EQ(Lost(target), 100.0f);
        EXPECT_FLOAT_EQ(Lost(near1), c.near1 ? 100.0f : 0.0f) << c.range;
        EXPECT_FLOAT_EQ(Lost(near2), c.near2 ? 100.0f : 0.0f) << c.range;
        EXPECT_FLOAT_EQ(Lost(far), c.far ? 100.0f : 0.0f) << c.range;
        game::GameEffect* spark = Spark();
        ASSERT_TRUE(spark);
        // The spark belongs where the ray enters the target's volume, not at its centre: the
        // target stands at z = 10 and the near side is at 9.38.
        EXPECT_NEAR(spark->transform()->position().z, 10.0f - 0.62f, 0.01f);
        // A further frame on the dead unit must not ram or report again, so the count stays at 1.
        Frame(0.04f, unit);
        EXPECT_EQ(deaths, 1);
        for (GamePawn* pawn : {target, near1, near2, far})
            pawn->EndGame();
        unit->EndGame();
        // Clears the old spark, or Spark could return it in the next case and hide a missing one.
        game::EffectManager::Instance()->RemoveAll();
    }
}

TEST_F(SelfDestructTest, ContactNeedsTheRayToMeetTheHitVolumeWithinTheFramesWalkAndAReach) {
    // 1.5 plus 3 × 0.04 = 1.62 units; the volume's near side is 0.62 short of its centre.
    const struct {
        // The near side lies at 0.38, 1.38 and 2.38 units for distances 1, 2 and 3. Only the last
        // is beyond the 1.62 that the ray covers.
        int distance;
        bool contact;
    } cases[] = {{1, true}, {2, true}, {3, false}};
    for (const auto& c : cases) {
        SelfDestruct* unit = Make(20, 20);
        GamePawn* target = Enemy(20, 20 + c.distance);
        Frame(0.04f, unit);
        EXPECT_EQ(unit->CurrState == PawnState::Death, c.contact) << c.distance;
        // Short of contact the unit keeps both its target and its walk. It is still alive here, so
        // it must be ended before the next case starts on the same tile.
        if (!c.contact) {
            EXPECT_EQ(unit->CurrState, PawnState::Run);
            EXPECT_EQ(unit->CurrTarget.get(), target);
            unit->EndGame();
        }
        target->EndGame();
    }
}

// The ray meets the friend at z = 9 first, so the spark appears at 8.38. Damage follows the chosen
// target instead of the first volume met, and range 0 leaves the friend at its full 1000.
TEST_F(SelfDestructTest, AHitVolumeInTheWayDoesNotShieldTheTargetButTakesTheSpark) {
    SelfDestruct* unit = Make(10, 8);
    GamePawn* friendInTheWay = Unit(10, 9, ActorSide::Player);
    GamePawn* target = Enemy(10, 10);
    SteadyHits();
    Frame(0.04f, unit);
    EXPECT_EQ(unit->CurrState, PawnState::Death);
    EXPECT_FLOAT_EQ(Lost(target), 100.0f);
    EXPECT_FLOAT_EQ(friendInTheWay->CurrHP.Value(), 1000.0f);
    ASSERT_TRUE(Spark());
    EXPECT_NEAR(Spark()->transform()->position().z, 9.0f - 0.62f, 0.01f);
}

// Interceptors are ignored when choosing a target but not when dealing damage. The escort at (11,
// 12) is one column from the target at (10, 12), inside a blast of range 1.
TEST_F(SelfDestructTest, PassesOverInterceptorsButItsBlastTakesThemToo) {
    SelfDestruct* unit = Make(10, 8, 1);
    GamePawn* interceptor = Enemy(10, 9);
    interceptor->PawnType = PawnKind::Interceptor2;
    GamePawn* escort = Enemy(11, 12);
    escort->PawnType = PawnKind::Interceptor2;
    GamePawn* target = Enemy(10, 12);
    SteadyHits();
    Frame(0.04f, unit);
    // The interceptor in front is passed over: the target, two tiles on, is still out of reach.
    EXPECT_EQ(unit->CurrTarget.get(), target);
    EXPECT_EQ(unit->CurrState, PawnState::Run);
    // Each frame walks 0.12 units, and the near side starts at 3.38 with 1.62 needed, so about 15
    // frames of walking suffice. The limit of 50 only stops a unit that never arrives from hanging
    // the test.
    for (int i = 0; i < 50 && unit->CurrState != PawnState::Death; ++i)
        Frame(0.04f, unit);
    ASSERT_EQ(unit->CurrState, PawnState::Death);
    EXPECT_FLOAT_EQ(Lost(target), 100.0f);
    EXPECT_FLOAT_EQ(Lost(escort), 100.0f);
}

TEST_F(SelfDestructTest, AWideVictimIsHitOncePerListedTileAndAnEmptyBlastStillKills) {
    SelfDestruct* unit = Make(10, 8, 1);
    GamePawn* target = Enemy(10, 10);
    SceneObject* object = SceneObject::Create("Wide");
    auto* wide = object->AddComponent<GamePawn>();
    wide->ActorType = ActorSide::Enemy;
    // The sizes count tiles beyond the first, so 1 by 1 here makes a pawn of two tiles by two.
    wide->sizeMaxX = 1;
    wide->sizeMaxY = 1;
    wide->HitPoint = 100000;
    wide->Init();
    wide->transform()->SetPosition(grid->GetCenterPosition(11, 11));
    wide->StartGame();
    grid->AddActor(wide, true);  // tiles (11..12, 11..12): one of them within the blast
    SteadyHits();
    Frame(0.04f, unit);
    ASSERT_EQ(unit->CurrState, PawnState::Death);
    EXPECT_FLOAT_EQ(Lost(target), 100.0f);
    EXPECT_FLOAT_EQ(Lost(wide), 100.0f);

    // A 2 x 2 victim wholly inside a blast of 2 takes four blows.
    deaths = 0;
    // Range 2 around (30, 10) reaches row 12 and column 32. The wide pawn on columns 30 to 31 and
    // rows 11 to 12 is therefore listed four times and loses 4 × 100.
    SelfDestruct* second = Make(30, 8, 2);
    GamePawn* other = Enemy(30, 10);
    // The pawn leaves the grid before it moves and is added again afterwards, so that it isn't
    // still listed on its old tiles. Its health is then refilled, because Lost measures from
    // 100000.
    grid->RemoveActor(wide);
    wide->transform()->SetPosition(grid->GetCenterPosition(30, 11));
    grid->AddActor(wide, true);
    wide->CurrHP.Value(100000);
    Frame(0.04f, second);
    EXPECT_FLOAT_EQ(Lost(wide), 400.0f);
    EXPECT_FLOAT_EQ(Lost(other), 100.0f);
    EXPECT_EQ(deaths, 1);

    deaths = 0;
    // A range of -1 lists no tile at all. Even the target is spared, yet the unit still dies and
    // reports it once.
    SelfDestruct* lonely = Make(50, 8, -1);
    GamePawn* untouched = Enemy(50, 10);
    Frame(0.04f, lonely);
    EXPECT_EQ(lonely->CurrState, PawnState::Death);
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(Lost(untouched), 0.0f);
}

// The ghost is the nearest target but has no volume for the ray to meet, so the unit can neither
// ram it nor walk closer. It must go on deciding without leaving its tile.
TEST_F(SelfDestructTest, AnUnreachableNeighbourKeepsARunningUnitDecidingEveryFrame) {
    SelfDestruct* unit = Make(10, 10);
    // A target with no hit volume, boxed in by its own side.
    SceneObject* object = SceneObject::Create("Ghost");
    auto* ghost = object->AddComponent<GamePawn>();
    ghost->ActorType = ActorSide::Enemy;
    ghost->HitPoint = 100;
    ghost->Init();
    ghost->transform()->SetPosition(grid->GetCenterPosition(10, 11));
    ghost->StartGame();
    grid->AddActor(ghost, true);
    unit->CurrState = PawnState::Run;
    // A destination equal to the present position means the walk is already over, so the frame
    // goes on to a new decision.
    unit->movePosition = unit->transform()->position();
    for (int i = 0; i < 5; ++i) {
        // Clearing the target makes a fresh decision visible: only a new search can put the ghost
        // back. As that search finds somebody, the range stays at 15.
        unit->CurrTarget = nullptr;
        Frame(0.04f, unit);
        EXPECT_EQ(unit->CurrState, PawnState::Run);
        EXPECT_EQ(unit->CurrTarget.get(), ghost);  // decided again this frame
        EXPECT_EQ(unit->SearchRange, 15);
        ExpectNear(unit->transform()->position(), grid->GetCenterPosition(10, 10));
    }
    unit->CurrState = PawnState::Idle;
    // The first frame leaves 0.06 s of the 0.1 s wait, so nothing is decided. The next one, of
    // 0.08 s, uses it up and the ghost is found.
    unit->thinkTimer = 0.1f;
    unit->CurrTarget = nullptr;
    Frame(0.04f, unit);
    EXPECT_EQ(unit->CurrTarget.get(), nullptr);  // an idle unit waits for its think period
    Frame(0.08f, unit);
    EXPECT_EQ(unit->CurrTarget.get(), ghost);
    EXPECT_EQ(unit->CurrState, PawnState::Idle);
}

TEST_F(SelfDestructTest, PlayersRamEnemiesWhileEnemiesAndNeutralsRamPlayers) {
    const struct {
        ActorSide own, other;
        bool rams;
    } cases[] = {
        {ActorSide::Player, ActorSide::Enemy, true},
        {ActorSide::Player, ActorSide::Neutrality, false},
        {ActorSide::Enemy, ActorSide::Player, true},
        {ActorSide::Neutrality, ActorSide::Player, true},
        {ActorSide::Enemy, ActorSide::Enemy, false},
    };
    for (const auto& c : cases) {
        SelfDestruct* unit = Make(40, 40, 0, c.own);
        // One tile apart is well within contact, so a unit that survives the frame did so because
        // the other side is no target for it.
        GamePawn* other = Unit(40, 41, c.other);
        Frame(0.04f, unit);
        EXPECT_EQ(unit->CurrState == PawnState::Death, c.rams) << static_cast<int>(c.own);
        unit->EndGame();
        other->EndGame();
    }
}

TEST_F(SelfDestructTest, OnTheCentreRowWithNobodyInSightItsSearchGrowsEachDecision) {
    SelfDestruct* unit = Make(60, 138);
    for (int decision = 1; decision <= 4; ++decision) {
        // A frame of 0.2 s covers one think period, so each pass makes one decision: 25, 35, 45,
        // then 55. StartGame has to undo this growth for the unit's next life.
        Frame(0.2f, unit);
        EXPECT_EQ(unit->SearchRange, 15 + 10 * decision);
        EXPECT_EQ(unit->CurrState, PawnState::Idle);
    }
    unit->StartGame();
    EXPECT_EQ(unit->SearchRange, 15);
}

}  // namespace
}  // namespace units_test
