/*
 * Draws a flat surface's reflection by rendering the scene once more from a viewpoint mirrored in
 * the surface. OnWillRenderObject first fetches the texture and the hidden camera and copies the
 * viewer's settings. Only then does it set the mirrored view matrix, the clip plane measured in
 * that view and the culling, before it renders and hands over the result. The flag isRendering is
 * shared by all surfaces, while the hidden cameras are kept between calls until OnDestroy.
 */
#include "game/effects/behaviours/reflection_pass.h"

#include <filesystem>

#include "engine/assets/field_codec.h"
#include "engine/platform/files.h"
#include "engine/render/renderer.h"
#include "engine/render/skybox.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace game {

using engine::Camera;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

bool Reflection_pass::isRendering = false;

void Reflection_pass::Register(engine::TypeBuilder<Reflection_pass>& t) {
    t.Field("clipPlaneOffset", &Reflection_pass::clipPlaneOffset);
    t.Field("textureSize", &Reflection_pass::textureSize);
    t.Field("activated", &Reflection_pass::activated);
    t.Field("Culling", &Reflection_pass::Culling);
    t.Field("Distance", &Reflection_pass::Distance);
    t.Field("reflectLayers", &Reflection_pass::reflectLayers);
}

// OnDestroy empties the pointer, so this releases only a texture still held because OnDestroy has
// not run.
Reflection_pass::~Reflection_pass() {
    if (reflectionTexture) reflectionTexture->Release();
}

// The writes go to the shared material, so other objects drawn with it change too. Switching off
// changes only _Activated and leaves the wave values and the last texture in place.
void Reflection_pass::OnUpdate() {
    auto* renderer = GetComponent<engine::Renderer>();
    if (!renderer || !renderer->sharedMaterial()) return;
    engine::Material& material = *renderer->sharedMaterial();
    if (activated) {
        material.SetVector("_WaveOffset", Vector4(0, 0, 0, 0));
        material.SetVector("_WaveScale4", Vector4(0.1f, 0.1f, 0.04f, 0.045f));
        material.SetInt("_Activated", 1);
    } else {
        material.SetInt("_Activated", 0);
    }
}

void Reflection_pass::OnWillRenderObject(Camera& camera) {
    if (!activated || Camera::current() != &camera) return;
    if (isRendering) return;
    // The render below can reach this method again for a water surface in view, and the flag turns
    // that nested call back. It must be cleared on the way out, or no surface would render a
    // reflection again.
    isRendering = true;

    Camera* reflection = CreateReflectionObjects(camera);
    const Vector3 position = transform()->position();
    const Vector3 normal = transform()->up();
    CopyCameraSettings(camera, reflection);

    // Points p on the plane satisfy dot(normal, p) + w = 0. With the surface at height 2, facing
    // up, and an offset of 0.07, w is -2.07, so the mirror lies at height 2.07, the same height
    // CameraSpacePlane gets by moving its point.
    const Vector4 plane(normal, -Vector3::Dot(normal, position) - clipPlaneOffset);
    const Matrix4x4 mirror = CalculateReflectionMatrix(plane);
    const Vector3 eye = camera.transform()->position();
    const Vector3 mirroredEye = mirror.MultiplyPoint(eye);
    // World points are mirrored first and then taken through the viewer's view matrix. This must
    // come before CameraSpacePlane, which reads the matrix back from the hidden camera.
    reflection->SetWorldToCameraMatrix(camera.worldToCameraMatrix() * mirror);

    const Vector4 clipPlane = CameraSpacePlane(*reflection, position, normal, 1.0f);
    reflection->SetProjectionMatrix(camera.CalculateObliqueMatrix(clipPlane));
    if (Culling)
        reflection->SetCullingMatrix(camera.projectionMatrix() * camera.worldToCameraMatrix());
    reflection->layerCullDistances.fill(Distance);
    reflection->layerCullSpherical = true;
    reflection->cullingMask = reflectLayers & ~(1u << 4);  // layer 4 (water) never reflects
    reflection->targetTexture = reflectionTexture;

    // A mirrored view reverses the winding of triangles, so front and back faces swap. The setting
    // is toggled from its present value, not forced on, and put back after the render.
    const bool invert = engine::GL::invertCulling();
    engine::GL::SetInvertCulling(!invert);
    reflection->transform()->SetPosition(mirroredEye);
    const Vector3 euler = camera.transform()->eulerAngles();
    reflection->transform()->SetEulerAngles({-euler.x, euler.y, euler.z});
    reflection->Render();
    reflection->transform()->SetPosition(eye);
    engine::GL::SetInvertCulling(invert);

    if (auto* renderer = GetComponent<engine::Renderer>(); renderer && renderer->sharedMaterial())
        renderer->sharedMaterial()->SetTexture("_TextureSnap", reflectionTexture->name());
    isRendering = false;
}

