#pragma once

#include <cstdint>

#include "engine/scene/engine.h"

namespace engine {

// The clocks of the current engine. Game time follows the time scale; real time does not.
// The reads are inline: steps ask for them many times a frame.
namespace Time {
// game seconds since start
inline float time() {
    return static_cast<float>(Engine::Current().frameClock().time);
}
// game seconds of this frame
inline float deltaTime() {
    return static_cast<float>(Engine::Current().frameClock().deltaTime);
}
// real seconds since start, as frames saw them
inline float unscaledTime() {
    return static_cast<float>(Engine::Current().frameClock().unscaledTime);
}
// real seconds of this frame
inline float unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().frameClock().unscaledDeltaTime);
}
inline float realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().frameClock().realtime);
}
inline float timeScale() {
    return Engine::Current().frameClock().timeScale;
}
void SetTimeScale(float scale);
inline float fixedDeltaTime() {
    return Engine::Current().frameClock().fixedDeltaTime;
}
void SetFixedDeltaTime(float seconds);
inline std::uint64_t frameCount() {
    return Engine::Current().frameClock().frameCount;
}
}  // namespace Time

}  // namespace engine
