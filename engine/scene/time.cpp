#include "engine/scene/time.h"

#include "engine/scene/engine.h"

namespace engine::Time {

float time() {
    return static_cast<float>(Engine::Current().frameClock().time);
}
float deltaTime() {
    return static_cast<float>(Engine::Current().frameClock().deltaTime);
}
float unscaledTime() {
    return static_cast<float>(Engine::Current().frameClock().unscaledTime);
}
float unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().frameClock().unscaledDeltaTime);
}
float realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().frameClock().realtime);
}
float timeScale() {
    return Engine::Current().frameClock().timeScale;
}
void SetTimeScale(float scale) {
    // Not a number: stopped, like a negative scale.
    Engine::Current().frameClock().timeScale = scale >= 0 ? scale : 0;
}
float fixedDeltaTime() {
    return Engine::Current().frameClock().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    Engine::Current().frameClock().fixedDeltaTime = seconds;
}
std::uint64_t frameCount() {
    return Engine::Current().frameClock().frameCount;
}

}  // namespace engine::Time
