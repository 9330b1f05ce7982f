#include "game/weapons/game_projectile.h"

#include <algorithm>
#include "engine/assets/field_codec.h"

#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"

namespace game {

void GameProjectile::Register(engine::TypeBuilder<GameProjectile>& t) {
    t.Inherit<GameEffect>()
        .Field("layerMask", &GameProjectile::layerMask)
        .Field("speed", &GameProjectile::speed)
        .Field("collisionKey", &GameProjectile::collisionKey)
        .Field("isTargetRotation", &GameProjectile::isTargetRotation)
        .Field("AttackRange", &GameProjectile::AttackRange)
        .Field("IsPenetration", &GameProjectile::IsPenetration)
        .Field("isDeleteAfterConflict", &GameProjectile::isDeleteAfterConflict)
        .Field("isTargetHitOffsetY", &GameProjectile::isTargetHitOffsetY)
        .Field("ChainCount", &GameProjectile::ChainCount)
        .Field("ChainRange", &GameProjectile::ChainRange)
        .Field("ChainEffect", &GameProjectile::ChainEffect)
        .Field("deleteAfters", &GameProjectile::deleteAfters);
}

void GameProjectile::OnCreate() {
    GameEffect::OnCreate();
    hitPawns.clear();
    templateChainCount_ = ChainCount;
    for (ProjectileEvent* part : gameObject()->GetComponentsInChildren<ProjectileEvent>()) {
        part->Init();
        (part->Type != ProjectileEventType::Collision ? laserEvents : collisionEvents)
            .push_back(part);
    }
}

GamePawn* GameProjectile::PawnOf(const engine::RaycastHit& hit) {
    engine::Transform* own = hit.transform();
    engine::Transform* parent = own ? own->parent() : nullptr;
    engine::Transform* root = parent ? parent->parent() : nullptr;
    return root ? root->GetComponent<GamePawn>() : nullptr;
}

const std::vector<engine::RaycastHit>& GameProjectile::CastStep(engine::Vector3 origin,
                                                                engine::Vector3 unit,
                                                                float length) {
    engine::Physics::RaycastAll(engine::Ray(origin, unit), length, kHitMask, hits_);
    return hits_;
}

void GameProjectile::StartFlight() {
    isHit = false;
    hitPawns.clear();
    ChainCount = templateChainCount_;
    for (engine::SceneObject* part : deleteAfters) {
        if (part) part->SetActive(true);
    }
}

void GameProjectile::Fire(GamePawn* targetPawn) {
    ChainTargets.clear();
    target = targetPawn;
    ChainTargets.emplace_back(targetPawn);
    engine::Vector3 toTarget;
    if (targetPawn) {
        toTarget = targetPawn->transform()->position() - tf->position();
        direction = toTarget;
    }
    const GamePawn* owner = Owner.get();
    if (owner && owner->MuzzleTF && !isTargetRotation) {
        tf->SetRotation(owner->MuzzleTF->rotation());
    } else {
        tf->SetRotation(engine::Quaternion::LookRotation({toTarget.x, 0, toTarget.z}));
    }
    StartFlight();
    const float distance = toTarget.magnitude();
    for (ProjectileEvent* part : laserEvents)
        part->LaserLength(-distance);
}

void GameProjectile::Fire(engine::Vector3 travel, ActorSide side) {
    direction = travel;
    ChainTargets.clear();
    target = nullptr;
    targetSide = side;
    StartFlight();
}

bool GameProjectile::Release() {
    if (IsDelete) {
        engine::Destroy(gameObject());
        return false;
    }
    EffectManager::Instance()->DisableEffect(Key, *this);
    return true;
}

bool GameProjectile::InChain(const GamePawn* pawn) const {
    return std::any_of(ChainTargets.begin(), ChainTargets.end(),
                       [pawn](const PawnRef& member) { return member == pawn; });
}

bool GameProjectile::WasHit(const GamePawn* pawn) const {
    return std::any_of(hitPawns.begin(), hitPawns.end(),
                       [pawn](const PawnRef& struck) { return struck == pawn; });
}

void GameProjectile::ShowCollision(engine::Vector3 point) {
    if (collisionKey.empty()) return;
    if (engine::SceneObject* spark =
            EffectManager::Instance()->ActiveEffect(collisionKey, Owner, point))
        spark->transform()->SetRotation(tf->rotation());
}

void GameProjectile::Strike(GamePawn* struck, engine::Vector3 point) {
    isHit = true;
    tf->SetPosition(point);
    ShowCollision(point);
    GamePawn* owner = Owner.get();
    WorldManager* grid = WorldManager::WorldMgr.get();
    if (owner) {
        if (AttackRange == 0 || !grid) {
            GamePawn* const one[] = {struck};
            owner->OnAttack(one);
        } else {
            grid->FindActors(struck->TileX, struck->TileY, struck->ActorType, AttackRange,
                             victims_);
            if (!victims_.empty()) owner->OnAttack(victims_);
        }
    }
    if (ChainCount >= 1) Chain(struck);
    for (engine::SceneObject* part : deleteAfters) {
        if (part) part->SetActive(false);
    }
}

void GameProjectile::Chain(GamePawn* struck) {
    WorldManager* grid = WorldManager::WorldMgr.get();
    if (!grid) return;
    grid->FindActors(struck->TileX, struck->TileY, struck->ActorType, ChainRange, victims_);
    GamePawn* next = nullptr;
    for (GamePawn* candidate : victims_) {
        if (candidate && !InChain(candidate)) {
            next = candidate;
            break;
        }
    }
    if (!next) return;
    engine::SceneObject* object =
        EffectManager::Instance()->ActiveEffect(ChainEffect, Owner, tf->position());
    auto* link = object ? object->GetComponent<GameProjectile>() : nullptr;
    if (!link) return;
    link->Fire(next);
    link->ChainCount = ChainCount - 1;
    for (const PawnRef& member : ChainTargets)
        link->ChainTargets.push_back(member);
}

bool GameProjectile::MyUpdate() {
    if (!isHit) {
        const engine::Vector3 p = tf->position();
        GamePawn* aimed = target.get();
        bool struck = false;
        // A target whose object went out again to a new unit is gone like a dead one: the new
        // unit is not what this shot was fired at.
        if (!IsPenetration && target.Lost()) return Release();
        if (!IsPenetration && aimed) {
            // A unit back in its pool (its squad removed) is gone like a dead one: striking it
            // would kill a unit that is no longer in the battle.
            if (aimed->IsDead() || !aimed->gameObject()->activeInHierarchy()) return Release();
            const engine::Vector3 at = aimed->transform()->position();
            direction =
                engine::Vector3{at.x, isTargetHitOffsetY ? aimed->HitOffsetY : p.y, at.z} - p;
            // Already on the aim point: nothing to fly, and no direction to fly it in.
            if (direction.sqrMagnitude() == 0.0f) {
                Strike(aimed, p);
                struck = true;
            }
        }
        const engine::Vector3 unit = direction.normalized();
        const float length = speed * engine::Time::deltaTime();
        if (!struck && unit.sqrMagnitude() > 0.0f && length > 0.0f) {
            const std::vector<engine::RaycastHit>& hits = CastStep(p, unit, length);
            if (IsPenetration) {
                for (const engine::RaycastHit& hit : hits) {
                    GamePawn* pawn = PawnOf(hit);
                    GamePawn* centre = target.get();
                    WorldManager* grid = WorldManager::WorldMgr.get();
                    victims_.clear();
                    // Area damage is reckoned around the target; without one, the struck pawn.
                    if (AttackRange != 0 && centre && grid) {
                        grid->FindActors(centre->TileX, centre->TileY, centre->ActorType,
                                         AttackRange, victims_);
                    } else if (pawn) {
                        victims_.push_back(pawn);
                    }
                    for (GamePawn* victim : std::vector<GamePawn*>(victims_)) {
                        if (!victim || WasHit(victim)) continue;
                        ShowCollision(hit.point);
                        if (GamePawn* owner = Owner.get()) {
                            GamePawn* const one[] = {victim};
                            owner->OnAttack(one);
                        }
                        hitPawns.emplace_back(victim);
                    }
                }
            } else {
                const engine::RaycastHit* strike = nullptr;
                if (aimed) {
                    for (const engine::RaycastHit& hit : hits) {
                        if (PawnOf(hit) == aimed) {
                            strike = &hit;
                            break;
                        }
                    }
                } else if (!hits.empty()) {
                    GamePawn* first = PawnOf(hits.front());
                    if (first && first->ActorType == targetSide) {
                        target = first;
                        aimed = first;
                        strike = &hits.front();
                    }
                }
                if (strike) {
                    Strike(aimed, strike->point);
                    struck = true;
                }
            }
        }
        if (struck) {
            if (isDeleteAfterConflict) {
                DeleteEffect();
                return true;
            }
        } else {
            tf->SetPosition(p + unit * length);
        }
    }
    if (!gameObject()->activeSelf() || IsDestroyRequested()) return true;
    return GameEffect::MyUpdate();
}

}  // namespace game
