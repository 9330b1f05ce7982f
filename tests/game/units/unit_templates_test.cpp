// The unit kinds of the pack carry their behaviours with values that the behaviours can use.
#include <typeinfo>

#include "engine/physics/physics.h"
#include "game/units/aegis.h"
#include "game/units/fighter.h"
#include "game/units/inferno.h"
#include "game/units/self_destruct.h"
#include "game/units/valkyrie.h"
#include "game/units/zeus.h"
#include "game/weapons/game_laser.h"
#include "game/weapons/game_projectile.h"
#include "support/units_fixture.h"

namespace units_test {
namespace {

using game::Inferno;
using game::SelfDestruct;
using game::Valkyrie;
using game::Zeus;

// Pawns come from FighterData::CreatePawn with the values of their templates. Nothing is filled in
// by hand, so a missing component or a misspelt effect name shows up here.
class UnitTemplatesTest : public UnitsTest {
protected:
    // A fatal assertion can't be used in a function that returns a value, so a failure is only
    // recorded here. Callers that dereference the result must assert it themselves.
    GamePawn* Make(PawnKind kind, Vector3 at = {20, 0, 20}) {
        GamePawn* pawn = FighterData::CreatePawn(kind, at);
        EXPECT_TRUE(pawn) << engine::ToText(kind);
        return pawn;
    }
    // The effect of that name carries component C.
    template <class C>
    bool EffectIs(const std::string& name) {
        // The effect is really brought into play to inspect it, then handed back so that it
        // doesn't linger for later checks. An unknown name gives no object and counts as false.
        SceneObject* object = game::EffectManager::Instance()->ActiveEffect(name, nullptr, {});
        const bool is = object && object->GetComponent<C>();
        if (object) object->GetComponent<game::GameEffect>()->DeleteEffect();
        return is;
    }
};

TEST_F(UnitTemplatesTest, EachKindCarriesItsBehaviour) {
    const struct {
        PawnKind kind;
        // A type_info can't be copied, so the table holds references. The objects they refer to
        // last until the program ends.
        const std::type_info& type;
    } cases[] = {
        {PawnKind::Spirit1, typeid(SelfDestruct)},
        {PawnKind::Spirit2, typeid(SelfDestruct)},
        {PawnKind::Scourge1, typeid(SelfDestruct)},
        {PawnKind::Scourge2, typeid(SelfDestruct)},
        {PawnKind::Inferno1, typeid(Inferno)},
        {PawnKind::Inferno2, typeid(Inferno)},
        {PawnKind::Valkyrie1, typeid(Valkyrie)},
        {PawnKind::Valkyrie2, typeid(Valkyrie)},
        {PawnKind::Zeus1, typeid(Zeus)},
        {PawnKind::Zeus2, typeid(Zeus)},
        {PawnKind::Interceptor1, typeid(GamePawn)},
        {PawnKind::Interceptor2, typeid(GamePawn)},
        {PawnKind::Aegis1, typeid(game::Aegis)},
        {PawnKind::Berserker1, typeid(game::Fighter)},
    };
    for (const auto& c : cases) {
        GamePawn* pawn = Make(c.kind);
        ASSERT_TRUE(pawn);
        // typeid compares the exact dynamic type. A dynamic_cast would let an interceptor with
        // some derived behaviour pass as the plain GamePawn it is meant to be.
        EXPECT_EQ(typeid(*pawn), c.type) << engine::ToText(c.kind);
    }
}

TEST_F(UnitTemplatesTest, TheBehavioursValuesResolve) {
    for (PawnKind kind : {PawnKind::Spirit1, PawnKind::Scourge2}) {
        auto* rammer = dynamic_cast<SelfDestruct*>(Make(kind));
        ASSERT_TRUE(rammer);
        // Spirit1 also damages the tiles around its target, while Scourge2 hits the target alone.
        EXPECT_EQ(rammer->AttackRange, kind == PawnKind::Spirit1 ? 1 : 0);
        EXPECT_TRUE(EffectIs<game::GameEffect>(rammer->CollisionEffect));
        EXPECT_FLOAT_EQ(rammer->AttackSpeed, 0.0f);  // the table's rammers
    }
    auto* inferno = dynamic_cast<Inferno*>(Make(PawnKind::Inferno2));
    ASSERT_TRUE(inferno);
    EXPECT_TRUE(inferno->Muzzle);
    EXPECT_TRUE(EffectIs<game::GameLaser>(inferno->Laser1EffectName));
    EXPECT_TRUE(EffectIs<game::GameLaser>(inferno->Laser2EffectName));

    auto* valkyrie = dynamic_cast<Valkyrie*>(Make(PawnKind::Valkyrie1));
    ASSERT_TRUE(valkyrie);
    ASSERT_EQ(valkyrie->Muzzles.size(), 6u);
    for (const auto& line : valkyrie->Muzzles) {
        ASSERT_TRUE(line.Start && line.End);
        // A shot takes its direction from Start to End, so two points lying on each other would
        // leave it none.
        EXPECT_GT(Vector3::Distance(line.Start->position(), line.End->position()), 0.5f);
        // The lines turn with the unit.
        EXPECT_TRUE(line.Start->IsChildOf(valkyrie->MuzzleTF));
    }
    EXPECT_TRUE(EffectIs<game::GameProjectile>(valkyrie->AttackEffect));

    for (PawnKind kind : {PawnKind::Zeus1, PawnKind::Zeus2}) {
        auto* zeus = dynamic_cast<Zeus*>(Make(kind));
        ASSERT_TRUE(zeus);
        // The carrier keeps one interceptor per hangar, so this count is also the number it can
        // send out.
        EXPECT_EQ(zeus->Hangars.size(), 16u);
        for (engine::Transform* hangar : zeus->Hangars)
            EXPECT_TRUE(hangar);
        EXPECT_EQ(zeus->Interceptor,
                  kind == PawnKind::Zeus1 ? PawnKind::Interceptor1 : PawnKind::Interceptor2);
    }
    for (PawnKind kind : {PawnKind::Interceptor1, PawnKind::Interceptor2})
        EXPECT_FALSE(Make(kind)->IsAir) << "interceptors are listed on the ground lists";
}

// While it holds its beams the unit faces its own muzzle, which must then keep the facing that
// the decision gave toward the target, wherever the target stands.
TEST_F(UnitTemplatesTest, AnInfernoHoldingItsBeamsFacesItsTarget) {
    // One facing step is 22.5 degrees, turning from +z toward +x. For example (5, -5) lies at 135
    // degrees, which is 6 steps, and (-5, 5) at 315 degrees, which is 14.
    const struct {
        int dx, dy;
        std::int32_t facing;  // of 16, 0 toward +z, 4 toward +x
    } cases[] = {{0, -6, 8}, {6, 0, 4}, {0, 6, 0}, {-6, 0, 12}, {5, -5, 6}, {-5, 5, 14}};
    for (PawnKind kind : {PawnKind::Inferno1, PawnKind::Inferno2}) {
        for (const auto& c : cases) {
            const bool player = kind == PawnKind::Inferno1;
            auto* unit = dynamic_cast<Inferno*>(Make(kind, grid->GetCenterPosition(40, 40)));
            ASSERT_TRUE(unit && unit->sAnimator);
            unit->StartGame();
            grid->AddActor(unit, true);
            // The target has to be on the side opposing the kind under test, with enough health to
            // outlast the beams. If it died, the unit would have no reason to stay in Action.
            GamePawn* target = Unit(40 + c.dx, 40 + c.dy,
                                    player ? ActorSide::Enemy : ActorSide::Player, 100000000);
            Frame(0.04f, unit);
            ASSERT_EQ(unit->CurrState, PawnState::Action) << engine::ToText(kind);
            EXPECT_EQ(unit->sAnimator->rotIndex, c.facing) << "deciding, " << c.dx << ", " << c.dy;
            // These 40 frames are 1.6 s of holding. The facing is compared again afterwards,
            // because a small error in the muzzle's direction could turn the unit a little further
            // each frame.
            for (int frame = 0; frame < 40; ++frame)
                Frame(0.04f, unit);
            ASSERT_EQ(unit->lasers.size(), 2u);
            EXPECT_EQ(unit->sAnimator->rotIndex, c.facing)
                << engine::ToText(kind) << " holding, " << c.dx << ", " << c.dy;
            unit->EndGame();
            target->EndGame();
        }
    }
}

TEST_F(UnitTemplatesTest, ARayAlongTheGroundMeetsEveryKindsHitVolume) {
    // The kinds are walked by number, so the enumerators must run from 0 to 45 without a gap. A
    // kind added at the end needs this limit raised.
    for (int k = 0; k < 46; ++k) {
        const auto kind = static_cast<PawnKind>(k);
        GamePawn* pawn = Make(kind, {50, 0, 50});
        ASSERT_TRUE(pawn);
        // The ray starts 4 units in front of the pawn and ends 1.5 beyond its centre. It runs at
        // height 0, so the volumes of flying kinds must reach down to the ground as well.
        const auto hits = engine::Physics::RaycastAll({50, 0, 46}, {0, 0, 1}, 5.5f, 512);
        bool met = false;
        // It is enough that one of the hits belongs to the pawn. Other volumes may be met first.
        for (const auto& hit : hits)
            met = met || game::GameProjectile::PawnOf(hit) == pawn;
        EXPECT_TRUE(met) << engine::ToText(kind);
        pawn->EndGame();
    }
}

}  // namespace
}  // namespace units_test
