/*
 * Checks how materials store their properties, and how renderers share, copy and override them. A
 * property can be reached by its name or by the number given to that name, and both ways must lead
 * to the same value. The renderer tests read materials from JSON templates: instances of one
 * template share a material until a renderer asks for its own, and malformed fields must fail with
 * an error that names their path. Property blocks are a separate set of values held on the
 * renderer.
 */
#include "engine/render/material.h"

#include "engine/render/line_renderer.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Material;
using engine::Vector2;

TEST(MaterialTest, PropertiesByNameAndByNumberAndCopies) {
    Material glow("Glow", "Particles/Additive");
    EXPECT_FALSE(glow.HasProperty("_TintColor"));
    // Reading a property that was not set gives a zero value of its type and is no error.
    EXPECT_EQ(glow.GetColor("_TintColor"), Color::clear());
    glow.SetColor("_TintColor", {1, 0.5f, 0, 1});
    glow.SetFloat("_Cutoff", 0.25f);
    // Sets the offset alone; the scale of the same property then reads as one, not zero, so the
    // texture would not collapse.
    glow.SetTextureOffset("_MainTex", {0.5f, 0});
    const int tint = engine::Shader::PropertyToID("_TintColor");
    // The name is put together at run time, so equal numbers must come from comparing the
    // characters and not the address of one literal.
    EXPECT_EQ(tint, engine::Shader::PropertyToID(std::string("_Tint") + "Color"));
    EXPECT_NE(tint, engine::Shader::PropertyToID("_MainTex"));
    EXPECT_TRUE(glow.HasProperty(tint));
    EXPECT_EQ(glow.GetColor(tint), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(glow.GetTextureScale("_MainTex"), Vector2::one());

    Material copy(glow);
    EXPECT_EQ(copy.name(), "Glow");
    EXPECT_EQ(copy.shader(), "Particles/Additive");
    // A copy takes over the name, shader and properties but is an object with an identity of its
    // own.
    EXPECT_NE(copy.GetInstanceID(), glow.GetInstanceID());
    copy.SetFloat("_Cutoff", 1);
    EXPECT_FLOAT_EQ(glow.GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(copy.GetTextureOffset("_MainTex"), Vector2(0.5f, 0));

    // Both tiling parts at once, over another kind of property of the same name too.
    copy.SetFloat("_Detail", 3);
    // The name held a float of 3. Setting the tiling turns the property into a texture one, so the
    // float reads 0 afterwards instead of its old value.
    copy.SetTextureTiling("_Detail", {2, 3}, {0.25f, 0.75f});
    // Here the property is already a texture with the offset (0.5, 0) taken from the original, and
    // both parts must be replaced.
    copy.SetTextureTiling("_MainTex", {4, 1}, {0, 0.5f});
    EXPECT_EQ(copy.GetFloat("_Detail"), 0);
    EXPECT_EQ(copy.GetTextureScale("_Detail"), Vector2(2, 3));
    EXPECT_EQ(copy.GetTextureOffset("_Detail"), Vector2(0.25f, 0.75f));
    EXPECT_EQ(copy.GetTextureScale("_MainTex"), Vector2(4, 1));
    EXPECT_EQ(copy.GetTextureOffset("_MainTex"), Vector2(0, 0.5f));
}

// Tiling found by the property's name must land where the name's number leads: a property
// added by number alone is named by that number, which is not the number of that name.
TEST(MaterialTest, TilingByNameSkipsAPropertyNamedByItsNumber) {
    Material material("Flip", "Particles/Additive");
    const int five = 5;
    // The precondition of the test: were the two numbers equal, the float and the tiling would
    // belong to one property and there would be nothing to tell apart.
    ASSERT_NE(engine::Shader::PropertyToID("5"), five);
    material.SetFloat(five, 2);
    material.SetTextureTiling("5", {3, 4}, {0.5f, 0.25f});
    // Had the tiling landed on the property numbered 5, it would have replaced this float, as
    // "_Detail" lost its own in the test above.
    EXPECT_FLOAT_EQ(material.GetFloat(five), 2);
    EXPECT_EQ(material.GetTextureScale("5"), Vector2(3, 4));
    EXPECT_EQ(material.GetTextureOffset("5"), Vector2(0.5f, 0.25f));
    // And again, now that the name has its own property.
    material.SetTextureTiling("5", {1, 2}, {0, 0});
    EXPECT_FLOAT_EQ(material.GetFloat(five), 2);
    EXPECT_EQ(material.GetTextureScale("5"), Vector2(1, 2));
    // A copy finds its properties by name as the original does.
    Material copy(material);
    copy.SetTextureTiling("5", {7, 7}, {1, 1});
    EXPECT_EQ(copy.GetTextureScale("5"), Vector2(7, 7));
    EXPECT_FLOAT_EQ(copy.GetFloat(five), 2);
    // The copy's tiling is its own: writing (7, 7) there leaves the original at (1, 2).
    EXPECT_EQ(material.GetTextureScale("5"), Vector2(1, 2));
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class RendererTest : public RenderTest {};

// Curve keys are [time, value], colour keys [time, r, g, b] and alpha keys [time, a]. The
// material's colour has three numbers, and its alpha is taken as 1.
constexpr const char* kTwoLines = R"({"children": [
  {"name": "A", "components": [{"type": "LineRenderer", "fields": {
     "material": {"name": "Beam", "shader": "Beam", "colors": {"_TintColor": [1, 0, 0]},
                  "floats": {"_Width": 2},
                  "textures": {"_MainTex": {"texture": "beam", "scale": [4, 1]}}},
     "useWorldSpace": false, "positions": [[0, 0, 0], [0, 0, 5]],
     "widthCurve": [[0, 1], [1, 0.5]],
     "colorGradient": {"colors": [[0, 1, 0, 0], [1, 0, 0, 1]], "alphas": [[0, 1], [1, 0]]}}}]},
  {"name": "B", "components": [{"type": "Projector", "fields": {"orthographicSize": 3,
     "material": {"name": "Decal"}}}]}
]})";

