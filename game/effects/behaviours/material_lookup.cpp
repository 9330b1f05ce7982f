/*
 * Copies a projector's material on the first call and hands the same copy back on later ones, with
 * the name's ending as the only mark.
 */
#include "game/effects/behaviours/material_lookup.h"

namespace game {

std::shared_ptr<engine::Material> PrivateProjectorMaterial(engine::Projector& projector) {
    if (!projector.material) return nullptr;
    if (!projector.material->name().ends_with("(Instance)")) {
        auto copy = std::make_shared<engine::Material>(*projector.material);
        copy->SetName(projector.material->name() + " (Instance)");
        projector.material = std::move(copy);
    }
    return projector.material;
}

}  // namespace game
