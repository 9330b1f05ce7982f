#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game {

// Scrolls the offset of the named texture properties of its object's material at a constant
// speed; every enabling starts again from offset 0.
class ShaderUVScroll : public engine::Component {
public:
    float SpeedX = 4;
    float SpeedY = 4;
    std::vector<std::string> TextureNames;

    std::shared_ptr<engine::Material> currentMaterial;
    float uvOffsetX = 0;
    float uvOffsetY = 0;

    static void Register(engine::TypeBuilder<ShaderUVScroll>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void ApplyOffset();
};

}  // namespace game
