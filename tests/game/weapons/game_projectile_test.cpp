#include "game/weapons/game_projectile.h"

#include <cmath>

#include "engine/assets/template.h"
#include "game/effects/effect_manager.h"
#include "support/battle_fixture.h"
#include "support/math_expect.h"

namespace battle_test {
namespace {

using game::EffectManager;
using game::GameProjectile;

class ProjectileTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
        effects = EffectManager::Instance();
        engine::Random::InitState(4);
    }
    // A shot kind of the given fields, with a flying part "Bolt" and a Laser part.
    std::string Kind(const std::string& fields) {
        const std::string key = "TestShot" + std::to_string(++kinds);
        auto original = engine::ReadTemplate(
            R"({"components": [{"type": "GameProjectile", "fields": {"deleteAfters": ["Bolt"], )" +
                fields +
                R"(}}], "children": [{"name": "Bolt"}, {"name": "Laser", "components": [{"type": "ParticleSystemRenderer"}, {"type": "ProjectileEvent", "fields": {"Type": "Laser", "LaserOffset": 0.5, "LengthScale": 2}}]}]})",
            key);
        EXPECT_TRUE(original) << fields;
        effects->effectTemplates[key] = original;
        return key;
    }
    GamePawn* Unit(PawnKind kind, float x, float z) {
        GamePawn* pawn = FighterData::CreatePawn(kind, {x, 0, z});
        pawn->StartGame();
        pawn->CurrHP.Value(10000.0f);
        grid->AddActor(pawn, true);
        return pawn;
    }
    GameProjectile* Shot(const std::string& key, GamePawn* owner, Vector3 at) {
        engine::SceneObject* object = effects->ActiveEffect(key, owner, at);
        return object ? object->GetComponent<GameProjectile>() : nullptr;
    }
    // Frames of the effect pool alone, until the condition holds (at most `frames`).
    template <class Condition>
    void Fly(Condition condition, int frames = 100) {
        for (int i = 0; i < frames && !condition(); ++i) {
            Tick();
            effects->UpdateEffects();
        }
    }
    void Fly(int frames) {
        Fly([] { return false; }, frames);
    }
    int Live(const std::string& key) const {
        int count = 0;
        for (const auto& effect : effects->activeEffects)
            count += effect && effect->Key == key && effect->gameObject()->activeSelf();
        return count;
    }
    static bool Hurt(const GamePawn* pawn) { return pawn->CurrHP.Value() < 10000.0f; }

    WorldManager* grid = nullptr;
    EffectManager* effects = nullptr;
    int kinds = 0;
};

