/*
 * Tests the planar reflection of Reflection_pass: for a camera that sees the surface, the
 * behaviour keeps a hidden camera, mirrors the view in the water plane and renders it into a
 * texture that the surface's material uses. The fixture puts one surface at height 2; the cases
 * add cameras, tick, and examine the hidden camera's last render record, the texture and the
 * material. A static flag, isRendering, is shared by all surfaces and stops a reflection from
 * starting inside another. Separate cases cover the mirror matrix, the loading of PNG files and
 * the reading of component fields from a scene template.
 */
#include "game/effects/behaviours/reflection_pass.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/template.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/skybox.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "game/effects/behaviours/light_source.h"
#include "game/effects/behaviours/skybox_rotator.h"
#include "game/flow/process.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace behaviours_test {
namespace {

using engine::Camera;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using engine::testing::ExpectNear;
using game::Reflection_pass;

// Adds an overload for matrices beside the imported one. It compares element by element and names
// row and column on a failure, because a wrong sign in a single cell would be hard to find
// otherwise.
void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float epsilon = 1e-4f) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual.Get(row, column), expected.Get(row, column), epsilon)
                << "row " << row << ", column " << column;
}

class ReflectionTest : public engine::testing::EngineTest {
protected:
    ReflectionTest() {
        // The flag is static and outlives the fixture, so a test that ended with it set would
        // suppress the reflections of the next one.
        Reflection_pass::isRendering = false;
        material = std::make_shared<engine::Material>("Water", "Water/Reflective");
        SceneObject* object = SceneObject::CreateInactive("Water");
        // The height of 2 enters the plane values expected further down.
        object->transform()->SetPosition({0, 2, 0});
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        water = object->AddComponent<Reflection_pass>();
        object->SetActive(true);
    }

    static Camera* MakeCamera(const std::string& name, Vector3 position, Vector3 euler) {
        SceneObject* o = SceneObject::Create(name);
        o->transform()->SetPositionAndRotation(position, Quaternion::Euler(euler));
        return o->AddComponent<Camera>();
    }
    // The name joins the ids of the surface and the viewing camera, so it differs for each pair of
    // them.
    static std::string HiddenName(const Reflection_pass* w, const Camera* c) {
        return "Water Refl Camera id" + std::to_string(w->GetInstanceID()) + " for " +
               std::to_string(c->GetInstanceID());
    }
    // The map is keyed by the id of the viewing camera, not of the hidden one. The result is null
    // if the surface has no entry for it.
    Camera* Hidden(const Camera* c) const {
        auto found = water->reflectionCameras.find(c->GetInstanceID());
        return found == water->reflectionCameras.end() ? nullptr : found->second.get();
    }

    std::shared_ptr<engine::Material> material;
    Reflection_pass* water = nullptr;
};

