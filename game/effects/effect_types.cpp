/*
 * Pairs each effect component class with a text name in the registry passed in. The fields are not
 * listed here: a class such as StartDelay names its own in its static Register. A new component
 * type needs its header included above, since the template calls name the class, and an Add below.
 */
#include "game/effects/effect_types.h"

#include "engine/assets/type_registry.h"
#include "game/effects/behaviours/curve_animators.h"
#include "game/effects/behaviours/follow_transform.h"
#include "game/effects/behaviours/freeze_transform.h"
#include "game/effects/behaviours/light_source.h"
#include "game/effects/behaviours/local_rotator.h"
#include "game/effects/behaviours/particle_gravity_point.h"
#include "game/effects/behaviours/particle_infinite.h"
#include "game/effects/behaviours/particle_light.h"
#include "game/effects/behaviours/particle_trail_turbulence.h"
#include "game/effects/behaviours/particle_turbulence.h"
#include "game/effects/behaviours/reflection_pass.h"
#include "game/effects/behaviours/rotation_around.h"
#include "game/effects/behaviours/shader_color_gradient.h"
#include "game/effects/behaviours/shader_float_curve.h"
#include "game/effects/behaviours/shader_uv_animation.h"
#include "game/effects/behaviours/shader_uv_scroll.h"
#include "game/effects/behaviours/skybox_rotator.h"
#include "game/effects/behaviours/start_delay.h"
#include "game/effects/behaviours/trail_turbulence.h"
#include "game/effects/game_effect.h"
#include "game/effects/radial_mover.h"

namespace game::effects {

void RegisterTypes(engine::TypeRegistry& registry) {
    // The names are plain literals, separate from the class names they repeat. Renaming a class
    // therefore leaves its registered name as it was, and changing a literal changes what the type
    // is registered as.
    registry.Add<GameEffect>("GameEffect").Add<RadialMover>("RadialMover");
    registry.Add<ShaderColorGradient>("ShaderColorGradient")
        .Add<ShaderFloatCurve>("ShaderFloatCurve")
        .Add<ShaderUVAnimation>("ShaderUVAnimation")
        .Add<ShaderUVScroll>("ShaderUVScroll")
        .Add<TrailTurbulence>("TrailTurbulence")
        .Add<ParticleTrailTurbulence>("ParticleTrailTurbulence")
        .Add<ParticleTurbulence>("ParticleTurbulence")
        .Add<StartDelay>("StartDelay")
        .Add<LocalRotator>("LocalRotator")
        .Add<RotationAround>("RotationAround")
        .Add<FollowTransform>("FollowTransform")
        .Add<FreezeTransform>("FreezeTransform")
        .Add<ParticleInfinite>("ParticleInfinite")
        .Add<ForceCurves>("ForceCurves")
        .Add<LightCurves>("LightCurves")
        .Add<AudioCurves>("AudioCurves")
        .Add<ScaleCurves>("ScaleCurves")
        .Add<WindCurves>("WindCurves")
        .Add<ParticleGravityPoint>("ParticleGravityPoint")
        .Add<ParticleLight>("ParticleLight");
    // These two names keep the underscore and capital of their classes, Reflection_pass and
    // Skybox_rotator, unlike the all-lowercase file names. All three statements start from the
    // same registry, so the split does not separate the types into groups.
    registry.Add<Reflection_pass>("Reflection_pass")
        .Add<LightSource>("LightSource")
        .Add<Skybox_rotator>("Skybox_rotator");
}

}  // namespace game::effects
