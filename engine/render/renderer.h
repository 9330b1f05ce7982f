#pragma once

#include <memory>

#include "engine/render/material.h"
#include "engine/render/property_block.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;

// What draws an object with a material. Renderers made from one template share its material
// until one of them asks for its own copy with material(). Headless, it holds what a front end
// would draw with.
class Renderer : public Component {
public:
    // Template field: "material" (see FieldCodec<std::shared_ptr<Material>>).
    static void Register(TypeBuilder<Renderer>& t);

    // The material as assigned, shared or not; none when there is none.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: on first request a copy of the shared one, named after it
    // with " (Instance)", which then replaces it here. None when there is no material.
    const std::shared_ptr<Material>& material();
    // Assigns a material as this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    bool HasPropertyBlock() const { return !block_.isEmpty(); }

private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
    MaterialPropertyBlock block_;
};

// The renderer of a plain model.
class MeshRenderer final : public Renderer {
public:
    static void Register(TypeBuilder<MeshRenderer>& t);
};

}  // namespace engine
