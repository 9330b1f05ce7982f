/*
 * Simulates an emitter's particles on the CPU, in a vector whose live entries start at first_ and
 * run oldest to newest. Each update first ages and moves the live particles, then turns the
 * elapsed time into a whole number of new ones and appends them through Emit. Every access must
 * allow for first_, since spent particles may still lie before it. The random sequence belongs to
 * the system and is seeded in OnCreate, ahead of any emission that should follow randomSeed.
 */
#include "engine/render/particle_system.h"

#include "engine/assets/field_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/type_registry.h"
#include "engine/math/mathf.h"
#include "engine/render/live_run.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace engine {

void ParticleSystem::Register(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration);
    t.Field("looping", &ParticleSystem::looping);
    t.Field("playOnAwake", &ParticleSystem::playOnAwake);
    t.Field("startLifetime", &ParticleSystem::startLifetime);
    t.Field("startSpeed", &ParticleSystem::startSpeed);
    t.Field("startSize", &ParticleSystem::startSize);
    t.Field("startColor", &ParticleSystem::startColor);
    t.Field("startRotation3D", &ParticleSystem::startRotation3D);
    t.Field("randomRotation", &ParticleSystem::randomRotation);
    t.Field("simulationSpace", &ParticleSystem::simulationSpace);
    t.Field("simulationSpeed", &ParticleSystem::simulationSpeed);
    t.Field("rateOverTime", &ParticleSystem::rateOverTime);
    t.Field("colorOverLifetimeEnabled", &ParticleSystem::colorOverLifetimeEnabled);
    t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    t.Field("sizeOverLifetimeEnabled", &ParticleSystem::sizeOverLifetimeEnabled);
    t.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    t.Field("randomSeed", &ParticleSystem::randomSeed);
    t.Field("maxParticles", &ParticleSystem::maxParticles_);
}

void ParticleSystemRenderer::Register(TypeBuilder<ParticleSystemRenderer>& t) {
    t.Inherit<Renderer>();
    t.Field("lengthScale", &ParticleSystemRenderer::lengthScale);
}

// Xorshift never leaves a zero state, so a zero seed is replaced by a nonzero constant. The
// template field is bound to maxParticles_ itself, so a negative value is first clamped here.
void ParticleSystem::OnCreate() {
    randomState_ = randomSeed != 0 ? randomSeed : 0x9E3779B9u;
    SetMaxParticles(maxParticles_);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

// Shrinking cuts from the end of the vector, so the newest particles go and the oldest stay.
void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::max(count, 0);
    if (particles_.size() - first_ > static_cast<std::size_t>(maxParticles_))
        particles_.resize(first_ + static_cast<std::size_t>(maxParticles_));
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), particles_.size() - first_);
    std::copy_n(particles_.begin() + static_cast<std::ptrdiff_t>(first_), n, out.begin());
    return static_cast<int>(n);
}

// The smallest of three limits wins: 50 particles, a count of 80 and a maximum of 20 give 20. A
// count of zero or less leaves the system empty.
void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
    const std::size_t n = std::min({particles.size(), static_cast<std::size_t>(std::max(count, 0)),
                                    static_cast<std::size_t>(maxParticles_)});
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
    first_ = 0;
}

Color32 ParticleSystem::GetCurrentColor(const Particle& particle) const {
    if (!colorOverLifetimeEnabled) return particle.startColor;
    // Age runs from 0 at birth to 1 at death: with 1.25 of 5 seconds left it is 0.75. A lifetime
    // of zero counts as fully aged, which avoids the division.
    const float age = particle.startLifetime > 0
                          ? 1.0f - particle.remainingLifetime / particle.startLifetime
                          : 1.0f;
    return Color32(Color(particle.startColor) * colorOverLifetime.Evaluate(age));
}

float ParticleSystem::GetCurrentSize(const Particle& particle) const {
    if (!sizeOverLifetimeEnabled) return particle.startSize;
    const float age = particle.startLifetime > 0
                          ? 1.0f - particle.remainingLifetime / particle.startLifetime
                          : 1.0f;
    return particle.startSize * sizeOverLifetime.Evaluate(age);
}

// Calling this while already playing changes nothing. After a stop it restarts the clock and drops
// the fraction of a particle still owed, but keeps live particles and the random sequence.
void ParticleSystem::Play() {
    if (!playing_) {
        playTime_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

float ParticleSystem::NextRandom() {
    // xorshift32
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The upper 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    // Nothing to emit: nothing to set up.
    if (count <= 0 || particleCount() >= maxParticles_) return;
    // Only World places new particles at the object's position; Local and Custom both start them
    // at zero.
    const Vector3 origin = simulationSpace == ParticleSystemSimulationSpace::World
                               ? transform()->position()
                               : Vector3::zero();
    // The colour is converted again only when a bit of it changed.
    if (!colorConverted_ || std::memcmp(&startColor, &convertedColor_, sizeof startColor) != 0) {
        colorConverted_ = true;
        convertedColor_ = startColor;
        color_ = Color32(startColor);
    }
    const Color32 color = color_;
    for (int i = 0; i < count && particleCount() < maxParticles_; ++i) {
        // A direction on the unit sphere.
        const float z = NextRandom() * 2.0f - 1.0f;
        const float angle = NextRandom() * 2.0f * Mathf::PI;
        // With z drawn evenly from -1 to 1, this radius spreads directions evenly over the sphere:
        // z = 0.6 gives r = 0.8. The max guards the root against a slightly negative value from
        // rounding.
        const float r = Sqrt(std::max(0.0f, 1.0f - z * z));
        Particle p;
        p.position = origin;
        p.velocity = Vector3(r * std::cos(angle), r * std::sin(angle), z) * startSpeed;
        p.rotation3D = randomRotation ? Vector3(NextRandom() * 360.0f, NextRandom() * 360.0f,
                                                NextRandom() * 360.0f)
                                      : startRotation3D;
        p.remainingLifetime = p.startLifetime = startLifetime;
        p.startColor = color;
        p.startSize = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::OnUpdate() {
    const float dt = Time::deltaTime() * simulationSpeed;
    // Written as a negation so that a NaN step is turned away along with zero and negative ones.
    if (!(dt > 0)) return;
    // Moves and ages every particle and drops the spent ones, in order, in one pass.
    first_ = StepLiveRun(particles_, first_, [dt](Particle& p) {
        // Runs once for each live particle. One whose time reaches exactly 0 is dropped.
        p.remainingLifetime -= dt;
        p.position += p.velocity * dt;
        return p.remainingLifetime > 0;
    });
    if (!playing_) return;
    const float before = playTime_;
    playTime_ += dt;
    float emitting = dt;
    if (!looping && playTime_ >= duration) {
        // Only the part of the step before the end emits: with duration 5, a step of 0.25 from 4.9
        // counts as 0.1.
        emitting = std::max(0.0f, duration - before);
        playing_ = false;
    }
    emitDebt_ += emitting * std::max(rateOverTime, 0.0f);
    // The fraction is carried over: at rate 10 and steps of 0.25, the debt of 2.5 emits 2 and the
    // next, 3.0, emits 3. The whole part is paid off even if the maximum blocks some of it, so no
    // backlog builds up. New particles first move on the next update.
    const float whole = std::floor(emitDebt_);
    emitDebt_ -= whole;
    // Never more than the maximum at once, however long the frame.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(maxParticles_))));
}

}  // namespace engine
