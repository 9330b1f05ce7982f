#pragma once

namespace engine {
class TypeRegistry;
}

namespace engine::render {

// Registers the rendering component types that templates and scenes carry.
void RegisterTypes(TypeRegistry& registry);

}  // namespace engine::render