TEST_F(RendererTest, TemplateMaterialsAreSharedUntilARendererAsksForItsOwn) {
    auto read = engine::ReadTemplate(kTwoLines, "Lines");
    ASSERT_TRUE(read);
    // Two instances from one read: what they share comes from the template, so a change through
    // one could reach the other.
    engine::SceneObject* first = engine::Instantiate(*read);
    engine::SceneObject* second = engine::Instantiate(*read);
    auto* a = first->transform()->Find("A")->gameObject()->GetComponent<engine::LineRenderer>();
    auto* b = second->transform()->Find("A")->gameObject()->GetComponent<engine::LineRenderer>();
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->sharedMaterial());
    // Compares the pointers: this is one material, not two equal ones.
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->sharedMaterial()->GetColor("_TintColor"), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(a->sharedMaterial()->GetFloat("_Width"), 2);
    EXPECT_EQ(a->sharedMaterial()->GetTexture("_MainTex"), "beam");
    EXPECT_EQ(a->sharedMaterial()->GetTextureScale("_MainTex"), Vector2(4, 1));

    // The first call copies the shared material and puts the copy in its place on this renderer,
    // so sharedMaterial() returns the copy from then on.
    const auto own = a->material();
    EXPECT_EQ(own->name(), "Beam (Instance)");
    EXPECT_EQ(a->material(), own);  // copied once
    EXPECT_EQ(a->sharedMaterial(), own);
    own->SetColor("_TintColor", Color::green());
    // The other instance still has the template's red, which shows that green went into the copy.
    EXPECT_EQ(b->sharedMaterial()->GetColor("_TintColor"), Color(1, 0, 0, 1));

    EXPECT_FALSE(a->useWorldSpace);
    EXPECT_EQ(a->positionCount(), 2);
    EXPECT_EQ(a->GetPosition(1), engine::Vector3(0, 0, 5));
    // An index past the two positions gives zero instead of reading out of range.
    EXPECT_EQ(a->GetPosition(7), engine::Vector3::zero());
    EXPECT_FLOAT_EQ(a->widthCurve.Evaluate(1), 0.5f);
    // The last colour key is blue and the last alpha key 0, so the end of the line is a fully
    // transparent blue. Colours and alphas are keyed apart and joined on evaluation.
    EXPECT_EQ(a->colorGradient.Evaluate(1), Color(0, 0, 1, 0));
    auto* projector =
        first->transform()->Find("B")->gameObject()->GetComponent<engine::Projector>();
    EXPECT_FLOAT_EQ(projector->orthographicSize, 3);
    EXPECT_EQ(projector->material->name(), "Decal");
}

