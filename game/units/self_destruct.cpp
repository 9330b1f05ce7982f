/*
 * Drives a unit that attacks once by exploding and dies of it. A decision in Idle or an arrival in
 * Run calls SearchTarget, which picks a target, probes toward it with a ray and either calls
 * Explode or sets the next tile to walk to. The probe runs only at those moments, not in each
 * frame of a walk. Aim and Action are never entered by this code.
 */
#include "game/units/self_destruct.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"
#include "game/units/fighter.h"
#include "game/weapons/game_projectile.h"

namespace game {

void SelfDestruct::Register(engine::TypeBuilder<SelfDestruct>& t) {
    t.Inherit<GamePawn>()
        .Field("CollisionEffect", &SelfDestruct::CollisionEffect)
        .Field("AttackRange", &SelfDestruct::AttackRange);
}

void SelfDestruct::Init() {
    GamePawn::Init();
    thinkTimer = 0;
}

void SelfDestruct::MyUpdate() {
    switch (CurrState) {
        case PawnState::Idle:
            unit_steps::Think(thinkTimer, engine::Time::deltaTime(), [this] { SearchTarget(); });
            return;
        case PawnState::Run:
            if (unit_steps::Walk(*this, movePosition, engine::Time::deltaTime())) SearchTarget();
            return;
        case PawnState::Aim:
        case PawnState::Action:
        case PawnState::Death:
        case PawnState::None:
            return;
    }
}

void SelfDestruct::SearchTarget() {
    WorldManager* grid = WorldManager::WorldMgr.get();
    GamePawn* target = grid && IsOnGrid()
                           ? grid->FindActorNoIntercepter(TileX, TileY, EnemySide(), SearchRange)
                           : nullptr;
    CurrTarget = target;
    // A missing grid also gives a null target, so below this block the grid is known to exist.
    // Without a target, StepToward heads for the centre row or widens the search.
    if (!target) {
        unit_steps::StepToward(*this, nullptr, movePosition);
        return;
    }
    const engine::Vector3 origin = transform()->position();
    engine::Transform* targetTF = target->transform();
    const engine::Vector3 direction = (targetTF->position() - origin).normalized();
    // The ray covers one frame's travel plus the fixed reach: at speed 5 and a frame of 0.02 it is
    // 0.1 + 1.5 = 1.6 long.
    const float length = MoveSpeed * engine::Time::deltaTime() + kReach;
    engine::Physics::RaycastAll(engine::Ray(origin, direction), length, kHitMask, hits_);
    for (const engine::RaycastHit& hit : hits_) {
        // Other pawns on the ray do not set off the explosion; only the chosen target does.
        if (GameProjectile::PawnOf(hit) == target) {
            Explode(*target, hits_);
            return;
        }
    }
    // Out of reach with no step: stands (or stays on its tile centre in Run) and tries again.
    if (!grid->TargetNextPosition(this, target->TileX, target->TileY, movePosition, false)) return;
    CurrState = PawnState::Run;
    unit_steps::Face(*this, movePosition);
}

// Needs a non-empty hit list, since the effect is placed at its front; SearchTarget calls this
// only from inside its loop over the hits.
void SelfDestruct::Explode(GamePawn& target, const std::vector<engine::RaycastHit>& hits) {
    if (!CollisionEffect.empty()) {
        engine::SceneObject* effect =
            EffectManager::Instance()->ActiveEffect(CollisionEffect, this, hits.front().point);
        if (effect) effect->transform()->SetRotation(transform()->rotation());
    }
    std::vector<GamePawn*> victims;
    // Zero means the target alone. Otherwise the victims are looked up around the target's tile by
    // the target's own ActorType, not around this unit.
    if (AttackRange != 0) {
        if (WorldManager* grid = WorldManager::WorldMgr.get())
            victims = grid->FindActors(target.TileX, target.TileY, target.ActorType, AttackRange);
    } else {
        victims.push_back(&target);
    }
    if (!victims.empty()) OnAttack(victims);
    // Reached even when no victims were found, so an explosion always spends the unit.
    Death();
}

}  // namespace game
