/*
 * Holds the screen size in two variables behind all the Screen calls, so a new size is seen by
 * later readers until ResetScreen restores the defaults.
 */
#include "engine/render/screen.h"

#include <string>

#include "engine/render/render_settings.h"
#include "engine/runtime/log.h"

namespace engine {

namespace {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;
int screenWidth = kDefaultWidth;
int screenHeight = kDefaultHeight;
}  // namespace

int Screen::width() {
    return screenWidth;
}

int Screen::height() {
    return screenHeight;
}

void Screen::SetResolution(int width, int height) {
    // Tested before either variable is written: 0 x 720 leaves both as they were.
    if (width < 1 || height < 1) {
        Log::Warning("Screen: a resolution of " + std::to_string(width) + " x " +
                     std::to_string(height) + " was refused");
        return;
    }
    screenWidth = width;
    screenHeight = height;
}

void detail::ResetScreen() {
    screenWidth = kDefaultWidth;
    screenHeight = kDefaultHeight;
}

}  // namespace engine
