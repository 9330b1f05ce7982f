#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "game/battle/game_pawn.h"
#include "game/effects/game_effect.h"
#include "game/weapons/projectile_event.h"

namespace game {

// A shot: an effect that flies at a pawn (homing) or along a direction at one side, tests each
// step's segment against the pawns' hit volumes and strikes through its owner's OnAttack.
class GameProjectile : public GameEffect {
public:
    // The hit volumes' layer.
    static constexpr std::uint32_t kHitMask = 1u << 9;

    std::int32_t layerMask = 0;
    float speed = 1;
    std::string collisionKey;
    bool isTargetRotation = false;
    std::int32_t AttackRange = 0;
    bool IsPenetration = false;
    bool isDeleteAfterConflict = false;
    bool isTargetHitOffsetY = true;
    PawnRef target;
    bool isHit = false;
    std::int32_t ChainCount = 0;
    std::int32_t ChainRange = 4;
    std::string ChainEffect;
    std::vector<PawnRef> ChainTargets;
    engine::Vector3 direction;
    std::vector<engine::SceneObject*> deleteAfters;
    std::vector<ProjectileEvent*> collisionEvents;
    std::vector<ProjectileEvent*> laserEvents;
    std::vector<PawnRef> hitPawns;
    ActorSide targetSide = ActorSide::Player;

    static void Register(engine::TypeBuilder<GameProjectile>& t);

    // Every flight starts clean: no pawn struck before, the template's ChainCount, the flying
    // parts shown.
    void Fire(GamePawn* targetPawn);
    void Fire(engine::Vector3 travel, ActorSide side);
    bool MyUpdate() override;

    // The pawn whose hit volume a ray hit: the unit two levels above the collider.
    static GamePawn* PawnOf(const engine::RaycastHit& hit);
    // Every hit volume along the segment, nearest first: the one ray cast of a step, in a
    // buffer of this shot's own that the next cast refills.
    const std::vector<engine::RaycastHit>& CastStep(engine::Vector3 origin, engine::Vector3 unit,
                                                    float length);
    // Whether a segment from `origin` along the unit `unit`, no longer than `length`, keeps
    // clear of every collider two levels below `root`, a transform at the top of its scene:
    // where every hit on the pawn of `root` comes from. Told from bounds of the colliders'
    // world shapes, with room to spare; false whenever it cannot be told. Only for colliders that a
    // cast has seen since they were made, whose transforms, and those above them, are watched: a
    // cast while CastsAreCurrent() holds would find none that are not.
    static bool KeepsClearOf(const engine::Transform& root, engine::Vector3 origin,
                             engine::Vector3 unit, float length);
    // Whether no collider came or went and no watched transform changed since the last cast
    // of a shot, so that a cast now would find the casts' world as that one left it.
    static bool CastsAreCurrent();

protected:
    void OnCreate() override;

private:
    // The step's flight; what the step gives when the flight ends it.
    std::optional<bool> Fly();
    // Back to the pool, or destroyed; false when destroyed.
    bool Release();
    void StartFlight();
    void Strike(GamePawn* struck, engine::Vector3 point);
    void ShowCollision(engine::Vector3 point);
    void Chain(GamePawn* struck);
    bool InChain(const GamePawn* pawn) const;
    bool WasHit(const GamePawn* pawn) const;
    std::int32_t templateChainCount_ = 0;
    std::vector<GamePawn*> victims_;        // kept to spare an allocation per strike
    std::vector<engine::RaycastHit> hits_;  // and one per step
};

}  // namespace game
