/*
 * Tests four behaviours that animate material properties over time: a colour gradient, a float
 * curve, a tiled flip-book and a scrolling offset. Each finds its material on the object it sits
 * on, from a renderer, and in some cases here from a projector or an interface image. It then
 * works on the shared material or on a private copy. The cases tick through a pass and read the
 * material back, with attention to what happens at the end of a pass, on disabling and on reuse.
 * The frame step is 0.25 s unless a fixture passes its own.
 */
#include "behaviour_fixture.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/ui/graphic.h"
#include "game/effects/behaviours/shader_color_gradient.h"
#include "game/effects/behaviours/shader_float_curve.h"
#include "game/effects/behaviours/shader_uv_animation.h"
#include "game/effects/behaviours/shader_uv_scroll.h"

namespace behaviours_test {
namespace {

using engine::AnimationCurve;
using engine::Material;
using engine::MeshRenderer;
using engine::Projector;
using game::ShaderColorGradient;
using game::ShaderFloatCurve;
using game::ShaderUVAnimation;
using game::ShaderUVScroll;

class ShaderColorGradientTest : public BehaviourTest {
protected:
    // A renderer sharing "Glow" with an orange tint, and a gradient that fades alpha over 1 s.
    ShaderColorGradient* MakeFader(SceneObject* object) {
        auto* renderer = object->AddComponent<MeshRenderer>();
        shared = MakeMaterial("Glow");
        shared->SetColor("_TintColor", {1, 0.5f, 0.5f, 1});
        renderer->SetSharedMaterial(shared);
        auto* fader = object->AddComponent<ShaderColorGradient>();
        fader->ShaderColorProperty = "_TintColor";
        // Keys are value first, then time: white throughout, with alpha falling from 1 at 0 to 0
        // at 1. The behaviour multiplies this into the start colour, so alpha reads 1 - t here.
        fader->Color.SetKeys({{Color::white(), 0}}, {{1, 0}, {0, 1}});
        fader->LifeTime = 1;
        return fader;
    }
    std::shared_ptr<Material> shared;
};

TEST_F(ShaderColorGradientTest, APassScalesTheStartColourThenStopsAndDisablingWritesTheStart) {
    SceneObject* object = Make();
    ShaderColorGradient* fader = MakeFader(object);
    object->SetActive(true);
    // The first frame sets up the material and counts as time 0, so the two ticks that follow
    // reach 0.5 s and not 0.75 s.
    Tick();
    // The renderer's own copy is animated; the shared material stays as it was.
    ASSERT_TRUE(fader->targetMaterial);
    EXPECT_EQ(fader->targetMaterial->name(), "Glow (Instance)");
    EXPECT_EQ(fader->startColor, Color(1, 0.5f, 0.5f, 1));
    Tick(2);
    EXPECT_FLOAT_EQ(fader->targetMaterial->GetColor("_TintColor").a, 0.5f);
    Tick(2);  // e = 1 s: the last colour, then the pass ends
    EXPECT_FLOAT_EQ(fader->targetMaterial->GetColor("_TintColor").a, 0);
    EXPECT_FALSE(fader->canUpdate);
    // Green serves as a marker: any write after the end of the pass would replace it during the
    // next three ticks.
    fader->targetMaterial->SetColor("_TintColor", Color::green());
    Tick(3);
    EXPECT_EQ(fader->targetMaterial->GetColor("_TintColor"), Color::green());
    EXPECT_EQ(shared->GetColor("_TintColor"), Color(1, 0.5f, 0.5f, 1));

    fader->SetEnabled(false);
    // The start colour is written even though the pass ended long ago, and it replaces the marker.
    EXPECT_EQ(fader->targetMaterial->GetColor("_TintColor"), Color(1, 0.5f, 0.5f, 1));
    fader->SetEnabled(true);
    Tick();
    // After enabling again, the first frame already stands at 0.25 s, unlike the very first start:
    // 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(fader->targetMaterial->GetColor("_TintColor").a, 0.75f);
}

TEST_F(ShaderColorGradientTest, LoopingStartsANewPassAndTheSharedMaterialCanBeChosen) {
    SceneObject* object = Make();
    ShaderColorGradient* fader = MakeFader(object);
    fader->IsLoop = true;
    fader->UseSharedMaterial = true;
    object->SetActive(true);
    // The first tick is time 0, so five ticks arrive at 1 s, where a pass without looping would
    // stop.
    Tick(5);
    EXPECT_EQ(fader->targetMaterial, shared);
    EXPECT_TRUE(fader->canUpdate);
    Tick(2);
    // Two ticks into the new pass, alpha is 1 - 0.5. It is read from the shared material, since no
    // copy was made.
    EXPECT_FLOAT_EQ(shared->GetColor("_TintColor").a, 0.5f);
}

TEST_F(ShaderColorGradientTest, WithoutTheNamedPropertyItStaysIdleAndWritesNothing) {
    SceneObject* object = Make();
    ShaderColorGradient* fader = MakeFader(object);
    fader->ShaderColorProperty = "_Missing";
    object->SetActive(true);
    Tick(3);
    EXPECT_FALSE(fader->canUpdate);
    EXPECT_FALSE(fader->isInitialized);
    // Enabling the object again must not set the fader going either, as the property is still
    // absent.
    Reuse(object);
    Tick(3);
    EXPECT_FALSE(fader->canUpdate);
    // Writing a colour would have created the property, so its absence shows that nothing was
    // written.
    EXPECT_FALSE(fader->targetMaterial->HasProperty("_Missing"));
    EXPECT_EQ(fader->targetMaterial->GetColor("_TintColor"), Color(1, 0.5f, 0.5f, 1));
}

class ProjectorMaterialTest : public BehaviourTest {};

TEST_F(ProjectorMaterialTest, AProjectorsMaterialIsCopiedOnceForAllItsBehaviours) {
    SceneObject* object = Make();
    auto* projector = object->AddComponent<Projector>();
    auto decal = MakeMaterial("Decal");
    decal->SetColor("_TintColor", Color::white());
    projector->material = decal;
    auto* fader = object->AddComponent<ShaderColorGradient>();
    fader->ShaderColorProperty = "_TintColor";
    fader->UseSharedMaterial = true;  // a projector's material is made private anyway
    auto* scroll = object->AddComponent<ShaderUVScroll>();
    scroll->TextureNames = {"_MainTex"};
    object->SetActive(true);
    Tick();
    ASSERT_NE(projector->material, decal);
    // A single suffix shows a single copy. If each behaviour made its own, the second would
    // replace the first on the projector, and the fader would go on animating a material that is
    // no longer shown.
    EXPECT_EQ(projector->material->name(), "Decal (Instance)");
    EXPECT_EQ(fader->targetMaterial, projector->material);
    EXPECT_EQ(scroll->currentMaterial, projector->material);
}

class ShaderFloatCurveTest : public BehaviourTest {
protected:
    // The start value of 7 lies outside the animated range of 0 to 2, so a restored value cannot
    // be mistaken for an animated one.
    ShaderFloatCurve* MakePulse(SceneObject* object, bool shared) {
        auto* renderer = object->AddComponent<MeshRenderer>();
        material = MakeMaterial("Pulse");
        material->SetFloat("_Glow", 7);
        renderer->SetSharedMaterial(material);
        auto* pulse = object->AddComponent<ShaderFloatCurve>();
        pulse->ShaderFloatProperty = "_Glow";
        pulse->GraphIntensityMultiplier = 2;
        pulse->UseSharedMaterial = shared;
        return pulse;
    }
    std::shared_ptr<Material> material;
};

TEST_F(ShaderFloatCurveTest, ASharedPassEndsBySwitchingItselfOffAndRestoringTheValue) {
    SceneObject* object = Make();
    ShaderFloatCurve* pulse = MakePulse(object, true);
    // Activation alone writes the first value, before any tick, so the start value has to be saved
    // ahead of that write.
    object->SetActive(true);
    EXPECT_FLOAT_EQ(pulse->startValue, 7);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 0);  // the curve at 0
    Tick();
    // The value fits an ease curve 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625. At t
    // = 0.5 it gives 0.5, doubled to 1.
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 0.3125f);  // 0.15625 × 2
    Tick();
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 1);
    Tick(2);  // the end of the pass: switched off, the shared value back
    EXPECT_FALSE(pulse->enabled());
    EXPECT_FALSE(pulse->isPlaying);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 7);
    // Switched off by itself, it stays off when its effect is reused.
    Reuse(object);
    Tick(2);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 7);
}

