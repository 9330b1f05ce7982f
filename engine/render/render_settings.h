#pragma once

namespace engine {

// The scene-wide rendering switches that game code sets.
class RenderSettings {
public:
    static bool fog();
    static void SetFog(bool enabled);
};

// Back to the start state (fog off, the screen's default size, the render state's flags), for
// a fresh engine or a test.
void ResetRenderSettings();

}  // namespace engine
