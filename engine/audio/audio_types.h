#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::audio {

// Registers the audio component types that templates and scenes carry.
void RegisterTypes(TypeRegistry& registry);

}  // namespace engine::audio