TEST_F(ShaderFloatCurveTest, AnOwnCopyKeepsItsLastValueAndGoesWithTheBehaviour) {
    SceneObject* object = Make();
    ShaderFloatCurve* pulse = MakePulse(object, false);
    pulse->IsLoop = true;
    object->SetActive(true);
    auto* renderer = object->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer->sharedMaterial(), material);
    Tick(6);  // 1.5 s: half-way into the second pass
    EXPECT_TRUE(pulse->enabled());
    EXPECT_FLOAT_EQ(renderer->sharedMaterial()->GetFloat("_Glow"), 1);
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 7);
    engine::DestroyImmediate(pulse);
    // The private copy belongs to the behaviour and is destroyed with it, so the renderer is left
    // without a material.
    EXPECT_FALSE(renderer->sharedMaterial());
}

TEST_F(ShaderFloatCurveTest, WithoutAMaterialItStaysIdle) {
    SceneObject* object = Make();
    auto* pulse = object->AddComponent<ShaderFloatCurve>();
    pulse->ShaderFloatProperty = "_Glow";
    object->SetActive(true);
    EXPECT_FALSE(pulse->targetMaterial);
    // Being initialised does not require a material: the pass runs on its timer and skips the
    // writing.
    EXPECT_TRUE(pulse->isInitialized);
    // The material is looked for once, at creation: a renderer that comes later keeps its value.
    material = MakeMaterial("Late");
    material->SetFloat("_Glow", 5);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    Tick(2);
    EXPECT_TRUE(pulse->isPlaying);
    Tick(6);  // past the end of its pass it switches itself off, as with a material
    EXPECT_FALSE(pulse->isPlaying);
    EXPECT_FALSE(pulse->enabled());
    Reuse(object);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_FLOAT_EQ(material->GetFloat("_Glow"), 5);
    engine::DestroyImmediate(pulse);
    // The behaviour made no copy, so its destruction has nothing to take from the renderer.
    EXPECT_EQ(object->GetComponent<MeshRenderer>()->sharedMaterial(), material);
}

