#pragma once

// The one JSON type of the engine and the game, for headers that only pass JSON values along.
// Files that parse include engine/serialization/json_form.h, whose ParseJson is the one way in.

#include <nlohmann/json_fwd.hpp>

namespace engine {

// Objects keep their members in the order they were written.
using Json = nlohmann::ordered_json;

}  // namespace engine
