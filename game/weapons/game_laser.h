#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/battle/game_pawn.h"
#include "game/effects/game_effect.h"

namespace game {

// The beam: joins a muzzle to a target pawn until its user ends it, keeps a hit effect where it
// meets the target's hit volume and damages the target ten times a second, without defence.
class GameLaser : public GameEffect {
public:
    static constexpr float kDamageTick = 0.1f;
    static constexpr float kRayLength = 100.0f;
    static constexpr std::uint32_t kHitMask = 512;
    // A frame this long (10 s of ticks) deals no more: an absurd frame time never loops on.
    static constexpr int kMaxTicksPerStep = 100;

    // Each drawn from the struck point (point 0) to the muzzle (point 1).
    std::vector<engine::Ref<engine::LineRenderer>> BeamLines;
    std::string CollisionKey;
    // Emission per second for each unit of half the beam's length.
    std::int32_t ParticleNumber = 15;
    // Systems whose parent objects are stretched and turned along the beam.
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleScales;
    engine::Ref<engine::Transform> muzzle;
    PawnRef Target;
    float damageTimer = 0;
    engine::Ref<GameEffect> hitEffect;
    std::int32_t AttackAmp = 0;
    // The ends the lines are drawn between.
    engine::Vector3 EndPoint;
    engine::Vector3 StartPoint;

    static void Register(engine::TypeBuilder<GameLaser>& t);

    // Without a hit effect to be had, the beam fires without one.
    void Fire(engine::Transform* muzzleTF, GamePawn* target);
    // Always true: a beam ends only through DeleteEffect. With its target or muzzle gone (the
    // target's object handed out to a new unit included) it waits for its user, doing nothing.
    bool MyUpdate() override;
    void DeleteEffect() override;

    // The hit effect while it is still the one this beam was given: a hit effect that went
    // back to the pool and out to another user is no longer this beam's to move or release.
    GameEffect* LiveHitEffect() const;

private:
    void DrawLines() const;

    std::uint32_t hitGeneration_ = 0;
    std::vector<engine::RaycastHit> hits_;  // kept to spare an allocation per step
};

// A second beam kind: it keeps what it is fired with and does nothing else.
class GameLightning : public GameEffect {
public:
    std::string CollisionKey;
    float AttackTimer = 0;
    engine::Ref<engine::Transform> muzzle;
    PawnRef Target;
    engine::Ref<GameEffect> hitEffect;

    static void Register(engine::TypeBuilder<GameLightning>& t);

    void Fire(engine::Transform* muzzleTF, GamePawn* target);
    bool MyUpdate() override { return true; }
    void DeleteEffect() override;
};

}  // namespace game
