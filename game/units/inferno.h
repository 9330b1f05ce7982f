#pragma once

#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/vector.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/battle/game_pawn.h"
#include "game/weapons/game_laser.h"

namespace game {

// The beam unit: walks to the nearest enemy, then holds one beam on it, and a second after a
// second, until the target dies or leaves its reach.
class Inferno : public GamePawn {
public:
    // First: the walk and think steps read these, in the line of GamePawn's last fields.
    engine::Vector3 movePosition;
    float thinkTimer = 0;
    engine::Transform* Muzzle = nullptr;
    std::string Laser1EffectName;
    std::string Laser2EffectName;
    // The beams on, first one first; only beams that could be made are listed.
    std::vector<engine::Ref<GameLaser>> lasers;
    float secondLaserDelay = 1.0f;
    float secondLaserTimer = 0;
    bool secondLaserFired = false;

    static void Register(engine::TypeBuilder<Inferno>& t);

    void Init() override;
    // Final, so that the registry steps it without reading the type (Stepper).
    void MyUpdate() final;
    StepFunction Stepper() const final { return FinalStep<Inferno>(); }
    void Death() override;
    // A squad removed in the middle of an attack switches the beams off too, so no beam goes
    // on burning a pooled unit.
    void EndGame() override;
    void SearchTarget();

private:
    // A beam of the name fired at the target, or none when the pool yields no beam.
    GameLaser* SwitchOn(const std::string& name, GamePawn* target);
    void SwitchOff();
    engine::Transform* MuzzleOrSelf() { return Muzzle ? Muzzle : transform(); }
};

}  // namespace game
