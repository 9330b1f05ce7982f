/*
 * Moves particles through a noise field and pushes them with timed impacts, and reads those
 * impacts from JSON. Each update advances the clocks, and Work then handles one share of the
 * particles, chosen by phase. Work applies an impact that is due to all particles first, then the
 * field to its share. The time gathered in stepTime is spent by a pass and set back to zero, so
 * frames without a pass are made up for by the next one.
 */
#include "game/effects/behaviours/particle_turbulence.h"

#include "engine/assets/field_codec.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/effects/behaviours/turbulence_noise.h"

// Reads the parts by key in whatever order they come. A part that is left out keeps the value it
// has in out, and on failure the parts read before the bad one stay changed.
bool engine::FieldCodec<game::Impact>::Read(const engine::Json& json, game::Impact& out,
                                            FieldReader& reader) {
    if (!json.is_object()) {
        reader.Error(
            "expected an impact {\"OperationalTime\", \"Power\", \"Direction\", "
            "\"Range\"}, got " +
            detail::JsonKindName(json));
        return false;
    }
    for (const auto& [key, value] : json.items()) {
        // Opened for each key so that an error raised while reading the value is reported under
        // that key.
        FieldReader::Scope scope(reader, key);
        bool ok = true;
        if (key == "OperationalTime") {
            ok = FieldCodec<float>::Read(value, out.OperationalTime, reader);
        } else if (key == "Power") {
            ok = FieldCodec<float>::Read(value, out.Power, reader);
        } else if (key == "Direction") {
            ok = FieldCodec<Vector3>::Read(value, out.Direction, reader);
        } else if (key == "Range") {
            ok = FieldCodec<float>::Read(value, out.Range, reader);
        } else if (!key.starts_with("//")) {
            // Reached only by keys that do not start with "//"; those that do are passed over and
            // can hold notes.
            reader.Error("unknown part (OperationalTime, Power, Direction, Range)");
            ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

namespace game {

void ParticleTurbulence::Register(engine::TypeBuilder<ParticleTurbulence>& t) {
    t.Field("Duration", &ParticleTurbulence::Duration);
    t.Field("TimeDelay", &ParticleTurbulence::TimeDelay);
    t.Field("Looping", &ParticleTurbulence::Looping);
    t.Field("Amplitude", &ParticleTurbulence::Amplitude);
    t.Field("Frequency", &ParticleTurbulence::Frequency);
    t.Field("OffsetSpeed", &ParticleTurbulence::OffsetSpeed);
    t.Field("GlobalForce", &ParticleTurbulence::GlobalForce);
    t.Field("UseGlobalOffset", &ParticleTurbulence::UseGlobalOffset);
    t.Field("EnvSetup", &ParticleTurbulence::EnvSetup);
    t.Field("MoveMethod", &ParticleTurbulence::MoveMethod);
    t.Field("AirStrenght", &ParticleTurbulence::AirStrenght);
    t.Field("AirResistance", &ParticleTurbulence::AirResistance);
    t.Field("TurbulenceStrenght", &ParticleTurbulence::TurbulenceStrenght);
    t.Field("TurbulenceStrengthByTime", &ParticleTurbulence::TurbulenceStrengthByTime);
    t.Field("Impacts", &ParticleTurbulence::Impacts);
}

void ParticleTurbulence::OnStart() {
    emitter = GetComponent<engine::ParticleSystem>();
    // The size fixed here decides in Work whether particles are changed in place or through a
    // copy.
    if (emitter) particleBuffer.assign(static_cast<std::size_t>(emitter->maxParticles()), {});
}

// Restarts the delay, the impacts and the drift of the noise. The phase is left as it was, so the
// rotation of shares goes on from there.
void ParticleTurbulence::OnEnable() {
    CurrentTime = 0;
    impactIndex = 0;
    stepTime = 0;
    noiseOffset = engine::Vector3::zero();
}

void ParticleTurbulence::OnUpdate() {
    const float dt = engine::Time::deltaTime();
    CurrentTime += dt;
    if (CurrentTime < TimeDelay) return;
    // Taking off one Duration keeps the overshoot and does not repeat the delay: with a delay of 1
    // and a Duration of 5, 6.1 becomes 1.1, which is 0.1 into the effect. Without Looping the time
    // runs on and the impacts are not repeated.
    if (CurrentTime >= TimeDelay + Duration && Looping) {
        CurrentTime -= Duration;
        impactIndex = 0;
    }
    noiseOffset += OffsetSpeed * dt;
    stepTime += dt;
    // The phase runs 0, 1, 2 and round again, and phase 2 does no work. With frames of 0.02 s the
    // pass of phase 0 therefore gets a stepTime of 0.04, and that of phase 1 gets 0.02.
    if (phase <= 1) Work();
    phase = phase + 1 > 2 ? 0 : phase + 1;
}

void ParticleTurbulence::Work() {
    engine::ParticleSystem* system = emitter.get();
    // The particles are worked on where they live, unless there are more than the buffer was
    // sized for: then as many as it takes are copied out and written back, the rest dropped.
    std::span<engine::Particle> particles;
    bool copied = false;
    if (system) {
        particles = system->liveParticles();
        if (particles.size() > particleBuffer.size()) {
            particles = std::span(particleBuffer)
                            .first(static_cast<std::size_t>(system->GetParticles(particleBuffer)));
            copied = true;
        }
    }
    const int n = static_cast<int>(particles.size());
    const float effectTime = CurrentTime - TimeDelay;
    // At most one impact is applied per pass, in list order. An impact that is not yet due holds
    // back those behind it, so the list has to be sorted by OperationalTime; two that fall due
    // together land on successive passes.
    if (impactIndex < static_cast<int>(Impacts.size()) &&
        Impacts[static_cast<std::size_t>(impactIndex)].OperationalTime <= effectTime) {
        const Impact& impact = Impacts[static_cast<std::size_t>(impactIndex)];
        // Measured from the object's world position, whatever the simulation space.
        const engine::Vector3 centre = transform()->position();
        for (int i = 0; i < n; ++i) {
            engine::Particle& p = particles[static_cast<std::size_t>(i)];
            const engine::Vector3 away = (p.position - centre).normalized();
            // With a Direction of length 1 the dot product is the cosine of the angle between the
            // two. A Range of 0 then hits the half of space ahead, and -0.5 only what lies within
            // 60 degrees.
            if (engine::Vector3::Dot(impact.Direction, away) + impact.Range > 0)
                p.velocity += away * impact.Power;
        }
        ++impactIndex;
    }
    // The share of this phase: 4 particles with a splitCount of 2 give 0 to 2 for phase 0 and 2 to
    // 4 for phase 1. Rounding the end up keeps the remainder of an uneven split from being left
    // out.
    const int first = (n / splitCount) * phase;
    const int end = std::min(
        n, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(splitCount) *
                                      static_cast<float>(phase + 1))));
    // Used as two bits that can be set together: 1 turns on the air resistance, 2 the scaling of
    // the turbulence over a particle's life.
    const int env = static_cast<int>(EnvSetup);
    // Each particle moves by the field where it stands, so the field is read for all at once.
    const auto count = static_cast<std::size_t>(std::max(end - first, 0));
    const std::span<engine::Vector3> points = FirstOf(fieldPoints_, count);
    const std::span<engine::Vector3> field = FirstOf(field_, count);
    for (std::size_t j = 0; j < count; ++j)
        points[j] = particles[static_cast<std::size_t>(first) + j].position;
    TurbulenceAt(points, Frequency, noiseOffset, Amplitude, field);
    // The same for every particle of the pass.
    const float k = env & 1 ? AirResistance.Evaluate(effectTime) * AirStrenght * stepTime : 0;
    for (int i = first; i < end; ++i) {
        engine::Particle& p = particles[static_cast<std::size_t>(i)];
        engine::Vector3 t = field[static_cast<std::size_t>(i - first)] * stepTime;
        if (env & 1) {
            // A k of 0.25 leaves three quarters of the velocity. From 1 upwards the formula would
            // stop or reverse the particle, so it is stopped outright.
            p.velocity = k >= 1 ? engine::Vector3::zero() : p.velocity - p.velocity * k;
        }
        if (env & 2) {
            // The curve is read at the part of life already spent: a particle with 1 s left of 4
            // reads it at 0.75.
            t = t * (TurbulenceStrengthByTime.Evaluate(1 - p.remainingLifetime / p.startLifetime) *
                     TurbulenceStrenght);
        }
        if (MoveMethod == MoveMethodType::Position) {
            p.position += t;
        } else {
            // The step grows with the particle's speed, so a resting particle is not displaced. It
            // has to come before the next line, which changes that speed.
            p.position += t * p.velocity.magnitude();
            // Turns the velocity gradually towards the field: 85 percent of the old velocity plus
            // 0.15 along the field's direction, however strong the field is.
            p.velocity = p.velocity * 0.85f + t.normalized() * 0.15f;
            if (UseGlobalOffset) p.velocity += GlobalForce * stepTime;
        }
    }
    // Needed only for the copy, since particles changed in place are already up to date.
    if (copied && n >= 1) system->SetParticles(particleBuffer, n);
    stepTime = 0;
}

}  // namespace game
