#include "game/effects/behaviours/particle_light.h"

#include "engine/assets/field_codec.h"

#include <algorithm>
#include <span>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/effects/fetch_lines.h"

namespace game {

void ParticleLight::Register(engine::TypeBuilder<ParticleLight>& t) {
    t.Field("LightIntencityMultiplayer", &ParticleLight::LightIntencityMultiplayer);
    t.Field("Shadows", &ParticleLight::Shadows);
}

void ParticleLight::OnStart() {
    emitter = GetComponent<engine::ParticleSystem>();
    engine::ParticleSystem* system = emitter.get();
    if (!system) return;
    if (system->maxParticles() > maxLights) system->SetMaxParticles(maxLights);
    const auto count = static_cast<std::size_t>(system->maxParticles());
    particleBuffer.assign(count, {});
    lights.clear();
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject* holder = engine::SceneObject::Create("ParticleLight", transform());
        auto* light = holder->AddComponent<engine::Light>();
        light->intensity = 0;
        light->shadows = Shadows;
        lights.emplace_back(light);
    }
}

void ParticleLight::OnUpdate() {
    engine::ParticleSystem* system = emitter.get();
    if (!system) return;
    // Read where they live, as many as the buffer holds: nothing below changes the particles.
    const std::span<const engine::Particle> live = system->liveParticles();
    const std::span<const engine::Particle> particles =
        live.first(std::min(live.size(), particleBuffer.size()));
    const int n = static_cast<int>(particles.size());
    // The lights are children of this object: one inverse for all of them, and for every frame
    // the object keeps its place.
    const engine::Matrix4x4& toLocal = toLocal_.Of(transform()->localToWorldMatrix());
    // The lights' objects lie apart from each other: ask for all of them (the active mark is
    // in an object's first hundred bytes) before the lights are set one by one.
    for (const engine::Ref<engine::Light>& held : lights) {
        if (const engine::Light* light = held.get()) FetchLines(light->gameObject(), 96);
    }
    for (std::size_t i = 0; i < lights.size(); ++i) {
        engine::Light* light = lights[i].get();
        if (!light) continue;
        if (static_cast<int>(i) >= n) {
            light->gameObject()->SetActive(false);
            continue;
        }
        const engine::Particle& particle = particles[i];
        const engine::Color32 color = system->GetCurrentColor(particle);
        light->gameObject()->SetActive(true);
        light->transform()->SetLocalPosition(toLocal.MultiplyPoint3x4(particle.position));
        light->color = engine::Color(color);
        light->range = system->GetCurrentSize(particle);
        light->intensity = static_cast<float>(color.a) / 255.0f * LightIntencityMultiplayer;
    }
}

}  // namespace game
