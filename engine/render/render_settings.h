#pragma once

#include <memory>

namespace engine {

class Material;

// The scene-wide rendering switches that game code sets.
class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool enabled);
    // The sky material of the scene; none draws no sky.
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
};

// Back to the start state (fog off, no sky, the screen's default size, the render state's
// flags), for a fresh engine or a test.
void ResetRenderSettings();

}  // namespace engine
