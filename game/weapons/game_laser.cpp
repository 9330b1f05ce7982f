/*
 * Drives a continuous beam between a muzzle and a target pawn, plus a bare second kind that just
 * stores its ends. Firing records both ends, requests a pooled hit effect and draws the lines
 * once. Each later update finds the struck point again, then moves the lines, particles and hit
 * effect to it before dealing damage in fixed ticks. The hit effect is shared with the pool, so it
 * is touched only while its generation matches the one noted at firing.
 */
#include "game/weapons/game_laser.h"

#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/battle/game_pawn.h"
#include "game/effects/effect_manager.h"
#include "game/weapons/game_projectile.h"

namespace game {

void GameLaser::Register(engine::TypeBuilder<GameLaser>& t) {
    t.Inherit<GameEffect>()
        .Field("BeamLines", &GameLaser::BeamLines)
        .Field("CollisionKey", &GameLaser::CollisionKey)
        .Field("ParticleNumber", &GameLaser::ParticleNumber)
        .Field("ParticleScales", &GameLaser::ParticleScales)
        .Field("AttackAmp", &GameLaser::AttackAmp);
}

void GameLaser::DrawLines() const {
    for (const auto& line : BeamLines) {
        engine::LineRenderer* renderer = line.get();
        if (!renderer) continue;
        // Only ever raises the count, so a renderer set up with more points keeps its extra ones.
        if (renderer->positionCount() < 2) renderer->SetPositionCount(2);
        renderer->SetPosition(0, EndPoint);
        renderer->SetPosition(1, StartPoint);
    }
}

GameEffect* GameLaser::LiveHitEffect() const {
    GameEffect* effect = hitEffect.get();
    return effect && effect->Generation() == hitGeneration_ ? effect : nullptr;
}

void GameLaser::Fire(engine::Transform* muzzleTF, GamePawn* target) {
    muzzle = muzzleTF;
    Target = target;
    // Starts a full tick away, so the first damage comes 0.1 s after firing rather than at once.
    damageTimer = kDamageTick;
    hitEffect = nullptr;
    if (!muzzleTF || !target) return;
    engine::Transform* targetTF = target->transform();
    engine::SceneObject* hit = EffectManager::Instance()->ActiveEffect(
        CollisionKey, Owner, targetTF, engine::Vector3::zero(),
        EffectManager::EffectAttach::StartTransform);
    GameEffect* effect = hit ? hit->GetComponent<GameEffect>() : nullptr;
    hitEffect = effect;
    hitGeneration_ = effect ? effect->Generation() : 0;
    const engine::Vector3 p = targetTF->position();
    EndPoint = p;
    StartPoint = muzzleTF->position();
    DrawLines();
    if (effect) effect->tf->SetPosition(p);
}

bool GameLaser::MyUpdate() {
    engine::Transform* from = muzzle.get();
    GamePawn* target = Target.get();
    if (!from || !target) return true;
    const engine::Vector3 m = from->position();
    tf->SetPosition(m);
    engine::Transform* targetTF = target->transform();
    const engine::Vector3 t = targetTF->position();
    // The target's own position stands in when no hit within the ray's length belongs to it.
    engine::Vector3 end = t;
    engine::Physics::RaycastAll(engine::Ray(m, t - m), kRayLength, kHitMask, hits_);
    for (const engine::RaycastHit& hit : hits_) {
        // Hits on anything but the target are passed over, so other units in between do not
        // shorten the beam.
        if (GameProjectile::PawnOf(hit) == target) {
            end = hit.point;
            break;
        }
    }
    EndPoint = end;
    StartPoint = m;
    DrawLines();
    const engine::Quaternion along = engine::Quaternion::LookRotation(end - m);
    const float half = engine::Vector3::Distance(m, end) / 2;
    for (const auto& scaled : ParticleScales) {
        engine::ParticleSystem* system = scaled.get();
        if (!system) continue;
        if (engine::Transform* parent = system->transform()->parent()) {
            parent->SetLocalScale(engine::Vector3(0, 0, half));
            parent->SetLocalRotation(along);
        }
        // A beam 6 units long has half = 3, which at the default ParticleNumber of 15 emits 45 per
        // second.
        system->rateOverTime = half * static_cast<float>(ParticleNumber);
    }
    if (GameEffect* effect = LiveHitEffect()) effect->tf->SetPosition(end);

    const float dt = engine::Time::deltaTime();
    // A non-finite frame time is skipped, as subtracting it would leave the timer infinite or not
    // a number.
    if (std::isfinite(dt)) damageTimer -= dt;
    GamePawn* owner = Owner.get();
    const float damage =
        owner ? static_cast<float>(static_cast<std::int64_t>(AttackAmp) * owner->AttackPower)
              : 0.0f;
    // A unit back in its pool is out of the battle: a tick could kill it there. A dead one
    // may take more, which changes nothing.
    const bool inBattle =
        target->CurrState == PawnState::Death || target->gameObject()->activeInHierarchy();
    // Time left over carries to the next step: with 0.1 left and a 0.25 s frame the timer falls to
    // -0.15, two ticks bring it to 0.05. Ticks are used up even when no hit may land, so no
    // backlog of damage builds.
    for (int ticks = 0; damageTimer <= 0.0f && ticks < kMaxTicksPerStep; ++ticks) {
        damageTimer += kDamageTick;
        if (owner && inBattle) target->Hit(damage);
    }
    // Drops whatever debt remains after the tick limit, so it is not paid out over the following
    // frames.
    if (!(damageTimer > 0.0f)) damageTimer = kDamageTick;
    return true;
}

void GameLaser::DeleteEffect() {
    if (GameEffect* effect = LiveHitEffect(); effect && effect->gameObject()->activeSelf())
        effect->DeleteEffect();
    hitEffect = nullptr;
    GameEffect::DeleteEffect();
}

void GameLightning::Register(engine::TypeBuilder<GameLightning>& t) {
    t.Inherit<GameEffect>().Field("CollisionKey", &GameLightning::CollisionKey);
}

void GameLightning::Fire(engine::Transform* muzzleTF, GamePawn* target) {
    muzzle = muzzleTF;
    Target = target;
}

void GameLightning::DeleteEffect() {
    if (GameEffect* effect = hitEffect.get()) effect->DeleteEffect();
    // Forgetting the effect keeps a repeated call from releasing it twice.
    hitEffect = nullptr;
    GameEffect::DeleteEffect();
}

}  // namespace game
