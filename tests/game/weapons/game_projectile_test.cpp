/*
 * Checks shots from firing to strike: homing, along a direction, penetrating, hitting an area,
 * chaining to further pawns, and going back to the effect pool. Kind() registers a shot template
 * under a new key, Shot() takes an instance from the pool, Fire() aims it and Fly() runs frames in
 * which the effects are updated. Results are read from the shot's fields, the pawns' health and
 * the effects still live. The last two tests fire nothing: they compare KeepsClearOf(), which
 * tells whether a step stays clear of a pawn, with raycasts along the same segment.
 */
#include "game/weapons/game_projectile.h"

#include <cmath>
#include <random>

#include "engine/assets/template.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/effects/effect_manager.h"
#include "support/battle_fixture.h"
#include "support/math_expect.h"

namespace battle_test {
namespace {

using game::EffectManager;
using game::GameProjectile;

class ProjectileTest : public BattleTest {
protected:
    // The grid has to exist before Unit() adds pawns to it. The fixed seed makes the random spread
    // of the damage repeat from run to run.
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
        effects = EffectManager::Instance();
        engine::Random::InitState(4);
    }
    // A shot kind of the given fields, with a flying part "Bolt" and a Laser part.
    std::string Kind(const std::string& fields) {
        // googletest builds a new fixture for each test, so the count starts over and the first
        // kind of a test is always TestShot1. A test below relies on that name.
        const std::string key = "TestShot" + std::to_string(++kinds);
        // The fields are spliced in behind a comma, so the text must hold at least one JSON member
        // and must not end in a comma. If no template can be read from it, the check below prints
        // the text.
        auto original = engine::ReadTemplate(
            R"({"components": [{"type": "GameProjectile", "fields": {"deleteAfters": ["Bolt"], )" +
                fields +
                R"(}}], "children": [{"name": "Bolt"}, {"name": "Laser", "components": [{"type": "ParticleSystemRenderer"}, {"type": "ProjectileEvent", "fields": {"Type": "Laser", "LaserOffset": 0.5, "LengthScale": 2}}]}]})",
            key);
        EXPECT_TRUE(original) << fields;
        // ActiveEffect() finds the kind by its key from here on.
        effects->effectTemplates[key] = original;
        return key;
    }
    // x and z are world positions. Health is set after StartGame() so that the pawn enters the
    // test with the 10000 that Hurt() compares with.
    GamePawn* Unit(PawnKind kind, float x, float z) {
        GamePawn* pawn = FighterData::CreatePawn(kind, {x, 0, z});
        pawn->StartGame();
        pawn->CurrHP.Value(10000.0f);
        grid->AddActor(pawn, true);
        return pawn;
    }
    // Gives null when no effect comes for the key or when its object has no GameProjectile. The
    // shot has no aim yet; the test still has to call Fire().
    GameProjectile* Shot(const std::string& key, GamePawn* owner, Vector3 at) {
        engine::SceneObject* object = effects->ActiveEffect(key, owner, at);
        return object ? object->GetComponent<GameProjectile>() : nullptr;
    }
    // Frames of the effect pool alone, until the condition holds (at most `frames`).
    template <class Condition>
    void Fly(Condition condition, int frames = 100) {
        // The condition is asked before each frame, so one that already holds costs no frame.
        // Running out of frames is not reported, so the caller has to check the outcome itself.
        for (int i = 0; i < frames && !condition(); ++i) {
            Tick();
            effects->UpdateEffects();
        }
    }
    // Runs exactly this many frames. A call such as Fly(2) would fit the template above as well,
    // but a plain function wins over a template that matches equally well.
    void Fly(int frames) {
        Fly([] { return false; }, frames);
    }
    // Skips empty entries and effects that are inactive, so a released shot no longer counts even
    // if it is still listed. Each match adds 1.
    int Live(const std::string& key) const {
        int count = 0;
        for (const auto& effect : effects->activeEffects)
            count += effect && effect->Key == key && effect->gameObject()->activeSelf();
        return count;
    }
    // Fits only pawns that started with Unit()'s 10000; a pawn given other health has to be
    // checked by its CurrHP.
    static bool Hurt(const GamePawn* pawn) { return pawn->CurrHP.Value() < 10000.0f; }

