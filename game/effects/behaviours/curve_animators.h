#pragma once

#include "engine/assets/type_registry.h"
#include "engine/audio/audio_source.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/render/light.h"
#include "engine/render/projector.h"
#include "engine/render/wind_zone.h"
#include "engine/scene/component.h"
#include "game/effects/behaviours/particle_gravity_point.h"

// Each drives one property of a component beside it along a curve over a pass of
// GraphTimeMultiplier seconds, restarted at every enabling; a pass that ends without looping
// keeps its last value. At creation each writes the curve's value at 0, without the factor.

namespace game {

// The gravity point's Force.
class ForceCurves : public engine::Component {
public:
    engine::AnimationCurve ForceCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float GraphTimeMultiplier = 1;
    float GraphIntensityMultiplier = 1;
    bool IsLoop = false;

    bool isPlaying = false;
    float startTime = 0;
    engine::Ref<ParticleGravityPoint> gravityPoint;

    static void Register(engine::TypeBuilder<ForceCurves>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};

// The light's intensity.
class LightCurves : public engine::Component {
public:
    engine::AnimationCurve LightCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float GraphTimeMultiplier = 1;
    float GraphIntensityMultiplier = 1;
    bool IsLoop = false;

    bool canUpdate = false;
    float startTime = 0;
    engine::Ref<engine::Light> targetLight;

    static void Register(engine::TypeBuilder<LightCurves>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};

// The audio source's volume, scaled by the volume it had at creation.
class AudioCurves : public engine::Component {
public:
    engine::AnimationCurve AudioCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float GraphTimeMultiplier = 1;
    bool IsLoop = false;

    bool isPlaying = false;
    float startTime = 0;
    engine::Ref<engine::AudioSource> audioSource;
    float startVolume = 0;

    static void Register(engine::TypeBuilder<AudioCurves>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};

// The object's local scale (from its scale at creation) and a projector's size; the object
// shrinks to nothing at every enabling and grows again.
class ScaleCurves : public engine::Component {
public:
    engine::AnimationCurve FloatCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float GraphTimeMultiplier = 1;
    float GraphIntensityMultiplier = 1;
    bool IsLoop = false;

    bool isPlaying = false;
    float startTime = 0;
    engine::Vector3 startScale;
    engine::Ref<engine::Projector> scaledProjector;

    static void Register(engine::TypeBuilder<ScaleCurves>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};

// The wind zone's main strength.
class WindCurves : public engine::Component {
public:
    engine::AnimationCurve WindCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float GraphTimeMultiplier = 1;
    float GraphIntensityMultiplier = 1;
    bool IsLoop = false;

    bool isPlaying = false;
    float startTime = 0;
    engine::Ref<engine::WindZone> targetWind;

    static void Register(engine::TypeBuilder<WindCurves>& t);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
};

}  // namespace game
