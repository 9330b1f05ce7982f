#include "game/weapons/game_projectile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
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

double Size(engine::Vector3 v) {
    return std::abs(double(v.x)) + std::abs(double(v.y)) + std::abs(double(v.z));
}

double Length(engine::Vector3 v) {
    const double x = v.x, y = v.y, z = v.z;
    return engine::Sqrt(x * x + y * y + z * z);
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

// The linear part of a transform's local matrix, columns first, as the world's shapes are
// placed by it: the rotation's matrix of the quaternion as it is, times the scale.
struct Linear {
    double m[3][3];  // m[column][row]
};

Linear LinearOf(const engine::Transform& t) {
    const engine::Quaternion q = t.localRotation();
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const engine::Vector3 s = t.localScale();
    const double scale[3] = {s.x, s.y, s.z};
    const double turn[3][3] = {{1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)},
                               {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)},
                               {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)}};
    Linear l;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            l.m[c][r] = turn[c][r] * scale[c];
    return l;
}

Linear Times(const Linear& a, const Linear& b) {
    Linear l;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            l.m[c][r] = a.m[0][r] * b.m[c][0] + a.m[1][r] * b.m[c][1] + a.m[2][r] * b.m[c][2];
    return l;
}

std::array<double, 3> Apply(const Linear& a, std::array<double, 3> v) {
    std::array<double, 3> out{};
    for (int r = 0; r < 3; ++r)
        out[r] = a.m[0][r] * v[0] + a.m[1][r] * v[1] + a.m[2][r] * v[2];
    return out;
}

std::array<double, 3> Of(engine::Vector3 v) {
    return {v.x, v.y, v.z};
}

constexpr double kFar = std::numeric_limits<double>::infinity();

// Where the colliders two levels below a root may lie, from the root's position: within
// `reach` of it, and, once `boxes` holds, inside the world-aligned box from `lo` to `hi`.
// Not a number when that cannot be told.
struct Bounds {
    double reach = 0;
    bool boxes = false;
    std::array<double, 3> lo{kFar, kFar, kFar}, hi{-kFar, -kFar, -kFar};
};

