#pragma once

namespace engine {

// The screen the game draws on. Headless it is a size only: 1280 x 720 pixels unless set.
class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 pixel are refused with a warning.
    static void SetResolution(int width, int height);
};

namespace detail {
// Back to 1280 x 720, for ResetRenderSettings.
void ResetScreen();
}  // namespace detail

}  // namespace engine