TEST_F(RendererTest, BadCurvesGradientsAndMaterialsAreErrorsNamingThePath) {
    struct Case {
        const char* field;
        const char* value;
        const char* error;
    };
    // Each value breaks one rule. [0, 1, 2] gives a key a single tangent, [0] has a time without a
    // value, and the time 2 lies past the end of a gradient. Unknown parts are refused too, so a
    // misspelt key does not pass unnoticed.
    const Case cases[] = {
        {"widthCurve", "1", "expected a list of keys"},
        {"widthCurve", "[[0, 1, 2]]", "both tangents or neither"},
        {"widthCurve", "[[0]]", "expected a list of 2 or 4 numbers"},
        {"colorGradient", "{\"colors\": [[2, 1, 1, 1]]}", "time 2 is outside 0 to 1"},
        {"colorGradient", "{\"mode\": \"Soft\"}", "expected \"Blend\" or \"Fixed\""},
        {"colorGradient", "{\"stops\": []}", "unknown part"},
        {"material", "{\"colors\": {\"_TintColor\": \"red\"}}", "/colors/_TintColor"},
        {"material", "{\"images\": {}}", "unknown part"},
        {"material", "\"Beam\"", "expected a material"},
    };
    for (const Case& c : cases) {
        // Otherwise a message left by an earlier case could satisfy the checks of this one.
        log.Clear();
        // The value goes in as raw JSON. The first case gives {"components": [{"type":
        // "LineRenderer", "fields": {"widthCurve": 1}}]}, which is well formed, so the failure
        // comes from the field and not from the parser.
        const std::string json =
            std::string(R"({"components": [{"type": "LineRenderer", "fields": {")") + c.field +
            "\": " + c.value + "}}]}";
        EXPECT_FALSE(engine::ReadTemplate(json, "Bad")) << c.value;
        EXPECT_TRUE(log.Contains(c.error))
            << c.value << " gave " << (log.Lines().empty() ? "" : log.Lines().back().text);
        EXPECT_TRUE(log.Contains(std::string("/fields/") + c.field)) << c.value;
    }
}

TEST_F(RendererTest, PropertyBlocksHoldValuesBesideTheMaterial) {
    auto* renderer = engine::SceneObject::Create("R")->AddComponent<engine::MeshRenderer>();
    EXPECT_FALSE(renderer->HasPropertyBlock());
    engine::MaterialPropertyBlock block;
    block.SetColor("_Color", Color::red());
    block.SetFloat("_Glow", 3);
    // A second write to the same name replaces the first, so 4 is read back below.
    block.SetFloat("_Glow", 4);
    renderer->SetPropertyBlock(block);
    engine::MaterialPropertyBlock read;
    // Read into a fresh block, so that the values can only have come from the renderer.
    renderer->GetPropertyBlock(read);
    EXPECT_TRUE(renderer->HasPropertyBlock());
    EXPECT_EQ(read.GetColor("_Color"), Color::red());
    EXPECT_FLOAT_EQ(read.GetFloat("_Glow"), 4);
    EXPECT_FLOAT_EQ(read.GetFloat("_Missing"), 0);
    EXPECT_FALSE(renderer->material());  // no material, no copy
}

}  // namespace
}  // namespace render_test