    WorldManager* grid = nullptr;
    EffectManager* effects = nullptr;
    int kinds = 0;
};

TEST_F(ProjectileTest, AHomingShotStrikesOnlyItsTargetAndDamagesThroughItsOwner) {
    const std::string key = Kind(R"("speed": 20, "LifeTime": 3, "collisionKey": "HitSpark")");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    // This pawn and the next stand on the way to the target, one of each side, so the shot has to
    // pass friend and foe alike.
    GamePawn* between = Unit(PawnKind::Marauder2, 55, 50);
    GamePawn* friendBetween = Unit(PawnKind::Marauder1, 57, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    // Fire() enters the target in the chain list at once, which keeps a later link from choosing
    // it again.
    EXPECT_EQ(shot->ChainTargets.size(), 1u);
    EXPECT_TRUE(shot->deleteAfters[0]->activeSelf());
    Fly([&] { return shot->isHit; });
    ASSERT_TRUE(shot->isHit);
    EXPECT_TRUE(Hurt(target));
    EXPECT_FALSE(Hurt(between)) << "other pawns on the way are passed";
    EXPECT_FALSE(Hurt(friendBetween));
    EXPECT_EQ(Live("HitSpark"), 1);
    EXPECT_FALSE(shot->deleteAfters[0]->activeSelf()) << "the flying parts hide at the strike";
    // Damage: (120 - 30) times 0.8 to 1.2.
    EXPECT_GE(10000.0f - target->CurrHP.Value(), 72.0f - 1e-3f);
    // Floats near 10000 lie about 0.001 apart, so a difference of two health values is only exact
    // to that much; hence the margin on both bounds.
    EXPECT_LE(10000.0f - target->CurrHP.Value(), 108.0f + 1e-3f);
}

TEST_F(ProjectileTest, AShotAtATargetThatDiedIsReleasedWithoutDamage) {
    // ChainEffect names TestShot1, the key of this very kind, since it is the first one made in
    // the test. A chain would therefore show up as a live shot under the same key, and the pawn at
    // x 61 is there to be its next target.
    const std::string key = Kind(
        R"("speed": 10, "LifeTime": 3, "collisionKey": "HitSpark", "ChainCount": 1, "ChainEffect": "TestShot1")");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    Unit(PawnKind::Marauder2, 61, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    Fly(2);
    target->Hit(1e9f);
    // Read after the killing blow, so that the comparison below shows only what the shot itself
    // might add.
    const float hp = target->CurrHP.Value();
    Fly(1);
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_EQ(target->CurrHP.Value(), hp);
    EXPECT_EQ(Live("HitSpark"), 0);
    EXPECT_EQ(Live(key), 0) << "no chain";
}

TEST_F(ProjectileTest, AShotAtAUnitWhoseSquadWasRemovedIsReleasedAndLeavesItInThePool) {
    const std::string key = Kind(R"("speed": 10, "LifeTime": 3, "collisionKey": "HitSpark")");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    // With 1 health left, even a weak strike would kill the unit and reach OnDeath, so the checks
    // below would notice it.
    target->CurrHP.Value(1.0f);
    int deaths = 0;
    target->OnDeath = [&deaths](PawnKind, std::uint8_t) { ++deaths; };
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    Fly(2);
    // The unit leaves without dying, so looking for the Death state would not be enough to make
    // the shot give up.
    target->EndGame();  // its squad is removed: the unit goes back to its pool
    ASSERT_FALSE(target->gameObject()->activeSelf());
    Fly(1);
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_FALSE(shot->isHit);
    EXPECT_EQ(target->CurrHP.Value(), 1.0f);
    EXPECT_NE(target->CurrState, PawnState::Death);
    EXPECT_EQ(deaths, 0) << "the old squad hears of no death";
    EXPECT_EQ(Live("HitSpark"), 0);
}

TEST_F(ProjectileTest, AShotAtAUnitHandedOutAgainInTheSameFrameSparesTheNewUnit) {
    const std::string key = Kind(R"("speed": 10, "LifeTime": 3, "collisionKey": "HitSpark")");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    Fly(2);
    // The same object returns as a new unit at x 53, on the way to the old place. A shot that
    // still followed the pointer, or struck whatever lies ahead, would hurt it.
    GamePawn* fresh = HandOutAgain(target, {53, 0, 50});
    ASSERT_EQ(fresh, target);
    fresh->CurrHP.Value(10000.0f);
    // Stops on either outcome, a hurt unit or a released shot; the checks that follow tell which
    // one came.
    Fly([&] { return Hurt(fresh) || !shot->gameObject()->activeSelf(); });
    EXPECT_FALSE(Hurt(fresh)) << "the new unit is not what the shot was fired at";
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_FALSE(shot->isHit);
    EXPECT_EQ(Live("HitSpark"), 0);
}

TEST_F(ProjectileTest, ADirectionShotStrikesOnlyWhenTheFirstHitIsOfItsSide) {
    // Speed, start and spacing belong together: the pawns at 55 and 57.2 must be met within one
    // step, as only the first hit of a step is tested for its side. If a step ended between them,
    // the second pawn would come first in the next step and be struck.
    const std::string key = Kind(R"("speed": 100, "LifeTime": 3)");
    GamePawn* owner = Unit(PawnKind::Berserker2, 50, 50);
    GamePawn* other = Unit(PawnKind::Marauder2, 55, 50);   // first in the step: not its side
    GamePawn* hidden = Unit(PawnKind::Marauder1, 57, 50);  // later in the same step
    hidden->transform()->SetPosition({57.2f, 0, 50});
    GamePawn* later = Unit(PawnKind::Marauder1, 66, 50);
    GameProjectile* shot = Shot(key, owner, {53.5f, 0.5f, 50});
    // The direction has length 2, so Fire() has to cope with a vector that is not normalised.
    shot->Fire(Vector3{2, 0, 0}, ActorSide::Player);
    EXPECT_EQ(shot->target.get(), nullptr);
    Fly([&] { return shot->isHit; });
    ASSERT_TRUE(shot->isHit);
    EXPECT_EQ(shot->target.get(), later);
    EXPECT_FALSE(Hurt(other));
    EXPECT_FALSE(Hurt(hidden)) << "passed behind a pawn of the other side";
    EXPECT_TRUE(Hurt(later));
    // There was no target at Fire(), and the pawn struck on the way is not entered in the chain
    // either.
    EXPECT_TRUE(shot->ChainTargets.empty());
}

TEST_F(ProjectileTest, APenetratingShotStrikesEachPawnItCrossesOnce) {
    const std::string key =
        Kind(R"("speed": 10, "LifeTime": 3, "IsPenetration": true, "collisionKey": "HitSpark")");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* foe = Unit(PawnKind::Marauder2, 54, 50);
    GamePawn* own = Unit(PawnKind::Marauder1, 57, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    // Long enough to cross all three pawns. hitPawns remembers who was struck, so frames spent
    // inside the same collider do not strike again, and isHit stays false because no strike ends
    // the flight.
    Fly(60);
    EXPECT_TRUE(Hurt(foe));
    EXPECT_TRUE(Hurt(own)) << "no side test on a penetrating shot";
    EXPECT_TRUE(Hurt(target));
    EXPECT_EQ(shot->hitPawns.size(), 3u);
    EXPECT_FALSE(shot->isHit) << "it flies on";

    // Handed out again, it starts with nobody struck.
    target->CurrHP.Value(10000.0f);
    shot->DeleteEffect();
    GameProjectile* again = Shot(key, owner, {50, 0.5f, 50.6f});
    ASSERT_EQ(again, shot);
    again->Fire(target);
    // The pool gave back the same object. If the target were still listed from the first flight,
    // the second would pass it without a strike.
    EXPECT_TRUE(again->hitPawns.empty());
    Fly(60);
    EXPECT_TRUE(Hurt(target));
}

TEST_F(ProjectileTest, APenetratingAreaShotTakesTheTargetsSquareOnceAndADirectionShotThePawn) {
    const std::string key =
        Kind(R"("speed": 10, "LifeTime": 3, "IsPenetration": true, "AttackRange": 2)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    // Off by 2 in both x and z, which is 2.83 in a straight line, yet inside a range of 2: the
    // area is a square, not a circle. The next pawn is 3 off in x and so outside.
    GamePawn* near = Unit(PawnKind::Marauder2, 62, 52);
    GamePawn* outside = Unit(PawnKind::Marauder2, 63, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    Fly(60);
    EXPECT_TRUE(Hurt(target));
    EXPECT_TRUE(Hurt(near));
    EXPECT_FALSE(Hurt(outside));
    // Kept to show that the second shot, flying along z 80, takes nothing from the first group.
    const float once = near->CurrHP.Value();

    // Along a direction there is no target to centre the area on: the struck pawn alone.
    GamePawn* struck = Unit(PawnKind::Marauder2, 60, 80);
    GamePawn* beside = Unit(PawnKind::Marauder2, 60, 82);  // off the line, within 2 tiles
    GameProjectile* blind = Shot(key, owner, {55, 0.5f, 80});
    blind->Fire(Vector3{1, 0, 0}, ActorSide::Enemy);
    Fly(20);
    EXPECT_TRUE(Hurt(struck));
    EXPECT_FALSE(Hurt(beside));
    EXPECT_EQ(near->CurrHP.Value(), once);
}

TEST_F(ProjectileTest, AChainLinksToTheNextPawnNotYetInIt) {
    const std::string link = Kind(R"("speed": 20, "LifeTime": 3, "ChainRange": 4)");
    // The raw string ends right after the opening quote of ChainEffect's value; the key of the
    // link and the closing quote are joined on behind it.
    const std::string key =
        Kind(R"("speed": 20, "LifeTime": 3, "ChainCount": 2, "ChainRange": 4, "ChainEffect": ")" +
             link + "\"");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* a = Unit(PawnKind::Marauder2, 60, 50);
    GamePawn* b = Unit(PawnKind::Marauder2, 62, 51);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(a);
    Fly([&] { return shot->isHit; });
    ASSERT_TRUE(shot->isHit);
    GameProjectile* first = nullptr;
    // The strike itself took the link from the pool, so the test has no pointer to it and looks it
    // up among the active effects by its key.
    for (const auto& effect : effects->activeEffects) {
        if (effect && effect->Key == link) first = dynamic_cast<GameProjectile*>(effect.get());
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->target.get(), b);
    // The link carries one less than the 2 of the shot that made it, and its list has its own
    // target in front of the one struck before.
    EXPECT_EQ(first->ChainCount, 1);
    ASSERT_EQ(first->ChainTargets.size(), 2u);
    EXPECT_EQ(first->ChainTargets[0].get(), b);
    EXPECT_EQ(first->ChainTargets[1].get(), a);
    Fly([&] { return first->isHit; });
    EXPECT_TRUE(Hurt(b));
    EXPECT_EQ(Live(link), 1) << "A and B are both in the chain: it ends";

    // A pooled link starts again from its template's ChainCount.
    first->DeleteEffect();
    // The chain had set this object's count to 1. The text of its kind names no ChainCount, so a
    // shot fired afresh has to read 0 again, or old chains would leak into new shots.
    GameProjectile* reused = Shot(link, owner, {50, 0.5f, 50.6f});
    ASSERT_EQ(reused, first);
    reused->Fire(a);
    EXPECT_EQ(reused->ChainCount, 0);
}

TEST_F(ProjectileTest, LaserPartsStretchToTheTargetsDistance) {
    const std::string key = Kind(R"("speed": 10, "LifeTime": 3)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    // Shot and target are both at height 0, so they are exactly 10 apart. With LengthScale 2 and
    // LaserOffset 0.5 the renderer gets -(10 * 2 - 0.5) = -19.5.
    GameProjectile* shot = Shot(key, owner, {50, 0, 50});
    shot->Fire(target);
    ASSERT_EQ(shot->laserEvents.size(), 1u);
    ASSERT_TRUE(shot->laserEvents[0]->particleRenderer);
    EXPECT_FLOAT_EQ(shot->laserEvents[0]->particleRenderer->lengthScale, -19.5f);
    // The template's one ProjectileEvent is of type Laser, so it belongs in laserEvents alone.
    EXPECT_TRUE(shot->collisionEvents.empty());
}

TEST_F(ProjectileTest, ADirectionShotShowsItsFlyingPartsAgainAfterAStrikeHidThem) {
    const std::string key = Kind(R"("speed": 20, "LifeTime": 3)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 55, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    Fly([&] { return shot->isHit; });
    ASSERT_FALSE(shot->deleteAfters[0]->activeSelf());
    shot->DeleteEffect();
    GameProjectile* again = Shot(key, owner, {50, 0.5f, 50.6f});
    ASSERT_EQ(again, shot);
    // The parts belong to the pooled object and are still hidden from its last strike, so this
    // form of Fire() has to show them as the one with a target does.
    again->Fire(Vector3{1, 0, 0}, ActorSide::Enemy);
    EXPECT_TRUE(again->deleteAfters[0]->activeSelf());
}

TEST_F(ProjectileTest, AShotOnItsAimPointStrikesWithoutADirection) {
    const std::string key = Kind(R"("speed": 10, "LifeTime": 3)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    // Starts exactly on the aim point, so the way left has length zero and dividing by it would
    // give NaN. The shot has to strike in its first frame instead.
    GameProjectile* shot = Shot(key, owner, {60, target->HitOffsetY, 50});
    shot->Fire(target);
    Fly(1);
    EXPECT_TRUE(shot->isHit);
    EXPECT_TRUE(Hurt(target));
    const Vector3 p = shot->transform()->position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

TEST_F(ProjectileTest, AShotOfADeadOwnerStillDealsItsDamage) {
    const std::string key = Kind(R"("speed": 20, "LifeTime": 3)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 58, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    // The owner dies while the shot is in the air. Damage goes through the owner, so a dead one
    // must still serve for it.
    owner->Hit(1e9f);
    Fly([&] { return shot->isHit; });
    EXPECT_TRUE(Hurt(target));
}

TEST_F(ProjectileTest, TheAimHeightIsTheTargetsHitOffsetAsAWorldHeight) {
    const std::string high = Kind(R"("speed": 5, "LifeTime": 3)");
    const std::string level = Kind(R"("speed": 5, "LifeTime": 3, "isTargetHitOffsetY": false)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* flyer = Unit(PawnKind::Wasp2, 60, 50);
    // The flyer is placed at height 0 and aimed at by its offset of 1.5. Both shots start at 0.5,
    // so the first has to climb, while the second, with the offset turned off, keeps its height.
    ASSERT_EQ(flyer->HitOffsetY, 1.5f);
    GameProjectile* rising = Shot(high, owner, {50, 0.5f, 50});
    rising->Fire(flyer);
    GameProjectile* flat = Shot(level, owner, {50, 0.5f, 52});
    flat->Fire(flyer);
    Fly(2);
    EXPECT_GT(rising->transform()->position().y, 0.5f);
    EXPECT_FLOAT_EQ(flat->transform()->position().y, 0.5f);
}

// A pawn's shape as the reach test sees it: a top transform, one below it and the collider's
// one below that, each with its own pose.
struct Pose {
    // All three are relative to the parent, as Posed() applies them; for the top object, which has
    // none, they are world values.
    Vector3 at;
    engine::Quaternion turn;
    Vector3 scale;
};
struct ReachCase {
    const char* name;
    Pose root, middle, own;
    // True builds a sphere collider, false a box.
    bool ball;
    Vector3 center;
    Vector3 size;  // the ball's radius in x
};

SceneObject* Posed(const char* name, const Pose& pose, engine::Transform* parent) {
    SceneObject* object = SceneObject::Create(name, parent);
    object->transform()->SetLocalPosition(pose.at);
    object->transform()->SetLocalRotation(pose.turn);
    object->transform()->SetLocalScale(pose.scale);
    return object;
}

// The rule is one-sided: when KeepsClearOf() says true, a cast along the same segment must not
// meet the pawn's collider. False promises nothing, so the answer may be too careful but never too
// bold.
TEST_F(ProjectileTest, AStepKeptClearOfAPawnsCollidersHitsNoneOfThem) {
    const engine::Quaternion none = engine::Quaternion::identity();
    // Turned about all three axes, so a box no longer lies along the world axes and the world box
    // around it is larger than the shape.
    const engine::Quaternion turned = engine::Quaternion::Euler(30, 70, -20);
    const Vector3 one = Vector3::one();
    // clang-format off
    const ReachCase cases[] = {
        {"plain box", {{}, none, one}, {{}, none, one}, {{0, 0.5f, 0}, none, one},
         false, {0, -0.05f, 0}, {1.8f, 1.9f, 1.8f}},
        {"turned root, scaled", {{}, turned, {2, 2, 2}}, {{}, none, one},
         {{0, 0.5f, 0}, none, one}, false, {}, one},
        {"offset, turned and stretched middle", {{}, none, one},
         {{1.5f, 0, -1}, turned, {1, 3, 0.5f}}, {{0.5f, 0.5f, 0}, none, one},
         false, {0.2f, 0, 0}, {1, 2, 1}},
        {"stretched own, off centre", {{}, turned, one}, {{}, none, one},
         {{}, turned, {3, 0.5f, 2}}, false, {0.5f, 0, 0.5f}, one},
        {"negative scales", {{}, none, {-1, 1, 1}}, {{}, none, {1, -2, 1}},
         {{0, 1, 0}, none, {-2, 1, -1}}, false, {}, {-1, 1, 2}},
        {"ball under scales", {{}, turned, {1.5f, 1.5f, 1.5f}}, {{0, 1, 0}, none, {1, 2, 1}},
         {{1, 0, 0}, turned, {2, 1, 1}}, true, {0.3f, 0, 0}, {0.8f, 0, 0}},
    };
    // clang-format on
    std::mt19937 random(7);
    // The engine's numbers for a seed are fixed by the standard, but the distribution's are not.
    // Another library may draw other segments, which is one more reason to keep the count limits
    // below loose.
    std::uniform_real_distribution<float> unit(-1, 1);
    for (const ReachCase& c : cases) {
        const Vector3 centre{40 + 10 * unit(random), 0, 60 + 10 * unit(random)};
        Pose rootPose = c.root;
        rootPose.at = centre;
        SceneObject* top = Posed("Pawn", rootPose, nullptr);
        SceneObject* middle = Posed("Model", c.middle, top->transform());
        SceneObject* own = Posed("Hit", c.own, middle->transform());
        // The casts use kHitMask, so the collider must be on a layer in that mask; otherwise
        // struck would stay at 0.
        own->SetLayer(9);
        engine::Collider* collider = nullptr;
        if (c.ball) {
            auto* ball = own->AddComponent<engine::SphereCollider>();
            ball->SetCenter(c.center);
            ball->SetRadius(c.size.x);
            collider = ball;
        } else {
            auto* box = own->AddComponent<engine::BoxCollider>();
            box->SetCenter(c.center);
            box->SetSize(c.size);
            collider = box;
        }
        // These keep the main check from passing for nothing. A KeepsClearOf() that always said
        // false would leave clear at 0, and casts that never met the shape would leave struck at
        // 0.
        int clear = 0, closeClear = 0, struck = 0;
        for (int i = 0; i < 3000; ++i) {
            // Grown on the way: by its transform, then by its shape.
            if (i == 1000) own->transform()->SetLocalScale(c.own.scale * 2.0f);
            // The doubled scale from step 1000 stays, so the two changes multiply: the plain box
            // is 1.8 wide at first, 3.6 from step 1000 and 7.2 from step 2000. A reach still held
            // from an earlier size would call segments clear that now hit.
            if (i == 2000) {
                if (c.ball) {
                    static_cast<engine::SphereCollider*>(collider)->SetRadius(c.size.x * 2);
                } else {
                    static_cast<engine::BoxCollider*>(collider)->SetSize(c.size * 2.0f);
                }
            }
            // Mostly toward the shape, as shots fly; every third one from close by, in any
            // direction, where only the shape's world box can tell.
            const bool close = i % 3 == 0;
            // Close segments start up to 5 from the centre on each axis, the others up to 12, and
            // those aim at a point within 2 of it.
            const Vector3 origin =
                centre + Vector3{unit(random), unit(random), unit(random)} * (close ? 5.0f : 12.0f);
            const Vector3 toward =
                close ? Vector3{unit(random), unit(random), unit(random)}.normalized()
                      : (centre + Vector3{unit(random), unit(random), unit(random)} * 2.0f - origin)
                            .normalized();
            // unit gives -1 to 1, so adding 1 makes lengths of 0 to 3 for close segments and 0 to
            // 10 for the others. Short ones matter because they may stop just before the shape.
            const float length = (close ? 1.5f : 5.0f) * (unit(random) + 1);
            bool hit = false;
            for (const engine::RaycastHit& h :
                 engine::Physics::RaycastAll(origin, toward, length, GameProjectile::kHitMask))
                hit = hit || h.collider == collider;
            // The cast has seen the collider, as the earlier casts of a battle have.
            const bool kept =
                GameProjectile::KeepsClearOf(*top->transform(), origin, toward, length);
            clear += kept;
            closeClear += close && kept;
            struck += hit;
            EXPECT_FALSE(kept && hit) << c.name << " from " << origin.x << ", " << origin.y << ", "
                                      << origin.z << " for " << length;
        }
        EXPECT_GT(clear, 100) << c.name;
        // A ball is told by its reach alone.
        if (!c.ball) EXPECT_GT(closeClear, 50) << c.name;
        EXPECT_GT(struck, 20) << c.name;
        // The next case is placed in the same region, so this shape has to go before its casts
        // begin.
        engine::DestroyImmediate(top);
    }
    // Under a parent it cannot tell.
    SceneObject* holder = SceneObject::Create("Holder");
    SceneObject* child = SceneObject::Create("Pawn", holder->transform());
    // The segment is a thousand units from an object without colliders, so only the parent can be
    // the reason for false. The same segment is clear for the holder, which is a root.
    EXPECT_FALSE(
        GameProjectile::KeepsClearOf(*child->transform(), {1000, 0, 0}, Vector3::left(), 1));
    EXPECT_TRUE(
        GameProjectile::KeepsClearOf(*holder->transform(), {1000, 0, 0}, Vector3::left(), 1));
}

// What may change below a pawn between two steps of a shot, each moving a collider out to
// about 4 from the root, where the shot's segments go.
struct ReachEdit {
    const char* name;
    // A plain function pointer, so the lambdas in the table can capture nothing and get each
    // object they change as an argument.
    void (*edit)(SceneObject* top, SceneObject* middle, SceneObject* own, SceneObject* spare);
    Vector3 spot;  // where a collider is now, from the root
};

// Puts the same one-sided rule to a pawn whose shape was already asked about and then changed.
// Each edit touches a different level, because an answer held from before has to notice a change
// at the root, in the middle, at the collider, or in which objects hang below.
TEST_F(ProjectileTest, AReachKeptForAPawnFollowsWhatChangesBelowIt) {
    const Pose plain{{}, engine::Quaternion::identity(), Vector3::one()};
    // clang-format off
    const ReachEdit edits[] = {
        {"the collider's own moved", [](SceneObject*, SceneObject*, SceneObject* own, SceneObject*) {
             own->transform()->SetLocalPosition({4, 0, 0}); }, {4, 0, 0}},
        {"the middle moved", [](SceneObject*, SceneObject* middle, SceneObject*, SceneObject*) {
             middle->transform()->SetLocalPosition({0, 0, 4}); }, {0, 0, 4}},
        {"the collider's own stretched", [](SceneObject*, SceneObject*, SceneObject* own, SceneObject*) {
             // The box has a side of 0.5, so a scale of 18 makes it 9 wide. It then reaches 4.5
             // from its centre and covers the spot at 4 without having moved.
             own->transform()->SetLocalScale({18, 1, 18}); }, {4, 0, 0}},
        {"the root stretched", [](SceneObject* top, SceneObject*, SceneObject*, SceneObject*) {
             top->transform()->SetLocalScale({18, 1, 18}); }, {4, 0, 0}},
        {"another collider moved in below the middle",
         [](SceneObject*, SceneObject* middle, SceneObject*, SceneObject* spare) {
             // The spare pawn's collider object, two levels below its root. The pawn's own objects
             // keep their poses here; only what hangs below the middle changes.
             SceneObject* other = spare->GetChild(0)->GetChild(0);
             other->transform()->SetParent(middle->transform(), false);
             other->transform()->SetLocalPosition({4, 0, 0}); }, {4, 0, 0}},
        {"another middle moved in below the root",
         [](SceneObject* top, SceneObject*, SceneObject*, SceneObject* spare) {
             // Takes the spare's whole middle part with its collider below, so the new shape
             // arrives two levels under the root.
             SceneObject* other = spare->GetChild(0);
             other->transform()->SetParent(top->transform(), false);
             other->transform()->SetLocalPosition({-4, 0, 0}); }, {-4, 0, 0}},
    };
    // clang-format on
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1, 1);
    // Builds the same three levels for the pawn and the spare, root, Model and Hit, with the small
    // box on the lowest.
    auto pawn = [&](const char* name, Vector3 at) {
        Pose pose = plain;
        pose.at = at;
        SceneObject* top = Posed(name, pose, nullptr);
        SceneObject* own =
            Posed("Hit", plain, Posed("Model", plain, top->transform())->transform());
        own->SetLayer(9);
        own->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        return top;
    };
    for (const ReachEdit& e : edits) {
        const Vector3 centre{40, 0, 60};
        SceneObject* top = pawn("Pawn", centre);
        SceneObject* middle = top->GetChild(0);
        SceneObject* own = middle->GetChild(0);
        SceneObject* spare = pawn("Spare", {-40, 0, -60});
        // Every collider seen by a cast, and the reach of the pawn as it stands kept.
        engine::Physics::RaycastAll(centre + Vector3{0, 10, 0}, Vector3::down(), 1,
                                    GameProjectile::kHitMask);
        // This has to come before the edit. Without an earlier question there would be nothing
        // held from the old shape, and the loop below could not catch an outdated answer.
        EXPECT_TRUE(GameProjectile::KeepsClearOf(*top->transform(), centre + Vector3{20, 0, 0},
                                                 Vector3::left(), 1))
            << e.name;
        // And its world box, by a step beside it.
        EXPECT_TRUE(GameProjectile::KeepsClearOf(*top->transform(), centre + Vector3{0.6f, 0.6f, 0},
                                                 Vector3::right(), 0.1f))
            << e.name;
        e.edit(top, middle, own, spare);
        int struck = 0;
        for (int i = 0; i < 2000; ++i) {
            // Segments gather around the place where a collider is now. They start up to 6 from it
            // on each axis, aim within 0.3 of it and are up to 8 long, so some reach it and others
            // stop short.
            const Vector3 spot = centre + e.spot;
            const Vector3 origin = spot + Vector3{unit(random), unit(random), unit(random)} * 6.0f;
            const Vector3 toward =
                (spot + Vector3{unit(random), unit(random), unit(random)} * 0.3f - origin)
                    .normalized();
            const float length = 4 * (unit(random) + 1);
            // Judged by the root of what was hit, not by one collider, since some edits bring in a
            // second collider that counts as part of the pawn too.
            bool hit = false;
            for (const engine::RaycastHit& h :
                 engine::Physics::RaycastAll(origin, toward, length, GameProjectile::kHitMask))
                hit = hit || h.transform()->root() == top->transform();
            const bool kept =
                GameProjectile::KeepsClearOf(*top->transform(), origin, toward, length);
            struck += hit;
            EXPECT_FALSE(kept && hit) << e.name << " from " << origin.x << ", " << origin.y << ", "
                                      << origin.z << " for " << length;
        }
        // Shows that a collider really is where spot says; otherwise the check in the loop would
        // hold for lack of hits.
        EXPECT_GT(struck, 20) << e.name;
        engine::DestroyImmediate(top);
        // The edits move only children of the spare, so its root is still an object of its own. It
        // has to go as well, or it would remain in the scene for the next edit.
        engine::DestroyImmediate(spare);
    }
}

}  // namespace
}  // namespace battle_test
