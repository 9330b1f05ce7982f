#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/projector.h"

namespace game {

// The projector's material made its own once: a copy named "<name> (Instance)" replaces it,
// unless its name already ends in "(Instance)" (a behaviour before this one made the copy).
// None when the projector has no material.
std::shared_ptr<engine::Material> PrivateProjectorMaterial(engine::Projector& projector);

}  // namespace game