TEST(ReflectionMathsTest, TheMatrixMirrorsPointsInThePlane) {
    struct Case {
        const char* name;
        Vector4 plane;
        Vector3 point, mirrored;
    };
    // Gives (r, r, 0) the length 1. The mirror formula needs a unit normal, or distances to the
    // plane would come out scaled.
    const float r = std::sqrt(0.5f);
    // A plane is its normal in xyz and minus its distance from the origin in w. For water at 2 the
    // point at y = 5 lies 3 above and goes to 5 - 6 = -1. For x = -1 the point at 2 lies 3 away
    // and goes to 2 - 6 = -4. In the tilted case the distance is 2r, so x becomes 1 - 2 × 2r × r =
    // -1.
    const Case cases[] = {
        {"level water at 2", {0, 1, 0, -2}, {1, 5, 3}, {1, -1, 3}},
        {"a point on the plane stays", {0, 1, 0, -2}, {7, 2, -4}, {7, 2, -4}},
        {"the plane x = -1", {1, 0, 0, 1}, {2, 0, 0}, {-4, 0, 0}},
        {"a tilted plane through the origin", {r, r, 0, 0}, {1, 1, 5}, {-1, -1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix4x4 m = Reflection_pass::CalculateReflectionMatrix(c.plane);
        ExpectNear(m.MultiplyPoint(c.point), c.mirrored);
        // Mirroring twice leads back to the start, so the matrix is its own inverse.
        ExpectNear(m * m, Matrix4x4::identity());
    }
    const Matrix4x4 m = Reflection_pass::CalculateReflectionMatrix({0, 1, 0, -2.07f});
    // The shift on y is -2 × w × normal.y = -2 × -2.07 × 1 = 4.14.
    EXPECT_FLOAT_EQ(m.Get(1, 3), 4.14f);
    EXPECT_FLOAT_EQ(m.Get(1, 1), -1.0f);
    EXPECT_EQ(m.Get(3, 3), 1.0f);
}

TEST_F(ReflectionTest, ACameraSeesTheMirroredViewBentOntoTheWater) {
    Camera* view = MakeCamera("Main", {3, 10, -20}, {25, 10, 0});
    Tick();
    Camera* hidden = Hidden(view);
    ASSERT_TRUE(hidden);
    ASSERT_TRUE(hidden->lastRender());
    const engine::CameraRenderRecord& seen = *hidden->lastRender();

    // The plane of a surface at height 2 facing up, pushed by the offset.
    const Vector4 plane(0, 1, 0, -2.07f);
    const Matrix4x4 mirror = Reflection_pass::CalculateReflectionMatrix(plane);
    // World points are mirrored first and then seen by the original view. The reverse order would
    // mirror in camera space instead.
    ExpectNear(seen.worldToCamera, view->worldToCameraMatrix() * mirror);
    // The eye at height 10 is mirrored to 4.14 - 10 = -5.86, below the water.
    ExpectNear(seen.position, {3, 2 * 2.07f - 10, -20});        // rendered from the mirrored eye
    ExpectNear(hidden->transform()->position(), {3, 10, -20});  // and put back afterwards
    // Mirroring in a level plane turns the pitch from 25 to -25 and leaves the yaw of 10 alone.
    ExpectNear(seen.rotation.eulerAngles(), Quaternion::Euler(-25, 10, 0).eulerAngles(), 1e-3f);

    // The near plane lies on the water: a point of the pushed plane is at the near depth.
    const Vector4 clip = water->CameraSpacePlane(*hidden, {0, 2, 0}, {0, 1, 0}, 1);
    ExpectNear(seen.projection, view->CalculateObliqueMatrix(clip));
    // Any point with y = 2.07 would do, since the plane is level. Depth -1 is the near end of clip
    // space in the OpenGL convention.
    const Vector3 onWater = seen.worldToCamera.MultiplyPoint({5, 2.07f, 4});
    EXPECT_NEAR(seen.projection.MultiplyPoint(onWater).z, -1, 1e-3f);

    // Culling goes by the unmirrored view, so its matrices are those of the camera itself.
    ExpectNear(seen.culling, view->projectionMatrix() * view->worldToCameraMatrix());
    for (float d : seen.layerCullDistances)
        EXPECT_EQ(d, 50);
    EXPECT_TRUE(seen.layerCullSpherical);
    // Layer 4 has the bit 1 << 4 = 16, so the mask is 0xFFFFFFEF.
    EXPECT_EQ(seen.cullingMask, 0xFFFFFFFFu & ~16u) << "layer 4 never reflects";
    // A mirror reverses the winding of triangles, so front faces would be culled as back faces
    // without this. It has to be undone after the render, or ordinary cameras would lose their
    // front faces in turn.
    EXPECT_TRUE(seen.invertCulling);
    EXPECT_FALSE(engine::GL::invertCulling()) << "restored";
    EXPECT_EQ(seen.target, water->reflectionTexture);
    EXPECT_EQ(material->GetTexture("_TextureSnap"), water->reflectionTexture->name());
    EXPECT_FALSE(Reflection_pass::isRendering);

    // Settings copied from the view.
    EXPECT_EQ(hidden->fieldOfView, view->fieldOfView);
    EXPECT_EQ(hidden->aspect(), view->aspect());
    EXPECT_EQ(hidden->farClipPlane, view->farClipPlane);
}

TEST_F(ReflectionTest, EachCameraGetsAHiddenCameraOfItsOwnAndAllShareOneTexture) {
    Camera* first = MakeCamera("First", {0, 10, -10}, {45, 0, 0});
    Camera* second = MakeCamera("Second", {10, 5, 0}, {30, -90, 0});
    Tick();
    Camera* a = Hidden(first);
    Camera* b = Hidden(second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject()->name(), HiddenName(water, first));
    EXPECT_EQ(b->gameObject()->name(), HiddenName(water, second));
    EXPECT_FALSE(a->enabled()) << "renders only when told to";
    EXPECT_TRUE(a->GetComponent<engine::Skybox>());
    EXPECT_TRUE(a->GetComponent<engine::FlareLayer>());
    EXPECT_EQ(a->targetTexture, b->targetTexture);
    EXPECT_EQ(water->reflectionTexture->name(),
              "__WaterReflection" + std::to_string(water->GetInstanceID()));
    EXPECT_EQ(water->reflectionTexture->width(), 256);
    EXPECT_EQ(water->reflectionTexture->depth(), 16);
    EXPECT_TRUE(water->reflectionTexture->isPowerOfTwo);
    // The texture counts the renders of both hidden cameras, one each in the first frame.
    EXPECT_EQ(water->reflectionTexture->renderCount(), 2u);

    const auto texture = water->reflectionTexture;
    Tick(3);
    EXPECT_EQ(Hidden(first), a) << "reused";
    EXPECT_EQ(water->reflectionCameras.size(), 2u);
    // One render in the first tick and three in the next ones. The shared texture counts twice as
    // many, 2 × 4 = 8.
    EXPECT_EQ(a->renderCount(), 4u);
    EXPECT_EQ(water->reflectionTexture, texture) << "the same size keeps the texture";
    EXPECT_EQ(texture->renderCount(), 8u);
}

TEST_F(ReflectionTest, TheTextureIsMadeAgainOnlyWhenItsSizeChanges) {
    MakeCamera("Main", {0, 10, -10}, {45, 0, 0});
    Tick();
    // Holding on to the old texture lets it be examined after the surface has dropped it.
    const auto old = water->reflectionTexture;
    water->textureSize = 512;
    EXPECT_EQ(water->reflectionTexture, old) << "until the next reflection step";
    Tick();
    EXPECT_NE(water->reflectionTexture, old);
    // The shared pointer keeps the object readable, while IsCreated tells whether its render
    // resources still exist.
    EXPECT_FALSE(old->IsCreated()) << "the old one is destroyed at once";
    EXPECT_EQ(water->reflectionTexture->width(), 512);
    EXPECT_EQ(water->reflectionTexture->name(), old->name());
    EXPECT_EQ(water->currentTextureSize, 512);
    const auto current = water->reflectionTexture;
    Tick(2);
    EXPECT_EQ(water->reflectionTexture, current);
}

TEST_F(ReflectionTest, AReflectionNeverRendersInsideAnother) {
    // On a layer the hidden camera draws, the surface is told again inside its own reflection.
    water->gameObject()->SetLayer(0);
    // A second surface in view of the first one's hidden camera.
    SceneObject* other = SceneObject::CreateInactive("Pond");
    other->transform()->SetPosition({0, 0, 5});
    auto pondMaterial = std::make_shared<engine::Material>("Pond", "Water/Reflective");
    other->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(pondMaterial);
    auto* pond = other->AddComponent<Reflection_pass>();
    other->SetActive(true);

    Camera* view = MakeCamera("Main", {0, 10, -10}, {45, 0, 0});
    Tick();
    Camera* hidden = Hidden(view);
    ASSERT_TRUE(hidden);
    EXPECT_EQ(hidden->renderCount(), 1u);
    // Both surfaces are notified during the hidden camera's render, yet the counts below stay at
    // one. The notification has to turn back while isRendering is set, or a hidden camera would
    // need a hidden camera in turn, without end.
    EXPECT_GE(hidden->lastRender()->listenersTold, 2) << "both surfaces were in its view";
    EXPECT_EQ(water->reflectionCameras.size(), 1u) << "no hidden camera for a hidden camera";
    EXPECT_EQ(pond->reflectionCameras.size(), 1u);
    EXPECT_EQ(water->reflectionTexture->renderCount(), 1u);
    // If the flag stayed set, no surface would reflect again.
    EXPECT_FALSE(Reflection_pass::isRendering);
}

TEST_F(ReflectionTest, SwitchedOffItSetsOnlyTheFlag) {
    water->activated = false;
    MakeCamera("Main", {0, 10, -10}, {45, 0, 0});
    Tick();
    EXPECT_EQ(material->GetInt("_Activated"), 0);
    // This property is written in a later part of the step, as the second half of the test shows,
    // so its absence proves that the step ended after the flag.
    EXPECT_FALSE(material->HasProperty("_WaveScale4"));
    EXPECT_TRUE(water->reflectionCameras.empty());
    EXPECT_FALSE(water->reflectionTexture);

    water->activated = true;
    Tick();
    EXPECT_EQ(material->GetInt("_Activated"), 1);
    EXPECT_EQ(material->GetVector("_WaveOffset"), Vector4(0, 0, 0, 0));
    EXPECT_EQ(material->GetVector("_WaveScale4"), Vector4(0.1f, 0.1f, 0.04f, 0.045f));
    EXPECT_EQ(water->reflectionCameras.size(), 1u);
}

TEST_F(ReflectionTest, AHiddenCameraDestroyedFromOutsideIsMadeAgain) {
    Camera* view = MakeCamera("Main", {0, 10, -10}, {45, 0, 0});
    Tick();
    Camera* first = Hidden(view);
    ASSERT_TRUE(first);
    // Destroys the camera behind the surface's back, so its map entry refers to an object that is
    // gone.
    engine::DestroyImmediate(first->gameObject());
    Tick();
    Camera* again = Hidden(view);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->gameObject()->name(), HiddenName(water, view));
    // The new camera takes over the old entry under the same key instead of adding a second one.
    EXPECT_EQ(water->reflectionCameras.size(), 1u);
    EXPECT_EQ(again->renderCount(), 1u);
}

TEST_F(ReflectionTest, TheSkyIsCopiedWhenTheViewClearsWithIt) {
    Camera* view = MakeCamera("Main", {0, 10, -10}, {45, 0, 0});
    auto* sky = view->gameObject()->AddComponent<engine::Skybox>();
    sky->material = std::make_shared<engine::Material>("Nebula", "Skybox/6 Sided");
    Tick();
    auto* hiddenSky = Hidden(view)->GetComponent<engine::Skybox>();
    EXPECT_TRUE(hiddenSky->enabled());
    EXPECT_EQ(hiddenSky->material, sky->material);

    // The view still clears with its sky but has none to show. The hidden sky has to be switched
    // off, or the reflection would go on showing Nebula.
    sky->material = nullptr;
    Tick();
    EXPECT_FALSE(hiddenSky->enabled()) << "a sky without a material";
    // The clear settings are changed after the hidden camera exists, so they must be copied again
    // at a later render and not just at its creation.
    view->clearFlags = engine::CameraClearFlags::SolidColor;
    view->backgroundColor = engine::Color(1, 0, 0, 1);
    Tick();
    EXPECT_EQ(Hidden(view)->clearFlags, engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(Hidden(view)->backgroundColor, engine::Color(1, 0, 0, 1));
}

TEST_F(ReflectionTest, GoneWithItsSurfaceGoItsHiddenCameras) {
    Camera* view = MakeCamera("Main", {0, 10, -10}, {45, 0, 0});
    Tick();
    // A Ref reads as false once its target is destroyed, whereas a raw pointer would dangle here.
    const engine::Ref<Camera> hidden = Hidden(view);
    const auto texture = water->reflectionTexture;
    engine::Destroy(water->gameObject());
    Tick(2);
    EXPECT_FALSE(hidden);
    EXPECT_FALSE(texture->IsCreated());
}

TEST_F(ReflectionTest, AnImageFileThatDoesNotDecodeGivesNone) {
    const auto folder = dataFolder();
    EXPECT_EQ(Reflection_pass::LoadPNG((folder / "missing.png").string()), nullptr);
    {
        // The first four bytes match the PNG signature and the rest does not, so a check of the
        // opening letters alone would not be enough. The inner scope closes the stream, so the
        // text is on disk before it is read.
        std::ofstream bad(folder / "bad.png", std::ios::binary);
        bad << "\x89PNG but not really";
    }
    EXPECT_EQ(Reflection_pass::LoadPNG((folder / "bad.png").string()), nullptr);
    EXPECT_EQ(Reflection_pass::LoadPNG(folder.string()), nullptr) << "a folder";

    // 1 x 1, one opaque red pixel.
    {
        png_image image;
        // The simplified API of libpng expects the structure to be zeroed and the version to be
        // set before any call.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = image.height = 1;
        image.format = PNG_FORMAT_RGBA;
        const unsigned char red[] = {255, 0, 0, 255};
        // A row stride of 0 lets libpng work it out from the width and the format. No colour map
        // is passed, as RGBA has none.
        ASSERT_TRUE(
            png_image_write_to_file(&image, (folder / "red.png").c_str(), 0, red, 0, nullptr));
    }
    const auto texture = Reflection_pass::LoadPNG((folder / "red.png").string());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->GetPixel(0, 0), engine::Color32(255, 0, 0, 255));
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(texture->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->format(), engine::TextureFormat::ARGB32);
    EXPECT_FALSE(texture->mipmaps());
}

TEST_F(ReflectionTest, ScenesSetTheSurfacesAndThePlanetsFields) {
    engine::TypeRegistry registry;
    game::RegisterTypes(registry);
    engine::TemplateReadOptions options;
    options.label = "scenes:LobbyScene";
    // References are given by object name, and the field's type decides what they become: Sun
    // turns into the object itself, Label into the Text component on the object of that name. Dust
    // has no shader entry, which must not keep it from being created.
    auto scene = engine::ReadTemplate(R"({"name": "Backdrop", "children": [
      {"name": "Sea", "components": [{"type": "Reflection_pass", "fields": {
        "clipPlaneOffset": 0.1, "textureSize": 128, "activated": false, "Culling": false,
        "Distance": 80, "reflectLayers": 1023}}]},
      {"name": "Sun"},
      {"name": "Label", "components": [{"type": "Text"}]},
      {"name": "Gas", "components": [{"type": "LightSource", "fields": {"Sun": "Sun"}},
                                     {"type": "Skybox_rotator",
                                      "fields": {"skyboxNameText": "Label", "skyboxes": [
                                        {"name": "Nebula", "shader": "Skybox/6 Sided"},
                                        {"name": "Dust"}]}}]}]})",
                                      "Backdrop", options);
    ASSERT_TRUE(scene) << "see the log";
    engine::SceneObject* root = engine::Instantiate(*scene);
    auto* sea = root->transform()->Find("Sea")->GetComponent<Reflection_pass>();
    ASSERT_TRUE(sea);
    EXPECT_EQ(sea->clipPlaneOffset, 0.1f);
    EXPECT_EQ(sea->textureSize, 128);
    EXPECT_FALSE(sea->activated);
    EXPECT_FALSE(sea->Culling);
    EXPECT_EQ(sea->Distance, 80);
    // 1023 has the ten lowest bits set, so it stands for layers 0 to 9.
    EXPECT_EQ(sea->reflectLayers, 1023u);
    engine::Transform* gas = root->transform()->Find("Gas");
    // The reference has to lead to the sun within this instance, not to an object of the template
    // it was made from.
    EXPECT_EQ(gas->GetComponent<game::LightSource>()->Sun.get(),
              root->transform()->Find("Sun")->gameObject());
    auto* viewer = gas->GetComponent<game::Skybox_rotator>();
    EXPECT_EQ(viewer->skyboxNameText.get(),
              root->transform()->Find("Label")->GetComponent<engine::Text>());
    ASSERT_EQ(viewer->skyboxes.size(), 2u);
    EXPECT_EQ(viewer->skyboxes[1]->name(), "Dust");
}

}  // namespace
}  // namespace behaviours_test