class ShaderUVAnimationTest : public BehaviourTest {
protected:
    // At 30 tiles per second a step of 0.05 s covers 1.5 tiles, so the tile has to follow from the
    // time passed and not from the number of frames.
    ShaderUVAnimationTest() : BehaviourTest(0.05f) {}
    ShaderUVAnimation* MakeFlipBook(SceneObject* object) {
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Fire"));
        auto* book = object->AddComponent<ShaderUVAnimation>();
        book->TextureNames = {"_MainTex", "_Mask"};
        return book;
    }
    static Vector2 Offset(ShaderUVAnimation* book, const char* name = "_MainTex") {
        return book->currentMaterial->GetTextureOffset(name);
    }
};

struct FlipBookCase {
    bool reverse;
    bool loop;
    // A 4 × 4 sheet at 30 tiles per second stands at 0.5 × 30 = 15, the last tile, in column 3 and
    // row 3. Texture offsets count from the bottom, so that is (0.75, 0). At 0.55 s the count is
    // 16, which wraps to tile 0 at (0, 0.75), or stays on 15 without looping. Reversed, tile n
    // becomes 15 - n.
    Vector2 at050;  // after 0.5 s
    Vector2 at055;
    bool playingAfter;
};

// Each case on a fresh clock, so that game time reads the same in all of them.
class FlipBookTilesTest : public ShaderUVAnimationTest,
                          public ::testing::WithParamInterface<FlipBookCase> {};

TEST_P(FlipBookTilesTest, TilesFollowTheClockRowByRowFromTheTopLeft) {
    const FlipBookCase& c = GetParam();
    SceneObject* object = Make();
    ShaderUVAnimation* book = MakeFlipBook(object);
    book->IsReverse = c.reverse;
    book->IsLoop = c.loop;
    object->SetActive(true);
    Tick();  // the start
    Tick(10);
    ExpectNear(Offset(book), c.at050);
    ExpectNear(Offset(book, "_Mask"), c.at050);
    EXPECT_EQ(book->currentMaterial->GetTextureScale("_MainTex"), Vector2(0.25f, 0.25f));
    Tick();
    ExpectNear(Offset(book), c.at055);
    EXPECT_EQ(book->isPlaying, c.playingAfter);
}

INSTANTIATE_TEST_SUITE_P(
    FourByFourAtThirty, FlipBookTilesTest,
    ::testing::Values(FlipBookCase{false, true, {0.75f, 0}, {0, 0.75f}, true},      // 15, then 0
                      FlipBookCase{true, true, {0, 0.75f}, {0.75f, 0}, true},       // reversed
                      FlipBookCase{false, false, {0.75f, 0}, {0.75f, 0}, false}));  // no loop

TEST_F(ShaderUVAnimationTest, AMaterialGivenToTheRendererMidwayTakesTheTiles) {
    SceneObject* object = Make();
    ShaderUVAnimation* book = MakeFlipBook(object);
    book->IsLoop = true;
    object->SetActive(true);
    Tick(3);
    auto* renderer = object->GetComponent<MeshRenderer>();
    EXPECT_EQ(book->currentMaterial, renderer->sharedMaterial());
    const std::shared_ptr<Material> replaced = MakeMaterial("Smoke");
    renderer->SetMaterial(replaced);
    Tick(8);
    // The second texture name is checked, so that scaling just the first one would not pass.
    EXPECT_EQ(book->currentMaterial, replaced);
    // A new material has no tiling of its own until the animation writes it.
    EXPECT_EQ(replaced->GetTextureScale("_Mask"), Vector2(0.25f, 0.25f));
}

