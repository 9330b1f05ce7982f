/*
 * Holds a camera to numbers worked out by hand: conversions between world, screen and viewport
 * points, rays, matrices, culling and the order of rendering. The expected values rest on a screen
 * of 1280 by 720 and on the lens a new camera starts with: a vertical field of view of 60 degrees,
 * an orthographic size of 5 and a near plane at 0.3. Changing one of those defaults moves many of
 * the numbers here. The rendering tests put a listener beside a mesh renderer and read from the
 * listener's list which cameras drew the object, and in what order.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace engine {
namespace {

using testing::ExpectNear;

class CameraTest : public testing::EngineTest {
protected:
    // With no arguments the camera stands at the origin looking along +Z, so a world z is also the
    // distance ahead of it. The case tables rely on that.
    static Camera* MakeCamera(std::string name = "Camera", Vector3 position = {},
                              Quaternion rotation = {}) {
        SceneObject* o = SceneObject::Create(std::move(name));
        o->transform()->SetPositionAndRotation(position, rotation);
        return o->AddComponent<Camera>();
    }
};

const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);

TEST_F(CameraTest, WorldPointsLandOnTheScreenWhereTheLensPutsThem) {
    struct Case {
        const char* name;
        bool orthographic;
        Vector3 world;
        // x and y are pixels from the bottom left corner; z is the distance ahead in world units,
        // not a depth from 0 to 1.
        Vector3 screen;
    };
    const float aspect = 1280.0f / 720.0f;
    // The orthographic quarter: 2.5 is half of the size 5, so y is 360 + 0.5 * 360 = 540, and x is
    // likewise 640 + 0.5 * 640 = 960. The z of 100 passes through without moving x or y, unlike in
    // perspective.
    const Case cases[] = {
        {"ahead, perspective", false, {0, 0, 10}, {640, 360, 10}},
        {"top right corner", false, {10 * kTan30 * aspect, 10 * kTan30, 10}, {1280, 720, 10}},
        {"bottom left corner", false, {-20 * kTan30 * aspect, -20 * kTan30, 20}, {0, 0, 20}},
        {"ahead, orthographic", true, {0, 0, 7}, {640, 360, 7}},
        {"orthographic edge", true, {5 * aspect, -5, 3}, {1280, 0, 3}},
        {"orthographic quarter", true, {2.5f * aspect, 2.5f, 100}, {960, 540, 100}},
    };
    Camera* camera = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->orthographic = c.orthographic;
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 2e-3f);
        // The way back needs the z of the screen point: without it, a pixel stands for a whole
        // line of world points.
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, 2e-3f);
    }
}

TEST_F(CameraTest, ConversionsFollowTheCamerasPoseAndRectangle) {
    Camera* camera = MakeCamera("c", {10, 5, -3}, Quaternion::Euler(20, -35, 0));
    camera->rect = {0.5f, 0, 0.5f, 1};  // the right half of the screen
    EXPECT_EQ(camera->pixelRect(), Rect(640, 0, 640, 720));
    EXPECT_EQ(camera->pixelWidth(), 640);
    // The aspect comes from the camera's rectangle and not from the whole screen, so half the
    // width gives about 0.89 instead of 1.78.
    EXPECT_FLOAT_EQ(camera->aspect(), 640.0f / 720.0f);
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        // These points stay in screen pixels, so their x begins at 640, where the rectangle
        // begins, and not at 0.
        for (Vector3 screen : {Vector3(640, 0, 1), Vector3(700, 100, 12), Vector3(1279, 719, 50)}) {
            SCOPED_TRACE(screen.ToString());
            const Vector3 world = camera->ScreenToWorldPoint(screen);
            ExpectNear(camera->WorldToScreenPoint(world), screen, 5e-3f);
            const Vector3 viewport = camera->ScreenToViewportPoint(screen);
            ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-3f);
            ExpectNear(camera->ViewportToWorldPoint(viewport), world, 1e-3f);
            // A point near the edge of a perspective view is farther from the camera than its z
            // says, so the offset is projected on the forward before it is compared.
            EXPECT_NEAR(Vector3::Dot(world - Vector3(10, 5, -3), camera->transform()->forward()),
                        screen.z, 1e-3f)
                << "z is the distance along the forward";
        }
    }
    // The rectangle spans -1 to 2 across and 0.5 to 3.5 up. Cut to 0 to 1 both ways, the full
    // width and the upper half are left: 360 pixels from y = 360.
    camera->rect = {-1, 0.5f, 3, 3};
    EXPECT_EQ(camera->pixelRect(), Rect(0, 360, 1280, 360)) << "kept within the screen";
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndGoThroughThePoint) {
    Camera* camera = MakeCamera("c", {1, 2, 3});
    Ray ray = camera->ScreenPointToRay({640, 360, 0});
    // The camera stands at z = 3 and the near plane is 0.3 ahead of it, hence 3.3.
    ExpectNear(ray.origin, {1, 2, 3.3f});
    ExpectNear(ray.direction, {0, 0, 1});

    // The z of 99 plays no part in a ray: the origin is still the corner of the near plane.
    ray = camera->ViewportPointToRay({1, 1, 99});
    // Evaluated from left to right, kTan30 * 1280 / 720 stays in floats; a bare 1280 / 720 would
    // be an integer division giving 1.
    ExpectNear(ray.direction, Vector3(kTan30 * 1280 / 720, kTan30, 1).normalized());
    // The origin has a depth of 0.3 along the forward. Measured along the slanted ray from the
    // camera it lies farther off, so 0.3 times the direction would miss it.
    ExpectNear(ray.GetPoint(0), camera->ViewportToWorldPoint({1, 1, 0.3f}), 1e-4f);

    camera->orthographic = true;
    camera->orthographicSize = 10;
    // Pixel (0, 720) is the top left corner. With a size of 10 the view reaches 10 up and 17.78 to
    // the side, so the origin is at x = 1 - 17.78 and y = 2 + 10. Orthographic rays start apart
    // and run parallel to the forward.
    ray = camera->ScreenPointToRay({0, 720, 0});
    ExpectNear(ray.origin, {1 - 10 * 1280.0f / 720.0f, 12, 3.3f}, 1e-3f);
    ExpectNear(ray.direction, {0, 0, 1});
}

TEST_F(CameraTest, ABattleCameraFindsTheGroundUnderTheCentreOfItsView) {
    Camera* camera = MakeCamera("Main", {-420, 100, 650}, Quaternion::Euler(60, 45, 0));
    camera->orthographic = true;
    camera->orthographicSize = 50;
    SceneObject* ground = SceneObject::Create("Ground");
    ground->SetLayer(8);
    ground->AddComponent<BoxCollider>()->SetSize({2000, 0.01f, 2000});
    // The box is 0.01 high, so lowering its centre by half of that puts its top face at y = 0,
    // where the hit is expected.
    ground->transform()->SetPosition({0, -0.005f, 0});

    const Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    // 256 is 1 << 8, the ground's layer alone. Looking 60 degrees down from a height of 100, the
    // ray meets the ground after about 100 / sin 60 = 115.5 units, far short of the 10000 allowed.
    const auto hit = Physics::Raycast(ray, 10000, 256u);
    // Must stop the test on a miss, since the lines below dereference the hit.
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);
    // From the ground point back to the screen: the centre of the view.
    const Vector3 back = camera->WorldToScreenPoint(hit->point);
    EXPECT_NEAR(back.x, 640, 1e-2f);
    EXPECT_NEAR(back.y, 360, 1e-2f);
    // Straight along the view from the near plane's centre.
    ExpectNear(ray.direction, camera->transform()->forward());
}

TEST_F(CameraTest, MatricesAreComputedUntilSetAndAgainAfterAReset) {
    Camera* camera = MakeCamera("c", {0, 3, 0});
    const Matrix4x4 view = camera->worldToCameraMatrix();
    ExpectNear(view.MultiplyPoint3x4({0, 3, 5}), {0, 0, -5});  // forward is camera -Z
    // The inverse direction: one unit to the camera's right, plus its position (0, 3, 0).
    ExpectNear(camera->cameraToWorldMatrix().MultiplyPoint3x4({1, 0, 0}), {1, 3, 0});
    // Until one is set, the culling matrix is the product of the other two, so it follows both of
    // them.
    EXPECT_EQ(camera->cullingMatrix(), camera->projectionMatrix() * view);

    const Matrix4x4 moved = Matrix4x4::Translate({0, 0, -7});
    camera->SetWorldToCameraMatrix(moved);
    camera->SetProjectionMatrix(Matrix4x4::identity());
    // Moved after the matrices were set: a view still computed from the transform would show up in
    // the next comparison.
    camera->transform()->SetPosition({50, 50, 50});
    EXPECT_EQ(camera->worldToCameraMatrix(), moved) << "a set matrix does not follow the object";
    EXPECT_EQ(camera->projectionMatrix(), Matrix4x4::identity());
    // With the projection set to the identity, the product is the set view matrix itself.
    EXPECT_EQ(camera->cullingMatrix(), moved);
    camera->SetCullingMatrix(Matrix4x4::Scale({2, 2, 2}));
    EXPECT_EQ(camera->cullingMatrix(), Matrix4x4::Scale({2, 2, 2}));

    camera->ResetWorldToCameraMatrix();
    camera->ResetProjectionMatrix();
    camera->ResetCullingMatrix();
    // The object still stands at (50, 50, 50), so the recomputed view puts a point one unit
    // further along z at -1. The reset picks up the present pose, not the one from before the
    // matrix was set.
    ExpectNear(camera->worldToCameraMatrix().MultiplyPoint3x4({50, 50, 51}), {0, 0, -1});
    EXPECT_EQ(camera->cullingMatrix(), camera->projectionMatrix() * camera->worldToCameraMatrix());

    camera->SetAspect(2);
    EXPECT_EQ(camera->aspect(), 2.0f);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->aspect(), 1280.0f / 720.0f);
}

TEST_F(CameraTest, AnObliqueNearPlaneClipsOnTheGivenPlane) {
    Camera* camera = MakeCamera();
    camera->farClipPlane = 100;
    // In camera space (looking down -Z), the plane z = -4 tilted: n = (0, 0.6, -0.8) through
    // (0, 0, -4): points in front of it are kept.
    const Vector3 n{0, 0.6f, -0.8f};
    const Vector3 through{0, 0, -4};
    // The plane is stored as (n, w), and p lies on it when n . p + w = 0. Here n . through = -0.8
    // * -4 = 3.2, so w = -3.2. The camera at the origin gives -3.2 and is therefore behind the
    // plane.
    const Vector4 plane(n, -Vector3::Dot(n, through));
    const Matrix4x4 oblique = camera->CalculateObliqueMatrix(plane);
    for (Vector3 onPlane : {through, Vector3(1, 0.8f, -3.4f), Vector3(-2, -1.6f, -5.2f)}) {
        SCOPED_TRACE(onPlane.ToString());
        ASSERT_NEAR(Vector3::Dot(n, onPlane) + plane.w, 0, 1e-5f);
        // MultiplyPoint divides by w, and a depth of -1 after that division is the near plane. A
        // tilted plane must give it for points at different distances, here 3.4, 4 and 5.2 ahead.
        EXPECT_NEAR(oblique.MultiplyPoint(onPlane).z, -1, 1e-4f) << "on the new near plane";
    }
    // x, y and w rows are those of the projection: points keep their place on the screen.
    const Matrix4x4 p = camera->projectionMatrix();
    // Row 2 alone is left out, as it yields the depth and is the one the oblique plane may change.
    for (int row : {0, 1, 3}) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(oblique.Get(row, column), p.Get(row, column));
    }
    EXPECT_EQ(camera->CalculateObliqueMatrix({0, 0, 0, 0}), p) << "no plane, no change";
}

// Counts the cameras that were about to draw it.
class Watcher final : public RenderObjectListener {
public:
    // Names in the order of the calls, one entry a call, so a camera that renders twice appears
    // twice.
    std::vector<std::string> seenBy;
    // Runs while the calling camera is still rendering, which lets a test start another render
    // from inside this one.
    std::function<void(Camera&)> also;
    void OnWillRenderObject(Camera& camera) override {
        seenBy.push_back(camera.gameObject()->name());
        EXPECT_EQ(Camera::current(), &camera);
        if (also) also(camera);
    }
};

// An object drawn by a renderer, with a watcher.
Watcher* Watched(const std::string& name) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<MeshRenderer>();
    return o->AddComponent<Watcher>();
}

TEST_F(CameraTest, EveryEnabledCameraRendersOnceAFrameInDepthOrder) {
    Camera* back = MakeCamera("back");
    Camera* front = MakeCamera("front");
    Camera* middle = MakeCamera("middle");
    // The cameras were made in the order back, front, middle, so the expected back, middle, front
    // can come from the depths alone and not from the order of creation. "back" keeps its default
    // depth.
    front->depth = 5;
    middle->depth = 1;
    Camera* off = MakeCamera("off");
    off->SetEnabled(false);
    auto* watcher = Watched("w");
    watcher->transform()->SetPosition({0, 0, 10});

    Tick();
    EXPECT_EQ(watcher->seenBy, (std::vector<std::string>{"back", "middle", "front"}));
    EXPECT_EQ(back->renderCount(), 1u);
    EXPECT_EQ(off->renderCount(), 0u);
    // Camera::current() is set during a render only and is null again once the frame is over.
    EXPECT_EQ(Camera::current(), nullptr);
    Tick();
    EXPECT_EQ(front->renderCount(), 2u);
    EXPECT_EQ(front->lastRender()->frame, 2u);

    // A disabled camera renders when told, into its texture.
    auto texture = std::make_shared<RenderTexture>(256, 256, 16, "target");
    off->targetTexture = texture;
    // Render() works at once, without a Tick, and ignores the enabled flag that keeps this camera
    // out of the frames.
    off->Render();
    EXPECT_EQ(off->renderCount(), 1u);
    EXPECT_EQ(texture->renderCount(), 1u);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_EQ(off->lastRender()->target, texture);
    EXPECT_EQ(off->pixelRect(), Rect(0, 0, 256, 256)) << "a target gives its own size";

    DestroyImmediate(back->gameObject());
    Tick();
    // Two renders from the earlier frames and one from this one. Had the removal upset the list of
    // cameras, the next in line would have been skipped.
    EXPECT_EQ(middle->renderCount(), 3u) << "the others go on after the first one is gone";
}

TEST_F(CameraTest, ACameraDrawsTheLayersOfItsMaskWithinTheirDistances) {
    Camera* camera = MakeCamera();
    auto* near = Watched("near");
    // At 40 ahead the default lens reaches about 23 up, and this object is 30 up yet expected to
    // be drawn. The cases therefore turn on the mask and the distances, not on the sides of the
    // view.
    near->transform()->SetPosition({0, 30, 40});  // 50 away, 40 ahead
    near->gameObject()->SetLayer(4);
    struct Case {
        const char* name;
        std::uint32_t mask;
        // Zero means that the layer has no limit of its own and the far plane decides.
        float distance;  // for layer 4
        bool spherical;
        float far;
        bool drawn;
    };
    // ~16u clears bit 4, the object's layer. With a limit of 45 the object passes by its 40 along
    // the view but fails as a sphere, being 50 away. A limit of exactly 50 still draws it, so the
    // limit is inclusive.
    const Case cases[] = {
        {"everything", 0xFFFFFFFFu, 0, false, 1000, true},
        {"layer 4 masked out", ~16u, 0, false, 1000, false},
        {"beyond the far plane", 0xFFFFFFFFu, 0, false, 39, false},
        {"within the layer's distance along the view", 0xFFFFFFFFu, 45, false, 1000, true},
        {"beyond it as a sphere", 0xFFFFFFFFu, 45, true, 1000, false},
        {"within it as a sphere", 0xFFFFFFFFu, 50, true, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->cullingMask = c.mask;
        camera->layerCullDistances[4] = c.distance;
        camera->layerCullSpherical = c.spherical;
        camera->farClipPlane = c.far;
        // The watcher outlives the cases; without this, names from the case before would be
        // counted again.
        near->seenBy.clear();
        camera->Render();
        // The question put to the camera, the calls received and the render's own count must agree
        // for each case.
        EXPECT_EQ(camera->Draws(*near->gameObject()), c.drawn);
        EXPECT_EQ(near->seenBy.size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(camera->lastRender()->listenersTold, c.drawn ? 1 : 0);
    }
    // Back to limits that let the object through, so that the disabled renderer is the one reason
    // left for silence.
    camera->farClipPlane = 1000;
    camera->layerCullDistances[4] = 0;
    near->GetComponent<MeshRenderer>()->SetEnabled(false);
    near->seenBy.clear();
    camera->Render();
    EXPECT_TRUE(near->seenBy.empty()) << "nothing draws it";
    near->GetComponent<MeshRenderer>()->SetEnabled(true);
    near->SetEnabled(false);
    camera->Render();
    EXPECT_TRUE(near->seenBy.empty()) << "a disabled listener";
    SceneObject* bare = SceneObject::Create("bare");
    auto* unseen = bare->AddComponent<Watcher>();
    camera->Render();
    EXPECT_TRUE(unseen->seenBy.empty()) << "an object without a renderer is not drawn";
}

TEST_F(CameraTest, ACameraToldToRenderInsideItsOwnRenderDoesNothing) {
    Camera* outer = MakeCamera("outer");
    Camera* inner = MakeCamera("inner");
    // Disabled, so the nested call is the one way it gets to render.
    inner->SetEnabled(false);
    auto* watcher = Watched("w");
    // Reacts to the outer camera alone, since the inner render calls this listener too.
    watcher->also = [&](Camera& camera) {
        if (&camera == outer) {
            inner->Render();  // nested, as a reflection renders
            outer->Render();  // itself again
            // The nested render must put the outer camera back as the current one, not leave null
            // behind.
            EXPECT_EQ(Camera::current(), outer);
        }
    };
    outer->Render();
    // The name is noted before the nested calls run, so "outer" comes first. The refused second
    // render of the outer camera adds no third entry.
    EXPECT_EQ(watcher->seenBy, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(outer->renderCount(), 1u);
    EXPECT_EQ(inner->renderCount(), 1u);
    EXPECT_TRUE(log.Contains("Camera \"outer\" was told to render while it renders"));
    EXPECT_EQ(Camera::current(), nullptr);
}

TEST_F(CameraTest, TemplatesCarryTheLens) {
    TypeRegistry registry;
    registry.Add<Camera>("Camera");
    TemplateReadOptions options;
    options.label = "scenes:Battle";
    // The mask 768 is 256 + 512, layers 8 and 9. The rectangle is read as x, y, width, height.
    auto scene = ReadTemplate(R"({"name": "MainCamera", "components": [{"type": "Camera",
      "fields": {"orthographic": true, "orthographicSize": 50, "fieldOfView": 40,
                 "nearClipPlane": 1, "farClipPlane": 2000, "depth": -1, "cullingMask": 768,
                 "rect": [0, 0, 1, 0.5], "clearFlags": "SolidColor",
                 "backgroundColor": [0, 0, 0, 1], "layerCullSpherical": true}}]})",
                              "MainCamera", options);
    ASSERT_TRUE(scene) << "see the log";
    auto* camera = Instantiate(*scene)->GetComponent<Camera>();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 50);
    EXPECT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(camera->nearClipPlane, 1);
    EXPECT_EQ(camera->farClipPlane, 2000);
    EXPECT_EQ(camera->depth, -1);
    EXPECT_EQ(camera->cullingMask, 768u);
    EXPECT_EQ(camera->rect, Rect(0, 0, 1, 0.5f));
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    EXPECT_EQ(camera->backgroundColor, Color(0, 0, 0, 1));
    EXPECT_TRUE(camera->layerCullSpherical);
}

TEST_F(CameraTest, TheHeadlessScreenHasASize) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    Screen::SetResolution(800, 480);
    Camera* camera = MakeCamera();
    EXPECT_EQ(camera->pixelRect(), Rect(0, 0, 800, 480));
    // One bad side refuses the whole call: the earlier width of 800 stays, and the refusal is
    // logged.
    Screen::SetResolution(0, 480);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_TRUE(log.Contains("Screen: a resolution of 0 x 480 was refused"));
}

}  // namespace
}  // namespace engine
