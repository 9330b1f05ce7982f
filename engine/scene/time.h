#pragma once

#include <cstdint>

namespace engine {

// The clocks of the current engine. Game time follows the time scale; real time does not.
namespace Time {
float time();               // game seconds since start
float deltaTime();          // game seconds of this frame
float unscaledTime();       // real seconds since start, as frames saw them
float unscaledDeltaTime();  // real seconds of this frame
float realtimeSinceStartup();
float timeScale();
void SetTimeScale(float scale);
float fixedDeltaTime();
void SetFixedDeltaTime(float seconds);
std::uint64_t frameCount();
}  // namespace Time

}  // namespace engine
