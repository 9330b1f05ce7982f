#include "engine/scene/time.h"

#include "engine/scene/engine.h"

namespace engine::Time {

float time() {
    return static_cast<float>(Engine::Current().clock().time);
}
float deltaTime() {
    return static_cast<float>(Engine::Current().clock().deltaTime);
}
float unscaledTime() {
    return static_cast<float>(Engine::Current().clock().unscaledTime);
}
float unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().clock().unscaledDeltaTime);
}
float realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().clock().realtime);
}
float timeScale() {
    return Engine::Current().clock().timeScale;
}
void SetTimeScale(float scale) {
    // Not a number: stopped, like a negative scale.
    Engine::Current().clock().timeScale = scale >= 0 ? scale : 0;
}
float fixedDeltaTime() {
    return Engine::Current().clock().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds) {
    Engine::Current().clock().fixedDeltaTime = seconds;
}
std::uint64_t frameCount() {
    return Engine::Current().clock().frameCount;
}

}  // namespace engine::Time
