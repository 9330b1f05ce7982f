/*
 * Adds the two audio components to a registry; only AudioSource has a Register, so AudioListener
 * offers no fields.
 */
#include "engine/audio/audio_types.h"

#include "engine/assets/type_registry.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"

namespace engine::audio {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<AudioSource>("AudioSource").Add<AudioListener>("AudioListener");
}

}  // namespace engine::audio
