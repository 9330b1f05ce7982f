/*
 * Steps through a grid of texture tiles by setting texture scale and offset on the material.
 * InitAnimation, run by OnStart and by each later enabling, resets the clock and the frame state.
 * OnUpdate then waits out the delay, refreshes the material and lets UpdateFrame turn elapsed time
 * into a tile. Every change to the material's properties goes through WriteTiles.
 */
#include "game/effects/behaviours/shader_uv_animation.h"

#include "engine/assets/field_codec.h"

#include "engine/math/mathf.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/scene/time.h"
#include "game/effects/behaviours/material_lookup.h"
#include "game/effects/fetch_lines.h"

namespace game {

void ShaderUVAnimation::Register(engine::TypeBuilder<ShaderUVAnimation>& t) {
    t.Field("TilesX", &ShaderUVAnimation::TilesX);
    t.Field("TilesY", &ShaderUVAnimation::TilesY);
    t.Field("FPS", &ShaderUVAnimation::FPS);
    t.Field("StartFrameOffset", &ShaderUVAnimation::StartFrameOffset);
    t.Field("IsLoop", &ShaderUVAnimation::IsLoop);
    t.Field("StartDelay", &ShaderUVAnimation::StartDelay);
    t.Field("IsReverse", &ShaderUVAnimation::IsReverse);
    t.Field("TextureNames", &ShaderUVAnimation::TextureNames);
    t.Field("FrameOverTime", &ShaderUVAnimation::FrameOverTime);
}

void ShaderUVAnimation::FindMaterial() {
    targetRenderer = GetComponent<engine::Renderer>();
    if (engine::Renderer* renderer = targetRenderer.get()) {
        currentMaterial = renderer->material();
        return;
    }
    targetProjector = GetComponent<engine::Projector>();
    if (engine::Projector* projector = targetProjector.get())
        currentMaterial = PrivateProjectorMaterial(*projector);
}

void ShaderUVAnimation::RefreshMaterial() {
    if (engine::Renderer* renderer = targetRenderer.get()) {
        // Nearly always the material it already holds: no count to bump up and down.
        if (const auto& material = renderer->material(); material != currentMaterial)
            currentMaterial = material;
    } else if (engine::Projector* projector = targetProjector.get()) {
        currentMaterial = PrivateProjectorMaterial(*projector);
    }
}

// The tiling is sent along with each offset, so a material that RefreshMaterial has just swapped
// in gets both.
void ShaderUVAnimation::WriteTiles(engine::Vector2 offset) {
    if (!currentMaterial) return;
    for (const std::string& name : TextureNames)
        currentMaterial->SetTextureTiling(name, tileSize, offset);
}

void ShaderUVAnimation::InitAnimation() {
    FindMaterial();
    isPlaying = true;
    CurrentTime = 0;
    lastFrame = 0;
    frameCount = TilesX * TilesY;
    // No tiles: nothing to take a remainder by.
    if (frameCount > 0) StartFrameOffset %= frameCount;
    isDelayed = StartDelay > 0;
    tileSize = {1.0f / static_cast<float>(TilesX), 1.0f / static_cast<float>(TilesY)};
    animationStartTime = engine::Time::time();
    WriteTiles({0, 0});
}

void ShaderUVAnimation::UpdateFrame() {
    if (frameCount <= 0) return;
    // At 30 FPS, 0.25 seconds gives 7.5, cut to frame 7.
    int frame = engine::Mathf::TruncToInt((engine::Time::time() - animationStartTime) *
                                          static_cast<float>(FPS));
    frame %= frameCount;
    // After the remainder, a finished pass shows as a frame number that drops, such as from 15 to
    // 0 with 16 tiles. Returning before WriteTiles leaves the last tile in place.
    if (!IsLoop && frame < lastFrame) {
        isPlaying = false;
        return;
    }
    lastFrame = frame;
    const int tile = IsReverse ? frameCount - 1 - frame : frame;
    const int column = tile % TilesX;
    const int row = tile / TilesX;
    // Offsets count from the bottom of the texture while rows count from the top, hence the
    // subtraction. In a 4 by 4 grid, tile 5 is column 1, row 1, giving the offset (0.25, 0.5); in
    // reverse, frame 5 becomes tile 10.
    WriteTiles({tileSize.x * static_cast<float>(column),
                1.0f - tileSize.y - tileSize.y * static_cast<float>(row)});
}

void ShaderUVAnimation::OnStart() {
    InitAnimation();
    isInitialized = true;
}

void ShaderUVAnimation::OnEnable() {
    if (isInitialized) InitAnimation();
}

void ShaderUVAnimation::OnUpdate() {
    if (!isPlaying) return;
    if (isDelayed) {
        CurrentTime += engine::Time::deltaTime();
        if (CurrentTime < StartDelay) return;
        isDelayed = false;
        // The frame clock starts when the delay ends, so the time spent waiting does not skip
        // tiles.
        animationStartTime = engine::Time::time();
    }
    // The material is nearly always the one held: ask for it while the renderer is read.
    FetchLines(currentMaterial.get(), sizeof(engine::Material));
    RefreshMaterial();
    UpdateFrame();
}

void ShaderUVAnimation::OnDisable() {
    WriteTiles({0, 0});
}

}  // namespace game
