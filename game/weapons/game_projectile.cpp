#include "game/weapons/game_projectile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <typeinfo>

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

namespace {

// The casts' world as the last cast of a shot left it.
struct CastWorld {
    std::uint64_t changes = ~0ull;
    std::uint64_t colliders = ~0ull;
};
CastWorld lastCast;

}  // namespace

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
    const engine::Ray ray(origin, unit);
    engine::Physics::RaycastAll(ray, length, kHitMask, hits_);
    // A cast that got as far as its search brought the casts' world up to date.
    if (length >= 0.0f && std::isfinite(ray.origin.sqrMagnitude()) &&
        std::isfinite(ray.direction.sqrMagnitude()) && ray.direction != engine::Vector3::zero())
        lastCast = {engine::Transform::watchedChanges(), engine::Physics::CollidersVersion()};
    return hits_;
}

bool GameProjectile::CastsAreCurrent() {
    return lastCast.changes == engine::Transform::watchedChanges() &&
           lastCast.colliders == engine::Physics::CollidersVersion();
}

namespace {

double Length(engine::Vector3 v) {
    const double x = v.x, y = v.y, z = v.z;
    return std::sqrt(x * x + y * y + z * z);
}

// At least the norm of the linear part of a transform's local matrix: a turn by a quaternion
// q of squared length q2 maps by q2 times a rotation plus (1 - q2) times the identity.
double Stretch(const engine::Transform& t) {
    const engine::Quaternion q = t.localRotation();
    const double q2 = double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w;
    const engine::Vector3 s = t.localScale();
    const double scale =
        std::max({std::abs(double(s.x)), std::abs(double(s.y)), std::abs(double(s.z))});
    return std::max(1.0, q2 + std::abs(1.0 - q2)) * scale;
}

// A transform below a root as a reach was worked out from: a watched one's every change of
// pose or of where it hangs stamps its version, and an unwatched one holds no collider (those
// above a watched one are watched). A middle one lists how many are below it when watched.
struct SeenTransform {
    const engine::Transform* transform = nullptr;
    std::uint64_t version = 0;
    std::size_t children = 0;
    bool watched = false;
};

SeenTransform Seen(const engine::SceneObject& object, bool descends) {
    const engine::Transform& t = *object.transform();
    return {&t, t.watchedVersion(), descends && t.watched() ? object.childCount() : 0, t.watched()};
}

// How far from the position of `root` (at the top of its scene) any collider's shape two
// levels below it may reach; not a number when that cannot be told. Only watched transforms
// can hold one. `seen` gets the transforms below the root it was told from, in order.
double Reach(const engine::Transform& root, std::vector<SeenTransform>& seen) {
    seen.clear();
    const engine::SceneObject* top = root.gameObject();
    if (!top) return std::nan("");
    double reach = 0;
    const double rootStretch = Stretch(root);
    for (std::size_t i = 0; i < top->childCount(); ++i) {
        const engine::SceneObject* middle = top->GetChild(i);
        seen.push_back(Seen(*middle, true));
        const engine::Transform& middleTF = *middle->transform();
        if (!middleTF.watched()) continue;
        const double middleAt = Length(middleTF.localPosition());
        const double middleStretch = Stretch(middleTF);
        for (std::size_t j = 0; j < middle->childCount(); ++j) {
            const engine::SceneObject* own = middle->GetChild(j);
            seen.push_back(Seen(*own, false));
            const engine::Transform& ownTF = *own->transform();
            if (!ownTF.watched()) continue;
            // Its transform comes first.
            for (std::size_t k = 1; k < own->componentCount(); ++k) {
                const engine::Component* part = own->GetComponentAt(k);
                double extent = 0;
                if (typeid(*part) == typeid(engine::BoxCollider)) {
                    const auto* box = static_cast<const engine::BoxCollider*>(part);
                    extent = Length(box->center()) + 0.5 * Length(box->size());
                } else if (typeid(*part) == typeid(engine::SphereCollider)) {
                    const auto* ball = static_cast<const engine::SphereCollider*>(part);
                    extent = Length(ball->center()) + std::abs(double(ball->radius()));
                } else if (dynamic_cast<const engine::Collider*>(part)) {
                    return std::nan("");
                } else {
                    continue;
                }
                reach =
                    std::max(reach, rootStretch *
                                        (middleAt + middleStretch * (Length(ownTF.localPosition()) +
                                                                     Stretch(ownTF) * extent)));
            }
        }
    }
    return reach;
}

// Whether the transforms below `root` are still those `seen` lists, each unchanged: with the
// colliders and the root's turn and scale as they were, the reach is then what it was.
bool AsSeen(const engine::Transform& root, const std::vector<SeenTransform>& seen) {
    const engine::SceneObject* top = root.gameObject();
    if (!top) return false;
    std::size_t next = 0;
    auto same = [&](const engine::SceneObject& object, bool descends) {
        if (next == seen.size()) return false;
        const SeenTransform now = Seen(object, descends);
        const SeenTransform& then = seen[next++];
        return now.transform == then.transform && now.version == then.version &&
               now.children == then.children && now.watched == then.watched;
    };
    for (std::size_t i = 0; i < top->childCount(); ++i) {
        const engine::SceneObject* middle = top->GetChild(i);
        if (!same(*middle, true)) return false;
        if (!middle->transform()->watched()) continue;
        for (std::size_t j = 0; j < middle->childCount(); ++j) {
            if (!same(*middle->GetChild(j), false)) return false;
        }
    }
    return next == seen.size();
}

// The reaches worked out, by the root they are of, with what they were made of: the colliders
// (which come, go or change their shapes only with a new collider version), the root's turn
// and scale, and the transforms below it. While no watched transform changed at all, nothing
// of that can have; otherwise the transforms below are looked at again. A root gone and another
// at its place takes its colliders with it, or brings new ones.
struct KnownReach {
    const engine::Transform* root = nullptr;
    std::uint64_t changes = ~0ull;
    std::uint64_t colliders = ~0ull;
    std::uint64_t rootLinear = ~0ull;
    double reach = 0;
    std::vector<SeenTransform> seen;
};
std::array<KnownReach, 64> knownReaches;

}  // namespace

