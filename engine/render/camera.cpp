#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_codec.h"
#include "engine/math/mathf.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"

namespace engine {

// [x, y, width, height]
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& json, Rect& out, FieldReader& reader) {
        float v[4];
        if (!detail::ReadFloats(json, v, 4, reader)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<CameraClearFlags, std::string_view> values[] = {
        {CameraClearFlags::Skybox, "Skybox"},
        {CameraClearFlags::SolidColor, "SolidColor"},
        {CameraClearFlags::Depth, "Depth"},
        {CameraClearFlags::Nothing, "Nothing"},
    };
};

namespace {

std::vector<RenderObjectListener*>& Listeners() {
    static std::vector<RenderObjectListener*> listeners;
    return listeners;
}

// Every camera alive, in creation order.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Cameras rendering now, innermost last.
std::vector<Camera*>& Rendering() {
    static std::vector<Camera*> rendering;
    return rendering;
}

bool invertCullingFlag = false;

std::uint64_t FrameNow() {
    return Engine::HasCurrent() ? Engine::Current().frameClock().frameCount : 0;
}

}  // namespace

RenderObjectListener::RenderObjectListener() {
    Listeners().push_back(this);
}

RenderObjectListener::~RenderObjectListener() {
    auto& listeners = Listeners();
    listeners.erase(std::find(listeners.begin(), listeners.end(), this));
}

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& cameras = Cameras();
    cameras.erase(std::find(cameras.begin(), cameras.end(), this));
}

void Camera::Register(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
    t.Field("rect", &Camera::rect);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("layerCullSpherical", &Camera::layerCullSpherical);
}

