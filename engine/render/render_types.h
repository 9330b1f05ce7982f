#pragma once

namespace engine {

class TypeRegistry;

// Registers the rendering component types that templates and scenes carry.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
