#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/property_block.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;

// What draws an object with a material. Headless, it holds what a front end would draw with.
class Renderer : public Component {
public:
    // The material as assigned; none when there is none.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

private:
    std::shared_ptr<Material> material_;
    MaterialPropertyBlock block_;
};

// The renderer of a plain model.
class MeshRenderer final : public Renderer {};

}  // namespace engine
