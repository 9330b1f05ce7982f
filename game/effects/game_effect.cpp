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
    for (const auto& mover : RadialMovers) {
        if (mover) mover->MyUpdate();
    }
    engine::Transform* follow = FollowTF.get();
    engine::Vector3 position;
    if (IsBuffEffect) {
        if (!follow) return true;
        position = (SpawnPosition + follow->position()) + Offset;
    } else {
        if (LifeTime == 0) return true;
        CurrentTime += engine::Time::deltaTime();
        if (CurrentTime >= LifeTime) {
            if (IsDelete) {
                engine::Destroy(gameObject());
                return false;
            }
            EffectManager::Instance()->DisableEffect(Key, *this);
            return true;
        }
        if (!follow) return true;
        position = follow->position() + Offset;
    }
    tf->SetPosition(position);
    tf->SetRotation(SpawnRotation * follow->rotation());
    return true;
}

void GameEffect::DeleteEffect() {
    if (IsDelete) {
        EffectManager::Instance()->RemoveEffect(gameObject());
        engine::Destroy(gameObject());
    } else {
        EffectManager::Instance()->DisableEffect(Key, *this);
    }
}

}  // namespace game
