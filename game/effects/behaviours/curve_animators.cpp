/*
 * Animates one property per component along a curve, with the same cycle in all five classes.
 * OnCreate looks up the component to drive and writes a first value, OnEnable stamps the start
 * time and raises the running flag, and OnUpdate hands both to StepPass with a lambda that does
 * the writing. StepPass changes the flag and the start time by reference, so the state of a pass
 * lives in the component. Where the driven component is absent, the pass still runs but writes
 * nothing to it.
 */
#include "game/effects/behaviours/curve_animators.h"

#include "engine/assets/field_codec.h"

#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace game {

namespace {
// One frame of a pass: the value to write while it runs (none once it has ended), then the
// pass restarts or ends.
template <class Write>
void StepPass(const engine::AnimationCurve& curve, float passLength, float factor, bool isLoop,
              bool& running, float& startTime, Write write) {
    const float now = engine::Time::time();
    const float elapsed = now - startTime;
    // With passLength 2 and factor 3, one second in reads the curve at 0.5; a curve value of 0.4
    // there writes 1.2. Writing comes before the end test, so the frame that reaches the end still
    // sets a value.
    if (running) write(curve.Evaluate(elapsed / passLength) * factor);
    if (elapsed >= passLength) {
        if (isLoop) {
            // The overshoot is dropped: a pass of length 2 noticed at 2.1 starts over from 0, not
            // 0.1.
            startTime = now;
        } else {
            // Only OnEnable raises the flag again, so setting IsLoop after the end does not resume
            // the writing.
            running = false;
        }
    }
}

// Covers just the fields all five share; AudioCurves has no GraphIntensityMultiplier, so the
// others register that themselves.
template <class Animator>
void RegisterPass(engine::TypeBuilder<Animator>& t) {
    t.Field("GraphTimeMultiplier", &Animator::GraphTimeMultiplier);
    t.Field("IsLoop", &Animator::IsLoop);
}
}  // namespace

// ---- ForceCurves ----

void ForceCurves::Register(engine::TypeBuilder<ForceCurves>& t) {
    t.Field("ForceCurve", &ForceCurves::ForceCurve);
    RegisterPass(t);
    t.Field("GraphIntensityMultiplier", &ForceCurves::GraphIntensityMultiplier);
}

void ForceCurves::OnCreate() {
    gravityPoint = GetComponent<ParticleGravityPoint>();
    if (gravityPoint) gravityPoint->Force = ForceCurve.Evaluate(0);
}

void ForceCurves::OnEnable() {
    startTime = engine::Time::time();
    isPlaying = true;
}

void ForceCurves::OnUpdate() {
    StepPass(ForceCurve, GraphTimeMultiplier, GraphIntensityMultiplier, IsLoop, isPlaying,
             startTime, [this](float v) {
                 if (gravityPoint) gravityPoint->Force = v;
             });
}

// ---- LightCurves ----

void LightCurves::Register(engine::TypeBuilder<LightCurves>& t) {
    t.Field("LightCurve", &LightCurves::LightCurve);
    RegisterPass(t);
    t.Field("GraphIntensityMultiplier", &LightCurves::GraphIntensityMultiplier);
}

void LightCurves::OnCreate() {
    targetLight = GetComponent<engine::Light>();
    if (targetLight) targetLight->intensity = LightCurve.Evaluate(0);
}

void LightCurves::OnEnable() {
    startTime = engine::Time::time();
    canUpdate = true;
}

void LightCurves::OnUpdate() {
    StepPass(LightCurve, GraphTimeMultiplier, GraphIntensityMultiplier, IsLoop, canUpdate,
             startTime, [this](float v) {
                 if (targetLight) targetLight->intensity = v;
             });
}

// ---- AudioCurves ----

void AudioCurves::Register(engine::TypeBuilder<AudioCurves>& t) {
    t.Field("AudioCurve", &AudioCurves::AudioCurve);
    RegisterPass(t);
}

void AudioCurves::OnCreate() {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) return;
    // Must be read before the next line overwrites the volume, because it is the factor of every
    // later write.
    startVolume = audioSource->volume;
    audioSource->volume = AudioCurve.Evaluate(0);
}

void AudioCurves::OnEnable() {
    startTime = engine::Time::time();
    isPlaying = true;
}

void AudioCurves::OnUpdate() {
    // The starting volume takes the factor's place: 0.8 at creation and a curve value of 0.5 give
    // 0.4.
    StepPass(AudioCurve, GraphTimeMultiplier, startVolume, IsLoop, isPlaying, startTime,
             [this](float v) {
                 if (audioSource) audioSource->volume = v;
             });
}

// ---- ScaleCurves ----

void ScaleCurves::Register(engine::TypeBuilder<ScaleCurves>& t) {
    t.Field("FloatCurve", &ScaleCurves::FloatCurve);
    RegisterPass(t);
    t.Field("GraphIntensityMultiplier", &ScaleCurves::GraphIntensityMultiplier);
}

void ScaleCurves::OnCreate() {
    // Taken before the scale is zeroed; otherwise every later product would be zero.
    startScale = transform()->localScale();
    transform()->SetLocalScale(engine::Vector3::zero());
    scaledProjector = GetComponent<engine::Projector>();
}

void ScaleCurves::OnEnable() {
    startTime = engine::Time::time();
    isPlaying = true;
    // An earlier pass leaves its last scale behind, so it is cleared here until the next update
    // writes.
    transform()->SetLocalScale(engine::Vector3::zero());
}

void ScaleCurves::OnUpdate() {
    StepPass(FloatCurve, GraphTimeMultiplier, GraphIntensityMultiplier, IsLoop, isPlaying,
             startTime, [this](float v) {
                 transform()->SetLocalScale(startScale * v);
                 // The projector gets the plain curve product, without startScale.
                 if (scaledProjector) scaledProjector->orthographicSize = v;
             });
}

// ---- WindCurves ----

void WindCurves::Register(engine::TypeBuilder<WindCurves>& t) {
    t.Field("WindCurve", &WindCurves::WindCurve);
    RegisterPass(t);
    t.Field("GraphIntensityMultiplier", &WindCurves::GraphIntensityMultiplier);
}

void WindCurves::OnCreate() {
    targetWind = GetComponent<engine::WindZone>();
    if (targetWind) targetWind->windMain = WindCurve.Evaluate(0);
}

void WindCurves::OnEnable() {
    startTime = engine::Time::time();
    isPlaying = true;
}

void WindCurves::OnUpdate() {
    // The wind strength found at creation plays no part; each write replaces it outright.
    StepPass(WindCurve, GraphTimeMultiplier, GraphIntensityMultiplier, IsLoop, isPlaying, startTime,
             [this](float v) {
                 if (targetWind) targetWind->windMain = v;
             });
}

}  // namespace game