Camera* Reflection_pass::CreateReflectionObjects(Camera& camera) {
    // A change of textureSize at run time replaces the texture here. Cameras made earlier pick up
    // the new one because the caller assigns targetTexture before every render.
    if (!reflectionTexture || currentTextureSize != textureSize) {
        if (reflectionTexture) reflectionTexture->Release();
        reflectionTexture = std::make_shared<engine::RenderTexture>(
            textureSize, textureSize, 16, "__WaterReflection" + std::to_string(GetInstanceID()));
        reflectionTexture->isPowerOfTwo = true;
        currentTextureSize = textureSize;
    }
    const int key = camera.GetInstanceID();
    // An entry whose camera has gone counts as missing, and a new camera overwrites it below.
    if (auto found = reflectionCameras.find(key); found != reflectionCameras.end() && found->second)
        return found->second.get();

    engine::SceneObject* object = engine::SceneObject::Create(
        "Water Refl Camera id" + std::to_string(GetInstanceID()) + " for " + std::to_string(key));
    auto* reflection = object->AddComponent<Camera>();
    object->AddComponent<engine::Skybox>();
    reflection->SetEnabled(false);  // renders only when told to
    object->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    object->AddComponent<engine::FlareLayer>();
    reflectionCameras[key] = reflection;
    return reflection;
}

void Reflection_pass::CopyCameraSettings(const Camera& source, Camera* destination) {
    if (!destination) return;
    destination->clearFlags = source.clearFlags;
    destination->backgroundColor = source.backgroundColor;
    if (source.clearFlags == engine::CameraClearFlags::Skybox) {
        const auto* sky = source.GetComponent<engine::Skybox>();
        auto* mySky = destination->GetComponent<engine::Skybox>();
        if (mySky) {
            // When the viewer has no skybox material of its own, the skybox here must go off, or
            // the material from an earlier copy would stay in use.
            if (!sky || !sky->material) {
                mySky->SetEnabled(false);
            } else {
                mySky->SetEnabled(true);
                mySky->material = sky->material;
            }
        }
    }
    destination->farClipPlane = source.farClipPlane;
    destination->nearClipPlane = source.nearClipPlane;
    destination->orthographic = source.orthographic;
    destination->fieldOfView = source.fieldOfView;
    destination->SetAspect(source.aspect());
    destination->orthographicSize = source.orthographicSize;
}

// The normal must have unit length. For the plane (0, 1, 0, -2), at height 2, the second row
// becomes 0, -1, 0, 4, so a point at height 5 goes to 4 - 5 = -1, as far below the plane as it was
// above.
Matrix4x4 Reflection_pass::CalculateReflectionMatrix(Vector4 plane) {
    const float nx = plane.x, ny = plane.y, nz = plane.z, d = plane.w;
    Matrix4x4 m;
    const float rows[4][4] = {
        {1 - 2 * nx * nx, -2 * nx * ny, -2 * nx * nz, -2 * d * nx},
        {-2 * ny * nx, 1 - 2 * ny * ny, -2 * ny * nz, -2 * d * ny},
        {-2 * nz * nx, -2 * nz * ny, 1 - 2 * nz * nz, -2 * d * nz},
        {0, 0, 0, 1},
    };
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m.Set(row, column, rows[row][column]);
    return m;
}

Vector4 Reflection_pass::CameraSpacePlane(const Camera& camera, Vector3 point, Vector3 normal,
                                          float sideSign) const {
    const Vector3 offsetPoint = point + normal * clipPlaneOffset;
    const Matrix4x4 toCamera = camera.worldToCameraMatrix();
    const Vector3 cameraPoint = toCamera.MultiplyPoint(offsetPoint);
    const Vector3 cameraNormal = toCamera.MultiplyVector(normal).normalized() * sideSign;
    return Vector4(cameraNormal, -Vector3::Dot(cameraPoint, cameraNormal));
}

void Reflection_pass::OnDestroy() {
    // The hidden cameras and the texture are this surface's own.
    for (auto& [key, reflection] : reflectionCameras) {
        if (reflection && engine::Engine::HasCurrent()) engine::Destroy(reflection->gameObject());
    }
    reflectionCameras.clear();
    if (reflectionTexture) reflectionTexture->Release();
    reflectionTexture.reset();
}

std::shared_ptr<engine::Texture2D> Reflection_pass::LoadPNG(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    const auto bytes = engine::ReadFileBytes(path);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::ARGB32, false);
    texture->filterMode = engine::FilterMode::Point;
    texture->wrapMode = engine::TextureWrapMode::Clamp;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    // An image that does not decode gives none, not the blank 2 x 2 texture.
    if (!texture->LoadImage({data, bytes->size()})) return nullptr;
    return texture;
}

}  // namespace game