TEST_F(ProjectileTest, AHomingShotStrikesOnlyItsTargetAndDamagesThroughItsOwner) {
    const std::string key = Kind(R"("speed": 20, "LifeTime": 3, "collisionKey": "HitSpark")");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* between = Unit(PawnKind::Marauder2, 55, 50);
    GamePawn* friendBetween = Unit(PawnKind::Marauder1, 57, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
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
    EXPECT_LE(10000.0f - target->CurrHP.Value(), 108.0f + 1e-3f);
}

TEST_F(ProjectileTest, AShotAtATargetThatDiedIsReleasedWithoutDamage) {
    const std::string key = Kind(
        R"("speed": 10, "LifeTime": 3, "collisionKey": "HitSpark", "ChainCount": 1, "ChainEffect": "TestShot1")");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    Unit(PawnKind::Marauder2, 61, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    Fly(2);
    target->Hit(1e9f);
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
    target->CurrHP.Value(1.0f);
    int deaths = 0;
    target->OnDeath = [&deaths](PawnKind, std::uint8_t) { ++deaths; };
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    Fly(2);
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
    GamePawn* fresh = HandOutAgain(target, {53, 0, 50});
    ASSERT_EQ(fresh, target);
    fresh->CurrHP.Value(10000.0f);
    Fly([&] { return Hurt(fresh) || !shot->gameObject()->activeSelf(); });
    EXPECT_FALSE(Hurt(fresh)) << "the new unit is not what the shot was fired at";
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "back in the pool";
    EXPECT_FALSE(shot->isHit);
    EXPECT_EQ(Live("HitSpark"), 0);
}

TEST_F(ProjectileTest, ADirectionShotStrikesOnlyWhenTheFirstHitIsOfItsSide) {
    const std::string key = Kind(R"("speed": 100, "LifeTime": 3)");
    GamePawn* owner = Unit(PawnKind::Berserker2, 50, 50);
    GamePawn* other = Unit(PawnKind::Marauder2, 55, 50);   // first in the step: not its side
    GamePawn* hidden = Unit(PawnKind::Marauder1, 57, 50);  // later in the same step
    hidden->transform()->SetPosition({57.2f, 0, 50});
    GamePawn* later = Unit(PawnKind::Marauder1, 66, 50);
    GameProjectile* shot = Shot(key, owner, {53.5f, 0.5f, 50});
    shot->Fire(Vector3{2, 0, 0}, ActorSide::Player);
    EXPECT_EQ(shot->target.get(), nullptr);
    Fly([&] { return shot->isHit; });
    ASSERT_TRUE(shot->isHit);
    EXPECT_EQ(shot->target.get(), later);
    EXPECT_FALSE(Hurt(other));
    EXPECT_FALSE(Hurt(hidden)) << "passed behind a pawn of the other side";
    EXPECT_TRUE(Hurt(later));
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
    EXPECT_TRUE(again->hitPawns.empty());
    Fly(60);
    EXPECT_TRUE(Hurt(target));
}

TEST_F(ProjectileTest, APenetratingAreaShotTakesTheTargetsSquareOnceAndADirectionShotThePawn) {
    const std::string key =
        Kind(R"("speed": 10, "LifeTime": 3, "IsPenetration": true, "AttackRange": 2)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    GamePawn* near = Unit(PawnKind::Marauder2, 62, 52);
    GamePawn* outside = Unit(PawnKind::Marauder2, 63, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0.5f, 50.6f});
    shot->Fire(target);
    Fly(60);
    EXPECT_TRUE(Hurt(target));
    EXPECT_TRUE(Hurt(near));
    EXPECT_FALSE(Hurt(outside));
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
    for (const auto& effect : effects->activeEffects) {
        if (effect && effect->Key == link) first = dynamic_cast<GameProjectile*>(effect.get());
    }
    ASSERT_TRUE(first);
    EXPECT_EQ(first->target.get(), b);
    EXPECT_EQ(first->ChainCount, 1);
    ASSERT_EQ(first->ChainTargets.size(), 2u);
    EXPECT_EQ(first->ChainTargets[0].get(), b);
    EXPECT_EQ(first->ChainTargets[1].get(), a);
    Fly([&] { return first->isHit; });
    EXPECT_TRUE(Hurt(b));
    EXPECT_EQ(Live(link), 1) << "A and B are both in the chain: it ends";

    // A pooled link starts again from its template's ChainCount.
    first->DeleteEffect();
    GameProjectile* reused = Shot(link, owner, {50, 0.5f, 50.6f});
    ASSERT_EQ(reused, first);
    reused->Fire(a);
    EXPECT_EQ(reused->ChainCount, 0);
}

TEST_F(ProjectileTest, LaserPartsStretchToTheTargetsDistance) {
    const std::string key = Kind(R"("speed": 10, "LifeTime": 3)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
    GameProjectile* shot = Shot(key, owner, {50, 0, 50});
    shot->Fire(target);
    ASSERT_EQ(shot->laserEvents.size(), 1u);
    ASSERT_TRUE(shot->laserEvents[0]->particleRenderer);
    EXPECT_FLOAT_EQ(shot->laserEvents[0]->particleRenderer->lengthScale, -19.5f);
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
    again->Fire(Vector3{1, 0, 0}, ActorSide::Enemy);
    EXPECT_TRUE(again->deleteAfters[0]->activeSelf());
}

TEST_F(ProjectileTest, AShotOnItsAimPointStrikesWithoutADirection) {
    const std::string key = Kind(R"("speed": 10, "LifeTime": 3)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* target = Unit(PawnKind::Marauder2, 60, 50);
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
    owner->Hit(1e9f);
    Fly([&] { return shot->isHit; });
    EXPECT_TRUE(Hurt(target));
}

TEST_F(ProjectileTest, TheAimHeightIsTheTargetsHitOffsetAsAWorldHeight) {
    const std::string high = Kind(R"("speed": 5, "LifeTime": 3)");
    const std::string level = Kind(R"("speed": 5, "LifeTime": 3, "isTargetHitOffsetY": false)");
    GamePawn* owner = Unit(PawnKind::Berserker1, 50, 50);
    GamePawn* flyer = Unit(PawnKind::Wasp2, 60, 50);
    ASSERT_EQ(flyer->HitOffsetY, 1.5f);
    GameProjectile* rising = Shot(high, owner, {50, 0.5f, 50});
    rising->Fire(flyer);
    GameProjectile* flat = Shot(level, owner, {50, 0.5f, 52});
    flat->Fire(flyer);
    Fly(2);
    EXPECT_GT(rising->transform()->position().y, 0.5f);
    EXPECT_FLOAT_EQ(flat->transform()->position().y, 0.5f);
}

}  // namespace
}  // namespace battle_test
