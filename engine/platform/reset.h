#pragma once

// Reset of each facility's state, for ResetPlatform only.
namespace engine::detail {
void ResetApplication();
void ResetSettings();
void ResetDevice();
void ResetClock();
void ResetFiles();
}  // namespace engine::detail
