#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix.h"
#include "engine/math/ray.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;
class Camera;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// A behaviour told before a camera draws its object: once for each camera that renders while
// the behaviour is enabled on an object that is active in the hierarchy, is drawn by an enabled
// renderer, and lies on a layer in the camera's culling mask within that layer's cull distance.
class RenderObjectListener : public Component {
public:
    RenderObjectListener();
    ~RenderObjectListener() override;

    virtual void OnWillRenderObject(Camera& camera) = 0;
};

// What a camera's render did, for the headless front end and tests.
struct CameraRenderRecord {
    std::uint64_t frame = 0;
    Vector3 position;
    Quaternion rotation;
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    Matrix4x4 culling;
    std::uint32_t cullingMask = 0;
    std::array<float, 32> layerCullDistances{};
    bool layerCullSpherical = false;
    bool invertCulling = false;
    std::shared_ptr<RenderTexture> target;
    int listenersTold = 0;
};

// A view into the scene from its object's position, looking along its forward (+Z), with +Y up.
// Camera space is right-handed and looks down its -Z, as the rendering platform has it: the
// world-to-camera matrix turns the camera's forward into -Z. Projections map the view volume to
// -1..1 on every axis. Screen positions are pixels from the bottom left of the screen (or of the
// target texture); viewport positions are 0..1 across the camera's own rectangle. The z of a
// screen or viewport point is the distance in front of the camera along its forward.
//
// Every enabled camera on an active object renders once a frame, in the frame's render phase,
// in ascending depth (equal depths in creation order); any camera renders when told with Render.
// Headless, a render tells the listeners of the objects it draws and keeps a record.
class Camera final : public Component {
public:
    static void Register(TypeBuilder<Camera>& t);
    Camera();
    ~Camera() override;

    bool orthographic = false;
    // Half the view's height in world units, when orthographic.
    float orthographicSize = 5;
    // The view's vertical angle in degrees, when perspective.
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    // The part of the screen (or target) it draws on, 0..1; kept within 0..1 when used.
    Rect rect{0, 0, 1, 1};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    // Where it renders: none for the screen.
    std::shared_ptr<RenderTexture> targetTexture;
    // Per layer: how far it draws objects; 0 means as far as the far clip plane.
    std::array<float, 32> layerCullDistances{};
    // Whether those distances are measured from the camera's position (else along its forward).
    bool layerCullSpherical = false;

    // The camera rendering at this moment, or none.
    static Camera* current();
    // The enabled cameras on active objects, in render order.
    static std::vector<Camera*> allCameras();

    // Width over height: of the pixel rectangle unless set.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_.reset(); }
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    // From its transform's position and rotation (scale aside) unless set.
    Matrix4x4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4& m) { worldToCamera_ = m; }
    void ResetWorldToCameraMatrix() { worldToCamera_.reset(); }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // From the lens settings unless set.
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
    void ResetProjectionMatrix() { projection_.reset(); }
    // What culls: the projection times the world-to-camera matrix unless set.
    Matrix4x4 cullingMatrix() const;
    void SetCullingMatrix(const Matrix4x4& m) { culling_ = m; }
    void ResetCullingMatrix() { culling_.reset(); }
    // This camera's projection with its near plane replaced by `clipPlane` (a plane in camera
    // space facing into the view): oblique near-plane clipping.
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the point (its z is not used), toward the far plane.
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    // Renders once, now, into targetTexture (or the screen), whether enabled or not. A camera
    // told to render while it renders already does nothing, with a warning.
    void Render();
    std::uint64_t renderCount() const { return renders_; }
    const std::optional<CameraRenderRecord>& lastRender() const { return last_; }

    // Whether a render would draw that object on its layer (culling mask and cull distance).
    bool Draws(const SceneObject& object) const;

protected:
    void OnEnable() override;

private:
    // The two points of the view volume under a viewport point, on the near and far planes.
    std::pair<Vector3, Vector3> Unproject(Vector2 viewport) const;

    std::optional<float> aspect_;
    std::optional<Matrix4x4> worldToCamera_;
    std::optional<Matrix4x4> projection_;
    std::optional<Matrix4x4> culling_;
    bool scheduled_ = false;
    std::uint64_t passFrame_ = 0;  // the last frame whose render phase rendered it
    bool rendering_ = false;
    std::uint64_t renders_ = 0;
    std::optional<CameraRenderRecord> last_;
};

// The render state that game code may switch.
class GL {
public:
    // Whether front and back faces swap, as a mirrored view needs.
    static bool invertCulling();
    static void SetInvertCulling(bool value);
};

namespace detail {
// The render state back to the start (GL flags), for ResetRenderSettings.
void ResetRenderState();
}  // namespace detail

}  // namespace engine
