#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/type_registry.h"
#include "engine/math/matrix.h"
#include "engine/math/vector4.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace game {

// A flat water surface: before each camera draws it, renders the mirrored scene into a square
// texture through a hidden camera of its own for that camera, whose near plane lies on the
// water, and gives the texture to the surface's material as "_TextureSnap"; every frame it sets
// the wave values. A reflection never renders inside another (nor inside itself): a water
// surface seen in a reflection shows the texture it had before.
class Reflection_pass : public engine::RenderObjectListener {
public:
    static void Register(engine::TypeBuilder<Reflection_pass>& t);
    ~Reflection_pass() override;

    float clipPlaneOffset = 0.07f;
    int textureSize = 256;
    bool activated = true;
    bool Culling = true;
    float Distance = 50;
    // The hidden camera for each rendering camera, by that camera's instance id.
    std::map<int, engine::Ref<engine::Camera>> reflectionCameras;
    std::shared_ptr<engine::RenderTexture> reflectionTexture;
    int currentTextureSize = 0;
    // Set while any reflection renders.
    static bool isRendering;
    std::uint32_t reflectLayers = 0xFFFFFFFFu;

    void OnWillRenderObject(engine::Camera& camera) override;

    // An image file as a texture; none when there is no file or it is no image it can read.
    static std::shared_ptr<engine::Texture2D> LoadPNG(const std::string& path);

    // The matrix that mirrors points in the plane (nx, ny, nz, d).
    static engine::Matrix4x4 CalculateReflectionMatrix(engine::Vector4 plane);
    // The plane through `point` with `normal`, pushed by clipPlaneOffset along the normal, in
    // the camera space of `camera`, facing by `sideSign`.
    engine::Vector4 CameraSpacePlane(const engine::Camera& camera, engine::Vector3 point,
                                     engine::Vector3 normal, float sideSign) const;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Camera* CreateReflectionObjects(engine::Camera& camera);
    static void CopyCameraSettings(const engine::Camera& source, engine::Camera* destination);
};

}  // namespace game
