#pragma once

namespace engine {

class TypeRegistry;

// Registers the audio component types that templates and scenes carry.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
