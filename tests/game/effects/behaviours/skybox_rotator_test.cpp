/*
 * Drives a skybox viewer by simulated mouse clicks and compares the render settings' sky with the
 * text label. Viewer builds the component with a given number of named materials, Click queues a
 * press and a release, and Tick lets the engine consume them. Viewer must come first in a test,
 * because it also sets the label that the checks read.
 */
#include "game/effects/behaviours/skybox_rotator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "support/engine_fixture.h"

namespace behaviours_test {
namespace {

using engine::SceneObject;
using game::Skybox_rotator;

class SkyboxRotatorTest : public engine::testing::EngineTest {
protected:
    // The object stays inactive until the list and the label are filled in, so the component's
    // enabling already sees them.
    Skybox_rotator* Viewer(int count) {
        SceneObject* o = SceneObject::CreateInactive("Viewer");
        auto* viewer = o->AddComponent<Skybox_rotator>();
        for (int i = 0; i < count; ++i)
            viewer->skyboxes.push_back(
                std::make_shared<engine::Material>("Sky" + std::to_string(i)));
        label = SceneObject::Create("Name")->AddComponent<engine::Text>();
        viewer->skyboxNameText = label;
        o->SetActive(true);
        return viewer;
    }
    static void Click() {
        engine::InputDevice::MouseDown(0);
        engine::InputDevice::MouseUp(0);
    }
    static std::string Shown() {
        const auto sky = engine::RenderSettings::skybox();
        return sky ? sky->name() : "none";
    }

    engine::Text* label = nullptr;
};

TEST_F(SkyboxRotatorTest, EachClickShowsTheNextSkyAndWrapsAround) {
    Viewer(3);
    Tick();
    EXPECT_EQ(Shown(), "Sky0");
    EXPECT_EQ(label->text, "Sky0");
    std::vector<std::string> seen;
    // Four clicks over three skies go one past the wrap: 0 to 1, 2, 0 and 1.
    for (int i = 0; i < 4; ++i) {
        Click();
        Tick(2);  // down in the first frame, up in the second
        seen.push_back(Shown());
        EXPECT_EQ(label->text, seen.back());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Sky1", "Sky2", "Sky0", "Sky1"}));
    Tick(3);
    EXPECT_EQ(Shown(), "Sky1") << "no click, no change";
}

TEST_F(SkyboxRotatorTest, OneSkyIsShownAgainOnEveryClick) {
    Skybox_rotator* viewer = Viewer(1);
    Tick();
    Click();
    Tick(2);
    EXPECT_EQ(Shown(), "Sky0");
    EXPECT_EQ(viewer->skyboxIndex, 0);
}

TEST_F(SkyboxRotatorTest, AnEmptyListShowsNothing) {
    Skybox_rotator* viewer = Viewer(0);
    // A marker text, so that a write to the label would show even if it wrote an empty name.
    label->text = "before";
    Tick();
    Click();
    Tick(2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_EQ(label->text, "before");
    EXPECT_EQ(viewer->skyboxIndex, 0);
}

}  // namespace
}  // namespace behaviours_test
