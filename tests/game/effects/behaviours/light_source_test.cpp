/*
 * Checks how a LightSource lights a planet model: on a tick it takes the vector from the model to
 * the object in Sun and puts it into the property blocks of the Planet, Atmosphere and Rings
 * children, each under a property name of its own. The cases build a model through the Planet
 * helper, assign a sun, tick, and read the blocks back through Property. The later cases cover a
 * sun that is cleared or destroyed and a model that lacks some parts.
 */
#include "game/effects/behaviours/light_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace behaviours_test {
namespace {

using engine::MaterialPropertyBlock;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using game::LightSource;

class LightSourceTest : public engine::testing::EngineTest {
protected:
    // A planet model with the parts named, each with a renderer.
    LightSource* Planet(const std::vector<std::string>& parts, Vector3 at = {}) {
        // The model stays inactive until its children and the behaviour are in place, so
        // activation meets the complete hierarchy.
        SceneObject* model = SceneObject::CreateInactive("PlanetModel");
        model->transform()->SetPosition(at);
        for (const std::string& name : parts) {
            SceneObject* part = SceneObject::Create(name, model->transform());
            part->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                std::make_shared<engine::Material>(name, "Planet/" + name));
        }
        auto* light = model->AddComponent<LightSource>();
        model->SetActive(true);
        return light;
    }
    // Reads from the renderer's block rather than its material. The part must be a direct child
    // with a renderer, because neither lookup is checked for null.
    static Vector4 Property(const LightSource* light, const char* part, const char* name) {
        auto* renderer = light->transform()->Find(part)->GetComponent<engine::Renderer>();
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetVector(name);
    }
};

TEST_F(LightSourceTest, EachPartIsLitFromWhereTheSunStands) {
    LightSource* light = Planet({"Planet", "Atmosphere", "Rings"}, {5, 0, 5});
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform()->SetPosition({5, 10, 5});
    light->Sun = sun;
    Tick();
    // Sun minus model: (5, 10, 5) - (5, 0, 5) = (0, 10, 0), with w left at 0.
    EXPECT_EQ(Property(light, "Planet", "_LightSource"), Vector4(0, 10, 0, 0));
    EXPECT_EQ(Property(light, "Atmosphere", "_LightSourceAtmo"), Vector4(0, 10, 0, 0));
    EXPECT_EQ(Property(light, "Rings", "_LightSourceRings"), Vector4(0, 10, 0, 0));
    EXPECT_FALSE(light->transform()
                     ->Find("Planet")
                     ->GetComponent<engine::Renderer>()
                     ->sharedMaterial()
                     ->HasProperty("_LightSource"))
        << "the shared materials stay as they are";

    // Now the model moves while the sun stands still, so the vector has to be worked out afresh:
    // (5, 10, 5) - (0, 0, 0).
    light->transform()->SetPosition({0, 0, 0});
    Tick();
    EXPECT_EQ(Property(light, "Planet", "_LightSource"), Vector4(5, 10, 5, 0));
    EXPECT_EQ(light->sunTransform.get(), sun->transform());
}

TEST_F(LightSourceTest, OtherValuesOfThePartsBlocksStay) {
    LightSource* light = Planet({"Planet", "Atmosphere", "Rings"});
    auto* renderer = light->transform()->Find("Rings")->GetComponent<engine::Renderer>();
    MaterialPropertyBlock block;
    block.SetFloat("_Glow", 0.25f);
    renderer->SetPropertyBlock(block);
    light->Sun = SceneObject::Create("Sun");
    Tick();
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetFloat("_Glow"), 0.25f);
    // Sun and model both stand at the origin, so the vector is zero. An unset property could read
    // the same, which is why the next check asks whether it exists at all.
    EXPECT_EQ(block.GetVector("_LightSourceRings"), Vector4(0, 0, 0, 0));
    EXPECT_TRUE(block.HasProperty(engine::Shader::PropertyToID("_LightSourceRings")));
}

TEST_F(LightSourceTest, WithoutASunNothingChanges) {
    LightSource* light = Planet({"Planet", "Atmosphere", "Rings"});
    SceneObject* sun = SceneObject::Create("Sun");
    sun->transform()->SetPosition({1, 2, 3});
    light->Sun = sun;
    Tick();
    light->Sun = nullptr;
    // Moving the sun after clearing the field shows that it is no longer followed: (9, 9, 9) would
    // turn up in the block if it were.
    sun->transform()->SetPosition({9, 9, 9});
    Tick();
    EXPECT_EQ(Property(light, "Planet", "_LightSource"), Vector4(1, 2, 3, 0));

    light->Sun = sun;
    engine::DestroyImmediate(sun);
    Tick();
    EXPECT_EQ(Property(light, "Planet", "_LightSource"), Vector4(1, 2, 3, 0))
        << "a destroyed sun counts as none";
}

TEST_F(LightSourceTest, AModelWithoutSomeOfItsPartsLightsTheOthers) {
    LightSource* light = Planet({"Planet"});
    // Puts Rings one level too deep, as a grandchild of the model.
    SceneObject* deeper = SceneObject::Create("Holder", light->transform());
    SceneObject::Create("Rings", deeper->transform())->AddComponent<engine::MeshRenderer>();
    light->Sun = SceneObject::Create("Sun");
    light->Sun->transform()->SetPosition({0, 0, 4});
    Tick(2);
    EXPECT_EQ(Property(light, "Planet", "_LightSource"), Vector4(0, 0, 4, 0));
    EXPECT_FALSE(light->atmosphereObject);
    EXPECT_FALSE(light->ringsObject) << "only a direct child counts";
    EXPECT_FALSE(light->ringsRenderer);
}

}  // namespace
}  // namespace behaviours_test
