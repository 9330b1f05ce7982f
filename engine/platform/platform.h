#pragma once

namespace engine {

// Puts every platform facility back as at process start: the settings unloaded, the device
// identifier forgotten and its override cleared, the clock and the application's values back
// to their defaults, the number format's group separator back to ",", and the file test hook
// cleared. Nothing on disk is touched.
void ResetPlatform();

}  // namespace engine