Camera* Camera::current() {
    return Rendering().empty() ? nullptr : Rendering().back();
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (Camera* c : Cameras()) {
        if (c->isActiveAndEnabled() && !c->IsDestroyRequested()) cameras.push_back(c);
    }
    // Creation order already; depth first.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

void Camera::OnEnable() {
    if (scheduled_) return;
    scheduled_ = true;
    // The first camera's callback of a frame renders every camera, in order; the others find
    // them rendered.
    Engine::Current().AddBeforeRender(this, [] {
        const std::uint64_t frame = FrameNow();
        for (Camera* camera : allCameras()) {
            if (camera->passFrame_ == frame) continue;
            camera->passFrame_ = frame;
            camera->Render();
        }
    });
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
    const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
    const float x0 = Mathf::Clamp01(rect.x);
    const float y0 = Mathf::Clamp01(rect.y);
    const float x1 = std::max(x0, Mathf::Clamp01(rect.x + rect.width));
    const float y1 = std::max(y0, Mathf::Clamp01(rect.y + rect.height));
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

int Camera::pixelWidth() const {
    return Mathf::RoundToInt(pixelRect().width);
}

int Camera::pixelHeight() const {
    return Mathf::RoundToInt(pixelRect().height);
}

float Camera::aspect() const {
    if (aspect_) return *aspect_;
    const Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (worldToCamera_) return *worldToCamera_;
    const Transform* t = transform();
    return Matrix4x4::Scale({1, 1, -1}) *
           Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (projection_) return *projection_;
    float a = aspect();
    if (!(a > 0) || !std::isfinite(a)) a = 1;
    if (orthographic) {
        const float s = orthographicSize;
        return Matrix4x4::Ortho(-s * a, s * a, -s, s, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::cullingMatrix() const {
    if (culling_) return *culling_;
    return projectionMatrix() * worldToCameraMatrix();
}

Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 clipPlane) const {
    Matrix4x4 p = projectionMatrix();
    // The far corner of the view volume opposite the plane, in camera space.
    const Vector4 q =
        p.inverse() * Vector4(Mathf::Sign(clipPlane.x), Mathf::Sign(clipPlane.y), 1, 1);
    const float dot = Vector4::Dot(clipPlane, q);
    if (dot == 0 || !std::isfinite(dot)) return p;
    const Vector4 c = clipPlane * (2.0f / dot);
    for (int column = 0; column < 4; ++column) {
        const float ci = column == 0 ? c.x : column == 1 ? c.y : column == 2 ? c.z : c.w;
        p.Set(2, column, ci - p.Get(3, column));
    }
    return p;
}

std::pair<Vector3, Vector3> Camera::Unproject(Vector2 viewport) const {
    const Matrix4x4 toCamera = projectionMatrix().inverse();
    const float x = viewport.x * 2 - 1;
    const float y = viewport.y * 2 - 1;
    return {toCamera.MultiplyPoint({x, y, -1}), toCamera.MultiplyPoint({x, y, 1})};
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 inCamera = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(inCamera, 1);
    const float w = clip.w != 0 ? clip.w : 1;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -inCamera.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const auto [nearPoint, farPoint] = Unproject({position.x, position.y});
    const float nearDepth = -nearPoint.z;
    const float farDepth = -farPoint.z;
    const float span = farDepth - nearDepth;
    const float t = span != 0 ? (position.z - nearDepth) / span : 0;
    return cameraToWorldMatrix().MultiplyPoint3x4(nearPoint + (farPoint - nearPoint) * t);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    const Rect r = pixelRect();
    return {r.width != 0 ? (position.x - r.x) / r.width : 0,
            r.height != 0 ? (position.y - r.y) / r.height : 0, position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    const Rect r = pixelRect();
    return {r.x + position.x * r.width, r.y + position.y * r.height, position.z};
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    const auto [nearPoint, farPoint] = Unproject({position.x, position.y});
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    const Vector3 origin = toWorld.MultiplyPoint3x4(nearPoint);
    return Ray(origin, toWorld.MultiplyPoint3x4(farPoint) - origin);
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    return ViewportPointToRay(ScreenToViewportPoint(position));
}

bool Camera::Draws(const SceneObject& object) const {
    const int layer = object.layer();
    if (layer < 0 || layer > 31 || !(cullingMask & (1u << layer))) return false;
    const float own = layerCullDistances[static_cast<std::size_t>(layer)];
    const float reach = own > 0 ? own : farClipPlane;
    const Transform* self = transform();
    const Vector3 offset = object.transform()->position() - self->position();
    const float distance =
        layerCullSpherical ? offset.magnitude() : Vector3::Dot(offset, self->forward());
    return distance <= reach;
}

void Camera::Render() {
    if (rendering_) {
        Log::Warning("Camera \"" + gameObject()->name() +
                     "\" was told to render while it renders; nothing more is drawn");
        return;
    }
    const Ref<Camera> self(this);
    rendering_ = true;
    Rendering().push_back(this);
    ++renders_;
    CameraRenderRecord record;
    record.frame = FrameNow();
    record.position = transform()->position();
    record.rotation = transform()->rotation();
    record.worldToCamera = worldToCameraMatrix();
    record.projection = projectionMatrix();
    record.culling = cullingMatrix();
    record.cullingMask = cullingMask;
    record.layerCullDistances = layerCullDistances;
    record.layerCullSpherical = layerCullSpherical;
    record.invertCulling = GL::invertCulling();
    record.target = targetTexture;
    if (targetTexture) targetTexture->CountRender();

    // Listeners may add or destroy listeners, or this camera.
    std::vector<Ref<RenderObjectListener>> listeners(Listeners().begin(), Listeners().end());
    for (const auto& ref : listeners) {
        RenderObjectListener* listener = ref.get();
        if (!listener || !listener->isActiveAndEnabled()) continue;
        const auto* renderer = listener->GetComponent<Renderer>();
        if (!renderer || !renderer->enabled() || !Draws(*listener->gameObject())) continue;
        ++record.listenersTold;
        listener->OnWillRenderObject(*this);
        if (!self) break;
    }
    auto& rendering = Rendering();
    rendering.erase(std::find(rendering.begin(), rendering.end(), this));
    if (!self) return;
    last_ = std::move(record);
    rendering_ = false;
}

bool GL::invertCulling() {
    return invertCullingFlag;
}

void GL::SetInvertCulling(bool value) {
    invertCullingFlag = value;
}

void detail::ResetRenderState() {
    invertCullingFlag = false;
    Rendering().clear();
}

}  // namespace engine