// How far from the position of `root` (at the top of its scene) any collider's shape two
// levels below it may reach, and with `boxes` the world box that holds them all. Only watched
// transforms can hold one. `seen` gets the transforms below the root it was told from, in
// order.
Bounds Reach(const engine::Transform& root, std::vector<SeenTransform>& seen, bool boxes) {
    seen.clear();
    const double none = std::nan("");
    const engine::SceneObject* top = root.gameObject();
    if (!top) return {none, boxes, {none, none, none}, {none, none, none}};
    Bounds bounds;
    bounds.boxes = boxes;
    const double rootStretch = Stretch(root);
    Linear middleLinear{}, ownLinear{};
    std::array<double, 3> middleOffset{}, ownOffset{};
    const Linear rootLinear = boxes ? LinearOf(root) : Linear{};
    for (std::size_t i = 0; i < top->childCount(); ++i) {
        const engine::SceneObject* middle = top->GetChild(i);
        seen.push_back(Seen(*middle, true));
        const engine::Transform& middleTF = *middle->transform();
        if (!middleTF.watched()) continue;
        const double middleAt = Length(middleTF.localPosition());
        const double middleStretch = Stretch(middleTF);
        if (boxes) {
            middleLinear = Times(rootLinear, LinearOf(middleTF));
            middleOffset = Apply(rootLinear, Of(middleTF.localPosition()));
        }
        for (std::size_t j = 0; j < middle->childCount(); ++j) {
            const engine::SceneObject* own = middle->GetChild(j);
            seen.push_back(Seen(*own, false));
            const engine::Transform& ownTF = *own->transform();
            if (!ownTF.watched()) continue;
            if (boxes) {
                ownLinear = Times(middleLinear, LinearOf(ownTF));
                ownOffset = Apply(middleLinear, Of(ownTF.localPosition()));
                for (int r = 0; r < 3; ++r)
                    ownOffset[r] += middleOffset[r];
            }
            // Its transform comes first.
            for (std::size_t k = 1; k < own->componentCount(); ++k) {
                const engine::Component* part = own->GetComponentAt(k);
                const engine::BoxCollider* box = nullptr;
                double extent = 0;
                if (typeid(*part) == typeid(engine::BoxCollider)) {
                    box = static_cast<const engine::BoxCollider*>(part);
                    extent = Length(box->center()) + 0.5 * Length(box->size());
                } else if (typeid(*part) == typeid(engine::SphereCollider)) {
                    const auto* ball = static_cast<const engine::SphereCollider*>(part);
                    extent = Length(ball->center()) + std::abs(double(ball->radius()));
                } else if (dynamic_cast<const engine::Collider*>(part)) {
                    return {none, boxes, {none, none, none}, {none, none, none}};
                } else {
                    continue;
                }
                const double reach =
                    rootStretch * (middleAt + middleStretch * (Length(ownTF.localPosition()) +
                                                               Stretch(ownTF) * extent));
                bounds.reach = std::max(bounds.reach, reach);
                if (!boxes) continue;
                // A box's world box: the image of its centre, and its corners' spread from
                // there. A ball keeps to the cube around the root that holds its reach.
                std::array<double, 3> centre{}, spread{reach, reach, reach};
                if (box) {
                    centre = Apply(ownLinear, Of(box->center()));
                    const std::array<double, 3> size = Of(box->size());
                    for (int r = 0; r < 3; ++r) {
                        centre[r] += ownOffset[r];
                        spread[r] = 0;
                        for (int c = 0; c < 3; ++c)
                            spread[r] += std::abs(ownLinear.m[c][r]) * std::abs(size[c] * 0.5);
                    }
                }
                for (int r = 0; r < 3; ++r) {
                    bounds.lo[r] = std::min(bounds.lo[r], centre[r] - spread[r]);
                    bounds.hi[r] = std::max(bounds.hi[r], centre[r] + spread[r]);
                }
            }
        }
    }
    return bounds;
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
// at its place takes its colliders with it, or brings new ones. Two whole lines each: what a
// look far from the root reads is in the first.
struct alignas(64) KnownReach {
    const engine::Transform* root = nullptr;
    std::uint64_t changes = ~0ull;
    std::uint64_t colliders = ~0ull;
    std::uint64_t rootLinear = ~0ull;
    Bounds bounds;
    std::vector<SeenTransform> seen;
};
// Room for the pawns of a large battle: with fewer places, roots aimed at by turns take each
// other's place and nearly every reach is worked out again.
std::array<KnownReach, 1024> knownReaches;
static_assert(sizeof(KnownReach) == 128);

}  // namespace

bool GameProjectile::KeepsClearOf(const engine::Transform& root, engine::Vector3 origin,
                                  engine::Vector3 unit, float length) {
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
        known.bounds = Reach(root, known.seen, false);
    }
    known.changes = changes;
    const double reach = known.bounds.reach;
    const engine::Vector3 at = root.localPosition();
    const std::array<double, 3> from = {double(origin.x) - at.x, double(origin.y) - at.y,
                                        double(origin.z) - at.z};
    const double distance2 = from[0] * from[0] + from[1] * from[1] + from[2] * from[2];
    // Far more room than the roundings of placing the shapes and of the hit tests take; first
    // a little more still (sums of absolute values are at least the lengths), told without a
    // square root.
    const double more = (length + reach) * 1e-3 + 1e-3 * (1 + Size(origin) + Size(at));
    const double apart = length + reach + more;
    if (!std::isfinite(distance2) || !std::isfinite(apart)) return false;
    if (distance2 > apart * apart) return true;
    const double room = (length + reach) * 1e-3 + 1e-3 * (1 + Length(origin) + Length(at));
    // Closer: whether the segment misses the colliders' world box, with that room. That
    // box is worked out only for the few steps that come this close.
    if (!known.bounds.boxes) known.bounds = Reach(root, known.seen, true);
    const Bounds& bounds = known.bounds;
    const std::array<double, 3> toward = Of(unit);
    double enter = 0;
    double leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = bounds.lo[axis] - room, hi = bounds.hi[axis] + room;
        const double o = from[axis];
        const double d = toward[axis];
        if (!std::isfinite(d)) return false;
        if (d == 0.0) {
            if (o < lo || o > hi) return true;
            continue;
        }
        double t0 = (lo - o) / d;
        double t1 = (hi - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
    }
    return enter > leave;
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
          KeepsClearOf(*aimed->transform(), p, unit, length))) {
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
