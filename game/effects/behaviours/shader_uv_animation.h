#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/curve.h"
#include "engine/math/vector.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace game {

// A flip-book: shows the tiles of a texture laid out as a grid, one after another at a fixed
// rate, on the named texture properties of its object's material. Every enabling starts it
// again from tile 0, after its delay.
class ShaderUVAnimation : public engine::Component {
public:
    int TilesX = 4;
    int TilesY = 4;
    int FPS = 30;
    int StartFrameOffset = 0;
    bool IsLoop = true;
    float StartDelay = 0;
    float CurrentTime = 0;
    bool IsReverse = false;
    std::vector<std::string> TextureNames;
    engine::AnimationCurve FrameOverTime = engine::AnimationCurve::Linear(0, 1, 1, 1);

    int frameCount = 0;
    engine::Ref<engine::Renderer> targetRenderer;
    engine::Ref<engine::Projector> targetProjector;
    std::shared_ptr<engine::Material> currentMaterial;
    float animationStartTime = 0;
    bool isPlaying = false;
    int lastFrame = 0;
    engine::Vector2 tileSize;
    bool isInitialized = false;
    bool isDelayed = false;

    static void Register(engine::TypeBuilder<ShaderUVAnimation>& t);

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void FindMaterial();
    void RefreshMaterial();
    void InitAnimation();
    void UpdateFrame();
    void WriteTiles(engine::Vector2 offset);
};

}  // namespace game
