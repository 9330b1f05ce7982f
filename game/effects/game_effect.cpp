/*
 * Runs one effect instance from hand-out to its end: Init records the spawn pose, MyUpdate counts
 * time and follows a target, and the end either destroys the object or returns it to
 * EffectManager. Disabling resets time and pose, which readies a pooled instance for its next use.
 */
#include "game/effects/game_effect.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "game/effects/effect_manager.h"
#include "game/effects/radial_mover.h"

namespace game {

void GameEffect::Register(engine::TypeBuilder<GameEffect>& t) {
    t.Field("LifeTime", &GameEffect::LifeTime);
    t.Field("IsDelete", &GameEffect::IsDelete);
    t.Field("IsBuffEffect", &GameEffect::IsBuffEffect);
    t.Field("Offset", &GameEffect::Offset);
}

void GameEffect::OnCreate() {
    tf = transform();
    for (RadialMover* mover : gameObject()->GetComponentsInChildren<RadialMover>())
        RadialMovers.emplace_back(mover);
}

void GameEffect::Init(const std::string& key, const engine::Ref<GamePawn>& owner) {
    // A template stored inactive has not run its creation step yet at its first hand-out.
    if (!tf) tf = transform();
    Key = key;
    Owner = owner;
    ++generation_;
    SpawnRotation = tf->rotation();
    SpawnPosition = tf->position();
    // Pose and flag must be set before the deactivation below, since OnDisable writes the recorded
    // pose back.
    initialised_ = true;
    gameObject()->SetActive(false);
}

void GameEffect::OnDisable() {
    CurrentTime = 0;
    // Before the first hand-out there is no spawn pose to go back to.
    if (!initialised_ || !tf) return;
    tf->SetRotation(SpawnRotation);
    tf->SetPosition(SpawnPosition);
}

bool GameEffect::MyUpdate() {
    // Most steps only count the lifetime; the rest is out of line, so that they stay short.
    if (!RadialMovers.empty()) StepRadialMovers();
    engine::Transform* follow = FollowTF.get();
    if (IsBuffEffect) {
        if (!follow) return true;
    } else {
        // A LifeTime of 0 means no timed end, and such an effect takes no follow step here.
        if (LifeTime == 0) return true;
        CurrentTime += engine::Time::deltaTime();
        if (CurrentTime >= LifeTime) return End();
        if (!follow) return true;
    }
    FollowStep(*follow);
    return true;
}

void GameEffect::StepRadialMovers() {
    for (const auto& mover : RadialMovers) {
        if (mover) mover->MyUpdate();
    }
}

bool GameEffect::End() {
    if (IsDelete) {
        engine::Destroy(gameObject());
        // False makes UpdateEffects unlist the effect; a pooled one returns true and stays listed
        // while idle.
        return false;
    }
    EffectManager::Instance()->DisableEffect(Key, *this);
    return true;
}

void GameEffect::FollowStep(const engine::Transform& follow) {
    // With spawn (0, 1, 0), target (5, 0, 0) and no offset, a buff effect stands at (5, 1, 0),
    // another at (5, 0, 0). Both start from fixed values, so repeated steps do not add up.
    const engine::Vector3 position =
        IsBuffEffect ? (SpawnPosition + follow.position()) + Offset : follow.position() + Offset;
    tf->SetPosition(position);
    tf->SetRotation(SpawnRotation * follow.rotation());
}

void GameEffect::DeleteEffect() {
    if (IsDelete) {
        // No step result reaches the manager on this path, so the entry is unlisted by hand before
        // the object goes.
        EffectManager::Instance()->RemoveEffect(gameObject());
        engine::Destroy(gameObject());
    } else {
        EffectManager::Instance()->DisableEffect(Key, *this);
    }
}

}  // namespace game
