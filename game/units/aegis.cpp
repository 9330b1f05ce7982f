/*
 * Steps a pawn that stands, walks and fires volleys. MyUpdate acts on CurrState: Idle and Run lead
 * into SearchTarget, which attacks an enemy in range or else sets up a walk, and Action waits out
 * attackTimer before it fires again or falls back to Idle. AttackTarget refills victims_ for each
 * volley and spreads the projectiles over it.
 */
#include "game/units/aegis.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"
#include "game/units/fighter.h"
#include "game/weapons/game_projectile.h"

namespace game {

void Aegis::Register(engine::TypeBuilder<Aegis>& t) {
    t.Inherit<GamePawn>()
        .Field("Muzzles", &Aegis::Muzzles)
        .Field("AttackEffect", &Aegis::AttackEffect);
}

void Aegis::Init() {
    GamePawn::Init();
    thinkTimer = 0;
}

void Aegis::MyUpdate() {
    switch (CurrState) {
        case PawnState::Idle:
            unit_steps::Think(thinkTimer, engine::Time::deltaTime(), [this] { SearchTarget(); });
            return;
        case PawnState::Run:
            if (unit_steps::Walk(*this, movePosition, engine::Time::deltaTime())) SearchTarget();
            return;
        case PawnState::Action: {
            attackTimer -= engine::Time::deltaTime();
            if (attackTimer > 0.0f) return;
            GamePawn* target = CurrTarget.get();
            // Without a living target the unit goes back to Idle, and the next due think looks for
            // another.
            if (!target || target->CurrState == PawnState::Death) {
                CurrState = PawnState::Idle;
            } else if (WorldManager::IsRange(this, target, AttackDistance)) {
                AttackTarget(target);
            } else {
                CurrState = PawnState::Idle;
            }
            return;
        }
        case PawnState::Aim:
        case PawnState::Death:
        case PawnState::None:
            return;
    }
}

void Aegis::SearchTarget() {
    GamePawn* enemy = unit_steps::NearestEnemy(*this);
    if (enemy && WorldManager::IsRange(this, enemy, AttackDistance)) {
        unit_steps::Face(*this, enemy->transform()->position());
        AttackTarget(enemy);
        return;
    }
    unit_steps::StepToward(*this, enemy, movePosition);
}

void Aegis::AttackTarget(GamePawn* target) {
    // Timer and state are set ahead of the early returns, so an attack that finds no grid or no
    // victims still waits out its period.
    attackTimer = unit_steps::AttackPeriod(*this);
    CurrTarget = target;
    CurrState = PawnState::Action;
    WorldManager* grid = WorldManager::WorldMgr.get();
    if (!grid || !target) return;
    grid->FindActors(target->TileX, target->TileY, EnemySide(), kVolleyRange, victims_);
    if (victims_.empty()) return;
    EffectManager* effects = EffectManager::Instance();
    std::size_t k = 0;
    for (engine::Transform* muzzle : Muzzles) {
        // With 4 muzzles and 3 victims the indices run 0, 1, 2, 0. A null muzzle uses up its turn
        // too, as k moves on before the check. The empty check above keeps the modulo from
        // dividing by zero.
        GamePawn* victim = victims_[k];
        k = (k + 1) % victims_.size();
        if (!muzzle) continue;
        engine::SceneObject* object = effects->ActiveEffect(
            AttackEffect, this, muzzle, {}, EffectManager::EffectAttach::StartPosition);
        if (auto* shot = object ? object->GetComponent<GameProjectile>() : nullptr)
            shot->Fire(victim);
    }
}

}  // namespace game
