/*
 * Adds the rendering component types to the registry it is given, pairing each class with the name
 * written beside it. The calls chain, each Add working on what the one before returned, and
 * nothing is kept here afterwards.
 */
#include "engine/render/render_types.h"

#include "engine/assets/type_registry.h"
#include "engine/render/animation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/projector.h"
#include "engine/render/skybox.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/wind_zone.h"

namespace engine::render {

void RegisterTypes(TypeRegistry& registry) {
    // Renderer, the base of several of these, is not added itself; its "material" field reaches
    // MeshRenderer and SpriteRenderer through Inherit.
    registry.Add<MeshRenderer>("MeshRenderer")
        .Add<SpriteRenderer>("SpriteRenderer")
        .Add<LineRenderer>("LineRenderer")
        .Add<TrailRenderer>("TrailRenderer")
        .Add<ParticleSystem>("ParticleSystem")
        .Add<ParticleSystemRenderer>("ParticleSystemRenderer")
        .Add<Light>("Light")
        .Add<Projector>("Projector")
        .Add<WindZone>("WindZone")
        .Add<Camera>("Camera")
        .Add<Skybox>("Skybox")
        .Add<FlareLayer>("FlareLayer")
        .Add<Animation>("Animation");
}

}  // namespace engine::render
