/*
 * Drives a unit that searches, walks, aims and shoots, and holds the unit_steps helpers that other
 * unit types reuse. Each frame MyUpdate acts on CurrState: Idle and Run lead to SearchTarget,
 * which starts an aim, an attack or a walk; Aim ends in AttackTarget or back in Idle; Action waits
 * out attackTimer and lets AttackDue decide how to go on. CurrTarget carries the chosen enemy
 * between these states. Each muzzle remembers its aiming effect until the aim completes or breaks
 * off, or the unit dies.
 */
#include "game/units/fighter.h"

#include <limits>
#include "engine/assets/field_codec.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"
#include "game/weapons/game_projectile.h"

namespace game {

GameEffect* MuzzleInfo::LiveAimEffect() const {
    GameEffect* effect = AimEffect.get();
    return effect && effect->Generation() == aimGeneration ? effect : nullptr;
}

void MuzzleInfo::DeleteAimEffect() {
    // An effect that is already inactive is only forgotten, not deleted again.
    if (GameEffect* effect = LiveAimEffect(); effect && effect->gameObject()->activeSelf())
        effect->DeleteEffect();
    ForgetAimEffect();
}

}  // namespace game

// Checks the JSON now and returns a closure that fills in a muzzle later, when there is an
// instance context to resolve the reference in. An unknown key fails the whole parse, while an
// empty object is accepted and leaves the pointer null.
std::optional<engine::FieldAssign<game::MuzzleInfo>> engine::FieldCodec<game::MuzzleInfo>::Parse(
    const engine::Json& json, FieldReader& reader) {
    if (!json.is_object()) {
        reader.Error("expected a muzzle {\"Muzzle\": path}, got " + detail::JsonKindName(json));
        return std::nullopt;
    }
    std::optional<FieldAssign<Transform*>> muzzle;
    for (const auto& [key, value] : json.items()) {
        FieldReader::Scope scope(reader, key);
        if (key != "Muzzle") {
            reader.Error("unknown muzzle field \"" + key + "\"");
            return std::nullopt;
        }
        muzzle = detail::ParseSceneReference<Transform, Transform*>(value, reader);
        if (!muzzle) return std::nullopt;
    }
    return FieldAssign<game::MuzzleInfo>(
        [muzzle](game::MuzzleInfo& out, const InstanceContext& context) {
            // The reset also drops any aiming effect and generation the slot held before.
            out = game::MuzzleInfo{};
            if (muzzle) (*muzzle)(out.Muzzle, context);
        });
}

