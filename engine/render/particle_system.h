#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/vector.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;
template <class E>
struct EnumNames;

enum class ParticleSystemSimulationSpace { Local, World, Custom };

template <>
struct EnumNames<ParticleSystemSimulationSpace> {
    static constexpr std::pair<ParticleSystemSimulationSpace, std::string_view> values[] = {
        {ParticleSystemSimulationSpace::Local, "Local"},
        {ParticleSystemSimulationSpace::World, "World"},
        {ParticleSystemSimulationSpace::Custom, "Custom"}};
};

// One live particle, in the emitter's simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 rotation3D;  // Euler angles in degrees
    float remainingLifetime = 0;
    float startLifetime = 0;
    Color32 startColor{255, 255, 255, 255};
    float startSize = 1;
};

// An emitter and its live particles. Playing, it emits `rateOverTime` particles a second from
// its object's origin in directions drawn from its own random sequence (so particles never
// disturb the game's random numbers), up to `maxParticles`; every frame its particles move by
// their velocity and age, all of it at `simulationSpeed` times the game's frame time. Particles
// can be read and written back, as effect behaviours do.
class ParticleSystem final : public Component {
public:
    // Template fields: the names of the members below.
    static void Register(TypeBuilder<ParticleSystem>& t);

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    Vector3 startRotation3D;      // degrees
    bool randomRotation = false;  // each axis drawn from 0 to 360 degrees instead
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1;
    float rateOverTime = 10;
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime = AnimationCurve::Constant(0, 1, 1);
    std::uint32_t randomSeed = 0;

    int maxParticles() const { return maxParticles_; }
    // Live particles beyond a lowered maximum are dropped; a negative count is taken as 0.
    void SetMaxParticles(int count);

    int particleCount() const { return static_cast<int>(particles_.size() - first_); }
    // Copies as many live particles as fit, oldest first; gives how many were copied.
    int GetParticles(std::span<Particle> out) const;
    // The first `count` of `particles` become the live particles (at most the maximum).
    void SetParticles(std::span<const Particle> particles, int count);
    // The live particles themselves, oldest first, for behaviours that change them in place
    // instead of reading and writing them back; valid until the system next changes how many
    // there are.
    std::span<Particle> liveParticles() { return std::span(particles_).subspan(first_); }

    Color32 GetCurrentColor(const Particle& particle) const;
    float GetCurrentSize(const Particle& particle) const;

    void Play();
    // Ends emission; live particles go on to the end of their lives.
    void Stop() { playing_ = false; }
    void Clear() {
        particles_.clear();
        first_ = 0;
    }
    void Emit(int count);
    bool isPlaying() const { return playing_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    float NextRandom();  // 0 to 1

    int maxParticles_ = 1000;
    // The live particles are those from first_ on (StepLiveRun).
    std::vector<Particle> particles_;
    std::size_t first_ = 0;
    bool playing_ = false;
    float playTime_ = 0;
    float emitDebt_ = 0;
    std::uint32_t randomState_ = 0;
    // startColor as last converted for emission, and what it converted to.
    bool colorConverted_ = false;
    Color convertedColor_;
    Color32 color_;
};

// Draws the particles of the particle system on its object.
class ParticleSystemRenderer final : public Renderer {
public:
    // Template fields: "lengthScale", and the renderer's "material".
    static void Register(TypeBuilder<ParticleSystemRenderer>& t);

    // How far stretched particles are drawn along their motion.
    float lengthScale = 2;
};

}  // namespace engine
