#pragma once

namespace engine {

class TypeRegistry;

// Adds the user-interface parts that layouts carry: "Canvas", "RectTransform", "Text",
// "Image", "Button" and "Slider".
void RegisterUiParts(TypeRegistry& registry);

}  // namespace engine