TEST_F(ShaderUVAnimationTest, ADelayShowsTheBottomLeftTileThenStartsFromTileZeroAtEveryEnabling) {
    // With steps of 0.1 s the delay of 0.3 s ends on the third tick.
    engine().SetFrameStep(0.1f);
    SceneObject* object = Make();
    ShaderUVAnimation* book = MakeFlipBook(object);
    book->StartDelay = 0.3f;
    book->StartFrameOffset = 35;
    object->SetActive(true);
    for (int pass = 0; pass < 2; ++pass) {
        Tick();
        EXPECT_EQ(Offset(book), Vector2(0, 0)) << pass;
        EXPECT_TRUE(book->isDelayed);
        Tick();
        EXPECT_EQ(Offset(book), Vector2(0, 0)) << pass;
        Tick();  // 0.3 s of frame steps
        EXPECT_FALSE(book->isDelayed);
        // (0, 0.75) is tile 0 in the top left corner. The start offset does not show here,
        // although it is set.
        ExpectNear(Offset(book), {0, 0.75f});
        Tick(5);
        EXPECT_NE(Offset(book), Vector2(0, 0.75f));
        Reuse(object);  // a disabled flip-book shows the bottom-left tile
        EXPECT_EQ(Offset(book), Vector2(0, 0));
    }
    // The offset is brought into the range of the sheet: 35 mod 16 = 3.
    EXPECT_EQ(book->StartFrameOffset, 3);
}

TEST_F(ShaderUVAnimationTest, NoTilesOrNoMaterialWriteNothingAndNeverDivideByZero) {
    SceneObject* object = Make();
    ShaderUVAnimation* book = MakeFlipBook(object);
    // Zero columns make the number of tiles 0, which would otherwise divide both the scale and the
    // wrapping of the tile index.
    book->TilesX = 0;
    object->SetActive(true);
    Tick(5);
    EXPECT_EQ(book->frameCount, 0);
    SceneObject* bare = Make();
    auto* lonely = bare->AddComponent<ShaderUVAnimation>();
    bare->SetActive(true);
    Tick(5);
    EXPECT_FALSE(lonely->currentMaterial);
    EXPECT_TRUE(lonely->isPlaying);
}

class ShaderUVScrollTest : public BehaviourTest {
protected:
    // A step of 0.125 is exact in binary, so the summed offsets can be compared with EXPECT_EQ.
    ShaderUVScrollTest() : BehaviourTest(0.125f) {}
};

TEST_F(ShaderUVScrollTest, OffsetsGrowWithTimeAndRestartFromZeroAtTheNextFrame) {
    SceneObject* object = Make();
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial("Water"));
    auto* scroll = object->AddComponent<ShaderUVScroll>();
    scroll->TextureNames = {"_MainTex"};
    object->SetActive(true);
    Tick(4);
    // Each frame adds 0.5 on both axes, and four of them make 2. The offset is not wrapped into 0
    // to 1.
    EXPECT_EQ(scroll->currentMaterial->GetTextureOffset("_MainTex"), Vector2(2, 2));
    Reuse(object);
    EXPECT_EQ(scroll->uvOffsetX, 0);
    // Reuse resets the counters but leaves the material alone, so the old offset stays visible
    // until the next frame writes 0.5.
    EXPECT_EQ(scroll->currentMaterial->GetTextureOffset("_MainTex"), Vector2(2, 2));
    Tick();
    EXPECT_EQ(scroll->currentMaterial->GetTextureOffset("_MainTex"), Vector2(0.5f, 0.5f));
}

TEST_F(ShaderUVScrollTest, AnInterfaceImagesMaterialServesWhenThereIsNoRenderer) {
    SceneObject* object = Make();
    auto* image = object->AddComponent<engine::Image>();
    image->material = MakeMaterial("Glint");
    auto* scroll = object->AddComponent<ShaderUVScroll>();
    scroll->SpeedX = 1;
    scroll->SpeedY = 0;
    scroll->TextureNames = {"_MainTex"};
    object->SetActive(true);
    Tick(2);
    // Speed 1 over two frames of 0.125 s gives 0.25 on x, while speed 0 keeps y in place.
    EXPECT_EQ(image->material->GetTextureOffset("_MainTex"), Vector2(0.25f, 0));
}

}  // namespace
}  // namespace behaviours_test
