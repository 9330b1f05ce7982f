/*
 * Carries out the actions of timed events. A sound or a particle copy gets a scene object of its
 * own whose destruction is scheduled at once, so the player that fired it has nothing to track,
 * while a callback runs the caller's code directly.
 */
#include "game/ui/animation/anim_event.h"

#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace game {

void SoundEvent::Trigger() {
    if (!audio) {
        engine::Log::Warning("SoundEvent: no clip to play");
        return;
    }
    engine::SceneObject* object = engine::SceneObject::Create("Audio: " + audio->name());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = audio;
    source->Play();
    engine::Destroy(object, audio->length());
}

void ParticleEvent::Trigger() {
    if (!particle) {
        engine::Log::Warning("ParticleEvent: no template to spawn");
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(*particle);
    if (!copy) return;
    engine::Transform* root = copy->transform();
    root->SetLocalPosition(spawnPos);
    for (int i = 0; i < root->childCount(); ++i)
        root->GetChild(i)->SetLocalScale({scale, scale, scale});
    engine::Destroy(copy, lifeTime);
}

void CallbackEvent::Trigger() {
    // Calling an empty std::function throws, so an event made without a callback passes silently.
    if (onCallback) onCallback(parent, msg);
}

}  // namespace game
