#include "engine/scene/time.h"

namespace engine::Time {

void SetTimeScale(float scale) {
    // Not a number: stopped, like a negative scale.
    Engine::Current().frameClock().timeScale = scale >= 0 ? scale : 0;
}
void SetFixedDeltaTime(float seconds) {
    Engine::Current().frameClock().fixedDeltaTime = seconds;
}

}  // namespace engine::Time