bool GameProjectile::KeepsClearOf(const engine::Transform& root, engine::Vector3 origin,
                                  float length) {
    if (root.parent() || !(length >= 0.0f)) return false;
    const std::uint64_t changes = engine::Transform::watchedChanges();
    const std::uint64_t colliders = engine::Physics::CollidersVersion();
    const auto key = reinterpret_cast<std::uintptr_t>(&root);
    KnownReach& known = knownReaches[(key >> 4 ^ key >> 10) % knownReaches.size()];
    if (known.root != &root || known.colliders != colliders ||
        (known.changes != changes &&
         (known.rootLinear != root.watchedLinearVersion() || !AsSeen(root, known.seen)))) {
        known.root = &root;
        known.colliders = colliders;
        known.rootLinear = root.watchedLinearVersion();
        known.reach = Reach(root, known.seen);
    }
    known.changes = changes;
    const double reach = known.reach;
    const engine::Vector3 at = root.localPosition();
    const double x = double(origin.x) - at.x, y = double(origin.y) - at.y,
                 z = double(origin.z) - at.z;
    const double distance = std::sqrt(x * x + y * y + z * z);
    // Far more room than the roundings of placing the shapes and of the hit tests take.
    const double room = (length + reach) * 1e-3 + 1e-3 * (1 + Length(origin) + Length(at));
    return std::isfinite(distance) && std::isfinite(reach) && distance > length + reach + room;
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
        if (const std::optional<bool> ended = Fly()) return *ended;
    }
    if (!gameObject()->activeSelf() || IsDestroyRequested()) return true;
    return GameEffect::MyUpdate();
}

std::optional<bool> GameProjectile::Fly() {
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
        direction = engine::Vector3{at.x, isTargetHitOffsetY ? aimed->HitOffsetY : p.y, at.z} - p;
        // Already on the aim point: nothing to fly, and no direction to fly it in.
        if (direction.sqrMagnitude() == 0.0f) {
            Strike(aimed, p);
            struck = true;
        }
    }
    const engine::Vector3 unit = direction.normalized();
    const float length = speed * engine::Time::deltaTime();
    // A shot at a pawn whose colliders this step cannot reach finds no hit on it, so with
    // the casts' world as the last cast left it, the cast is left out: it would change
    // nothing.
    if (!struck && unit.sqrMagnitude() > 0.0f && length > 0.0f &&
        !(aimed && !IsPenetration && CastsAreCurrent() &&
          KeepsClearOf(*aimed->transform(), p, length))) {
        const std::vector<engine::RaycastHit>& hits = CastStep(p, unit, length);
        if (IsPenetration) {
            for (const engine::RaycastHit& hit : hits) {
                GamePawn* pawn = PawnOf(hit);
                GamePawn* centre = target.get();
                WorldManager* grid = WorldManager::WorldMgr.get();
                victims_.clear();
                // Area damage is reckoned around the target; without one, the struck pawn.
                if (AttackRange != 0 && centre && grid) {
                    grid->FindActors(centre->TileX, centre->TileY, centre->ActorType, AttackRange,
                                     victims_);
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
    return std::nullopt;
}

}  // namespace game
