/*
 * Binds the template field "material" to the skybox's own material pointer.
 */
#include "engine/render/skybox.h"

#include "engine/assets/field_codec.h"
#include "engine/render/material.h"

namespace engine {

void Skybox::Register(TypeBuilder<Skybox>& t) {
    t.Field("material", &Skybox::material);
}

}  // namespace engine
