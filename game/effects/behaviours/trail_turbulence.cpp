/*
 * Keeps two parallel lists, vertex positions and lifetimes, which grow at the back and lose
 * entries from the front; index k means the same vertex in both, so they must change together.
 * Each update shifts the noise, lays vertices towards the object, drifts them all, then ages and
 * drops the expired ones before the line gets the result. Drift comes before ageing, so the
 * strength curve sees lifetimes not yet reduced in this frame.
 */
#include "game/effects/behaviours/trail_turbulence.h"

#include "engine/assets/field_codec.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "game/effects/behaviours/turbulence_noise.h"

namespace game {

void TrailTurbulence::Register(engine::TypeBuilder<TrailTurbulence>& t) {
    t.Field("VertexLifeTime", &TrailTurbulence::VertexLifeTime);
    t.Field("TrailLifeTime", &TrailTurbulence::TrailLifeTime);
    t.Field("MinVertexDistance", &TrailTurbulence::MinVertexDistance);
    t.Field("Gravity", &TrailTurbulence::Gravity);
    t.Field("Frequency", &TrailTurbulence::Frequency);
    t.Field("OffsetSpeed", &TrailTurbulence::OffsetSpeed);
    t.Field("Amplitude", &TrailTurbulence::Amplitude);
    t.Field("IsTurbulenceStrengthCurve", &TrailTurbulence::IsTurbulenceStrengthCurve);
    t.Field("TurbulenceStrength", &TrailTurbulence::TurbulenceStrength);
    t.Field("TurbulenceStrengthCurve", &TrailTurbulence::TurbulenceStrengthCurve);
}

void TrailTurbulence::InitTrail() {
    positions.clear();
    lifetimes.clear();
    trailTime = 0;
    noiseOffset = engine::Vector3::zero();
    lineRenderer = GetComponent<engine::LineRenderer>();
}

void TrailTurbulence::OnStart() {
    InitTrail();
    isInitialized = true;
}

void TrailTurbulence::OnEnable() {
    // Before OnStart has run this does nothing, and OnStart itself sets up the first trail; later
    // enablings clear it here.
    if (isInitialized) InitTrail();
}

float TrailTurbulence::Spacing() {
    if (MinVertexDistance > 0) return MinVertexDistance;
    // Zero spacing would lay vertices without end.
    if (!warnedSpacing_) WarnSpacing();
    return kFallbackSpacing;
}

void TrailTurbulence::WarnSpacing() {
    // InitTrail leaves this flag set, so enabling the component again does not repeat the warning.
    warnedSpacing_ = true;
    engine::Log::Warning("TrailTurbulence on \"" + gameObject()->name() + "\": MinVertexDistance " +
                         engine::ToText(MinVertexDistance) + " is not above 0; using " +
                         engine::ToText(kFallbackSpacing));
}

void TrailTurbulence::AddVertices() {
    // A TrailLifeTime of 0 sets no limit. Past a limit trailTime stops growing and no vertex is
    // added, while those already laid still drift and expire.
    if (TrailLifeTime > 0.0001f && trailTime > TrailLifeTime) return;
    trailTime += engine::Time::deltaTime();
    const engine::Vector3 here = transform()->position();
    if (positions.empty()) {
        positions.push_back(here);
        lifetimes.push_back(trailTime);
        return;
    }
    // Taken by value, because push_back in the loop below may move the list's storage.
    const engine::Vector3 last = positions.back();
    const float distance = engine::Vector3::Distance(last, here);
    const float spacing = Spacing();
    // Written as a negation so that a NaN distance also returns here, before it is cut to an
    // integer.
    if (!(distance > spacing)) return;
    // Distance 0.35 at spacing 0.1 gives n = 3, so the loop lays vertices at 1/3 and 2/3 of the
    // way and none at the object itself; n = 1 lays none.
    const int n = std::min(engine::Mathf::TruncToInt(distance / spacing), kMaxVerticesPerFrame);
    const float newest = lifetimes.back();
    for (int i = 1; i < n; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(n);
        positions.push_back(last + (here - last) * share);
        // Lifetimes rise evenly from the newest vertex's towards VertexLifeTime: from 0.4 to 1
        // with n = 3 they are 0.6 and 0.8.
        lifetimes.push_back(newest + (VertexLifeTime - newest) * share);
    }
}

void TrailTurbulence::ApplyTurbulence() {
    const float dt = engine::Time::deltaTime();
    const float fall = Gravity * dt;
    // Each vertex moves by the field where it stands, so the field is read for all at once.
    const std::size_t count = positions.size();
    const std::span<engine::Vector3> at = FirstOf(field_, count);
    TurbulenceAt(positions, Frequency, noiseOffset, Amplitude, at);
    // Nothing below changes the lists, so their storage is read once.
    engine::Vector3* const position = positions.data();
    const engine::Vector3* const field = at.data();
    const float* const lifetime = lifetimes.data();
    const bool byCurve = IsTurbulenceStrengthCurve;
    for (std::size_t k = 0; k < count; ++k) {
        // Without the curve the strength stays 1, and TurbulenceStrength plays no part.
        float strength = 1;
        if (byCurve) {
            strength =
                TurbulenceStrengthCurve.Evaluate((trailTime - lifetime[k]) / VertexLifeTime) *
                TurbulenceStrength;
        }
        const engine::Vector3 t = field[k];
        // Gravity is added outside the strength factor, so a curve value of 0 stops the noise but
        // not the fall. A positive Gravity moves vertices up.
        position[k] +=
            engine::Vector3(strength * t.x * dt, strength * t.y * dt + fall, strength * t.z * dt);
    }
}

int TrailTurbulence::LastExpiredIndex() {
    if (lifetimes.size() < 2) return -1;
    const float dt = engine::Time::deltaTime();
    int last = -1;
    // The oldest vertex anchors the tail and never ages.
    for (std::size_t k = 1; k < lifetimes.size(); ++k) {
        lifetimes[k] -= dt;
        // Keeps the highest expired index, even if some vertex before it has time left; everything
        // in front of it goes too.
        if (lifetimes[k] <= 0) last = static_cast<int>(k);
    }
    return last;
}

void TrailTurbulence::RemoveExpiredVertices() {
    const int expired = LastExpiredIndex();
    if (expired < 0) return;
    // The newest vertex has expired, so nothing live remains to draw a line to. The next
    // AddVertices call that is still within the trail's time starts again at the object.
    if (static_cast<int>(positions.size()) - expired == 1) {
        positions.clear();
        lifetimes.clear();
        return;
    }
    // The expired vertex itself stays and becomes the new anchor at index 0: with five vertices
    // and index 2 expired, 0 and 1 go and three remain.
    positions.erase(positions.begin(), positions.begin() + expired);
    lifetimes.erase(lifetimes.begin(), lifetimes.begin() + expired);
}

void TrailTurbulence::OnUpdate() {
    // The vertex lists lie apart from this component and each other: ask for them at once.
    __builtin_prefetch(positions.data());
    __builtin_prefetch(lifetimes.data());
    __builtin_prefetch(field_.data());
    noiseOffset += OffsetSpeed * engine::Time::deltaTime();
    AddVertices();
    ApplyTurbulence();
    RemoveExpiredVertices();
    if (engine::LineRenderer* line = lineRenderer.get()) line->SetPositions(positions);
}

}  // namespace game