namespace game {

namespace unit_steps {

// The timer is not restarted here, as Think adds the period after deciding: 0.05 less a frame of
// 0.07 gives -0.02, and the next period starts at 0.18.
bool ThinkDue(float& thinkTimer, float dt) {
    thinkTimer -= dt;
    return thinkTimer <= 0.0f;
}

// movePosition is a world position, so under a parent the unit is read and written through its
// world position, not the local one that Walk uses for roots.
bool WalkUnderParent(GamePawn& unit, engine::Vector3 movePosition, float dt) {
    engine::Transform* own = unit.transform();
    engine::Vector3 to;
    const bool arrived = WalkStep(own->position(), movePosition, unit.MoveSpeed * dt, to);
    own->SetPosition(to);
    return arrived;
}

void Face(GamePawn& unit, engine::Vector3 point) {
    // Rotation is given the direction from the unit to the point, not the point itself.
    if (unit.sAnimator) unit.sAnimator->Rotation(point - unit.transform()->position());
}

GamePawn* NearestEnemy(GamePawn& unit) {
    WorldManager* grid = WorldManager::WorldMgr.get();
    return grid && unit.IsOnGrid()
               ? grid->FindActor(unit.TileX, unit.TileY, unit.EnemySide(), unit.SearchRange)
               : nullptr;
}

float AttackPeriod(const GamePawn& unit) {
    // An AttackSpeed of 2 gives 0.5 seconds; zero is caught before the division.
    return unit.AttackSpeed == 0.0f ? 0.0f : 1.0f / unit.AttackSpeed;
}

void StepToward(GamePawn& unit, GamePawn* enemy, engine::Vector3& movePosition) {
    WorldManager* grid = WorldManager::WorldMgr.get();
    if (!grid) {
        unit.CurrState = PawnState::Idle;
        return;
    }
    if (enemy) {
        // With an enemy known but no step toward it, the search range stays as it is; only the
        // branch without an enemy widens it.
        if (!grid->TargetNextPosition(&unit, enemy->TileX, enemy->TileY, movePosition, false)) {
            unit.CurrState = PawnState::Idle;
            // The goal keeps the unit's own TileX and takes centerY as its row.
            return;
        }
    } else if (!grid->TargetNextPosition(&unit, unit.TileX, unit.centerY, movePosition, false)) {
        // Saturates rather than wrapping after an endless idle.
        if (unit.SearchRange <= std::numeric_limits<std::int32_t>::max() - 10)
            unit.SearchRange += 10;
        unit.CurrState = PawnState::Idle;
        return;
    }
    unit.CurrState = PawnState::Run;
    Face(unit, movePosition);
}

}  // namespace unit_steps

void Fighter::Register(engine::TypeBuilder<Fighter>& t) {
    t.Inherit<GamePawn>()
        .Field("Muzzles", &Fighter::Muzzles)
        .Field("AttackEffect", &Fighter::AttackEffect)
        .Field("MuzzleEffect", &Fighter::MuzzleEffect)
        .Field("AimEffect", &Fighter::AimEffect);
}

void Fighter::Init() {
    GamePawn::Init();
    // At zero, the first idle step decides at once instead of waiting for a think period.
    thinkTimer = 0;
    // A unit back from the pool owns no effect of its last life.
    for (MuzzleInfo& muzzle : Muzzles)
        muzzle.ForgetAimEffect();
}

void Fighter::MyUpdate() {
    const float dt = engine::Time::deltaTime();
    // Most steps are walks: they are told apart first.
    if (CurrState == PawnState::Run) [[likely]] {
        // A new search comes only on arrival, so the unit finishes each step before it can change
        // target or course, and then decides without waiting for the think timer.
        if (unit_steps::Walk(*this, movePosition, dt)) SearchTarget();
        return;
    }
    switch (CurrState) {
        case PawnState::Idle:
            unit_steps::Think(thinkTimer, dt, [this] { SearchTarget(); });
            return;
        case PawnState::Run:
            return;
        case PawnState::Aim:
            AimStep(dt);
            return;
        case PawnState::Action:
            attackTimer -= dt;
            if (attackTimer > 0.0f) return;
            AttackDue();
            return;
        case PawnState::Death:
        case PawnState::None:
            return;
    }
}

void Fighter::AimStep(float dt) {
    // Range is tested ahead of the timer, so a target that has left breaks the aim off even on the
    // frame that would have completed it.
    if (WorldManager::IsRange(this, CurrTarget.get(), AttackDistance)) {
        aimTimer -= dt;
        if (aimTimer > 0.0f) return;
        // A completed aim leaves its effects to run out by themselves.
        for (MuzzleInfo& muzzle : Muzzles)
            muzzle.ForgetAimEffect();
        AttackTarget(CurrTarget.get());
    } else {
        for (MuzzleInfo& muzzle : Muzzles)
            muzzle.DeleteAimEffect();
        CurrState = PawnState::Idle;
    }
}

// Keeps to the same target while it is active, alive and in range, without looking for a nearer
// one; otherwise the unit goes Idle and the next due think searches again.
void Fighter::AttackDue() {
    GamePawn* target = CurrTarget.get();
    if (!target || !target->gameObject()->activeSelf() || target->CurrState == PawnState::Death ||
        !WorldManager::IsRange(this, target, AttackDistance)) {
        CurrState = PawnState::Idle;
        return;
    }
    // The aim is repeated before each attack, so its time adds to the attack period: AttackSpeed 2
    // and AimTime 0.3 put shots about 0.8 seconds apart.
    if (AimTime > 0.0f) {
        BeginAim();
    } else {
        AttackTarget(target);
    }
}

void Fighter::BeginAim() {
    CurrState = PawnState::Aim;
    aimTimer = AimTime;
    EffectManager* effects = EffectManager::Instance();
    for (MuzzleInfo& muzzle : Muzzles) {
        // Ends a leftover effect before its reference is overwritten below; after that this muzzle
        // could no longer end it.
        muzzle.DeleteAimEffect();
        if (!muzzle.Muzzle) continue;
        engine::SceneObject* object = effects->ActiveEffect(AimEffect, this, muzzle.Muzzle, {},
                                                            EffectManager::EffectAttach::Follow);
        if (auto* effect = object ? object->GetComponent<GameEffect>() : nullptr) {
            muzzle.AimEffect = effect;
            // Must be stored along with the effect: with an older number LiveAimEffect would
            // return null, and DeleteAimEffect would leave this effect running.
            muzzle.aimGeneration = effect->Generation();
        }
    }
}

void Fighter::SearchTarget() {
    // Most ways out face the unit.
    PrefetchFacing();
    GamePawn* enemy = unit_steps::NearestEnemy(*this);
    PrefetchFacingAbove();
    if (enemy && WorldManager::IsRange(this, enemy, AttackDistance)) {
        // Set before BeginAim, which takes no target: AimStep reads CurrTarget on the following
        // frames.
        CurrTarget = enemy;
        unit_steps::Face(*this, enemy->transform()->position());
        if (AimTime > 0.0f) {
            BeginAim();
        } else {
            AttackTarget(enemy);
        }
        return;
    }
    unit_steps::StepToward(*this, enemy, movePosition);
}

void Fighter::AttackTarget(GamePawn* target) {
    // Sets the target, state and timer itself, so callers can come from Idle, Run, Aim or Action
    // alike. The period counts from the shot, not from the start of the aim.
    CurrTarget = target;
    CurrState = PawnState::Action;
    attackTimer = unit_steps::AttackPeriod(*this);
    EffectManager* effects = EffectManager::Instance();
    for (MuzzleInfo& muzzle : Muzzles) {
        if (!muzzle.Muzzle) continue;
        if (!MuzzleEffect.empty())
            effects->ActiveEffect(MuzzleEffect, this, muzzle.Muzzle, {},
                                  EffectManager::EffectAttach::StartTransform);
        engine::SceneObject* object = effects->ActiveEffect(
            AttackEffect, this, muzzle.Muzzle, {}, EffectManager::EffectAttach::StartPosition);
        // When no object comes back, or it has no GameProjectile, this muzzle fires nothing and
        // the loop goes on to the next.
        if (auto* shot = object ? object->GetComponent<GameProjectile>() : nullptr)
            shot->Fire(target);
    }
}

// Death can cut an aim short, and the aiming effects follow the muzzles, so they are ended here
// rather than left to run out as after a completed aim.
void Fighter::Death() {
    GamePawn::Death();
    for (MuzzleInfo& muzzle : Muzzles)
        muzzle.DeleteAimEffect();
}

}  // namespace game
