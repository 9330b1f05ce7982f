/*
 * Drives a unit that attacks with up to two beams taken from the effect pool. Thinking and walking
 * both lead to SearchTarget, which either fires the first beam and enters Action or asks
 * StepToward for a move. The unit does not store its target: Action reads it back from the first
 * beam, so the beam list carries the whole attack. Losing the target, dying and ending the game
 * all go through SwitchOff, which gives the beams back and empties the list.
 */
#include "game/units/inferno.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/battle/world_manager.h"
#include "game/effects/effect_manager.h"
#include "game/units/fighter.h"

namespace game {

void Inferno::Register(engine::TypeBuilder<Inferno>& t) {
    t.Inherit<GamePawn>()
        .Field("Muzzle", &Inferno::Muzzle)
        .Field("Laser1EffectName", &Inferno::Laser1EffectName)
        .Field("Laser2EffectName", &Inferno::Laser2EffectName);
}

void Inferno::Init() {
    GamePawn::Init();
    thinkTimer = 0;
    lasers.clear();
}

GameLaser* Inferno::SwitchOn(const std::string& name, GamePawn* target) {
    engine::Transform* muzzle = MuzzleOrSelf();
    engine::SceneObject* object =
        EffectManager::Instance()->ActiveEffect(name, this, muzzle->position());
    if (!object) return nullptr;
    auto* laser = object->GetComponent<GameLaser>();
    if (!laser) {
        // Not a beam: handed straight back, so the pool does not lose it.
        if (auto* effect = object->GetComponent<GameEffect>()) effect->DeleteEffect();
        return nullptr;
    }
    laser->Fire(muzzle, target);
    lasers.emplace_back(laser);
    return laser;
}

void Inferno::SwitchOff() {
    for (const engine::Ref<GameLaser>& laser : lasers) {
        // A beam that no longer exists reads as null here and is skipped.
        if (GameLaser* beam = laser.get()) beam->DeleteEffect();
    }
    lasers.clear();
}

void Inferno::MyUpdate() {
    switch (CurrState) {
        case PawnState::Action: {
            // The list is empty when an attack begins, because the way out of Action empties it,
            // so its front is the beam SearchTarget fired. If that beam is gone, the target reads
            // as null and the attack ends.
            GameLaser* first = lasers.empty() ? nullptr : lasers.front().get();
            GamePawn* target = first ? first->Target.get() : nullptr;
            // A target back in its pool (its squad removed) is gone like a dead one.
            if (!target || target->CurrState == PawnState::Death ||
                !target->gameObject()->activeInHierarchy() ||
                !WorldManager::IsRange(this, target, AttackDistance)) {
                SwitchOff();
                CurrState = PawnState::Idle;
                return;
            }
            if (!secondLaserFired) {
                // Counts only in frames where the target check above passed. With the default
                // delay of 1.0 and frames of 0.25 the timer reads 0.75, 0.5, 0.25, 0, so the
                // second beam starts on the fourth Action frame.
                secondLaserTimer -= engine::Time::deltaTime();
                if (secondLaserTimer <= 0.0f) {
                    // A second beam that cannot be made is skipped for this attack.
                    secondLaserFired = true;
                    SwitchOn(Laser2EffectName, target);
                }
            }
            if (sAnimator) sAnimator->Rotation(first->tf->position() - transform()->position());
            return;
        }
        case PawnState::Run:
            if (unit_steps::Walk(*this, movePosition, engine::Time::deltaTime())) SearchTarget();
            return;
        case PawnState::Idle:
            unit_steps::Think(thinkTimer, engine::Time::deltaTime(), [this] { SearchTarget(); });
            return;
        case PawnState::Aim:
        case PawnState::Death:
        case PawnState::None:
            return;
    }
}

void Inferno::SearchTarget() {
    GamePawn* enemy = unit_steps::NearestEnemy(*this);
    if (enemy && WorldManager::IsRange(this, enemy, AttackDistance)) {
        if (!SwitchOn(Laser1EffectName, enemy)) {
            // No beam, no attack: the unit stands and tries again at its next decision.
            CurrState = PawnState::Idle;
            return;
        }
        // Cleared for each attack; the flag left true by the previous one would otherwise keep the
        // second beam from firing.
        secondLaserFired = false;
        CurrState = PawnState::Action;
        secondLaserTimer = secondLaserDelay;
        unit_steps::Face(*this, enemy->transform()->position());
        return;
    }
    unit_steps::StepToward(*this, enemy, movePosition);
}

void Inferno::Death() {
    GamePawn::Death();
    SwitchOff();
}

void Inferno::EndGame() {
    SwitchOff();
    GamePawn::EndGame();
}

}  // namespace game
