/*
 * Keeps one material pointer with a flag for whether it is this renderer's own; a shared
 * assignment clears the flag, and material() swaps in a copy and sets it.
 */
#include "engine/render/renderer.h"

#include "engine/assets/field_codec.h"

#include "engine/assets/type_registry.h"

namespace engine {

void Renderer::Register(TypeBuilder<Renderer>& t) {
    t.Field("material", &Renderer::material_);
}

void MeshRenderer::Register(TypeBuilder<MeshRenderer>& t) {
    t.Inherit<Renderer>();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

const std::shared_ptr<Material>& Renderer::material() {
    if (material_ && !ownsMaterial_) {
        // Copying leaves other holders of the shared material untouched; later calls find the flag
        // set, so the suffix is added once.
        auto copy = std::make_shared<Material>(*material_);
        copy->SetName(material_->name() + " (Instance)");
        material_ = std::move(copy);
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = material_ != nullptr;
}

}  // namespace engine
