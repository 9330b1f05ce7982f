#pragma once

#include <optional>
#include <string>

namespace engine {

// This device's identifier: 32 lowercase hex digits made once per persistent data folder and
// kept in a file there, so it is the same on every later call and run.
std::string DeviceUniqueIdentifier();

// While set, DeviceUniqueIdentifier() returns this text instead and touches no file.
void SetDeviceUniqueIdentifierOverride(std::optional<std::string> identifier);

}  // namespace engine
