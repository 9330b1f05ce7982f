/*
 * Loads the real "gui" bundle and builds the loading, waiting and flash windows from its layouts,
 * to check that each has a canvas and that the nodes looked up by name exist with the expected
 * controls. The fixture registers the component types and fixes the number of loading tasks, and
 * LoadGui must succeed before a window is registered. The windows are opened in turn, so their
 * depths of 100, 200 and 300 also show that each layout brought its canvas.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/language.h"
#include "game/flow/process.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_loading.h"
#include "game/ui/window_waiting.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// Adds nothing of its own: a task needs a component to run on.
class TaskHost : public engine::Component {};

// The window layouts of the default asset pack, through the bundle loader and the manager.
class LayoutsTest : public engine::testing::EngineTest {
protected:
    LayoutsTest() {
        RegisterTypes(registry);
        Window_Loading::MaxTaskCount = 3;
    }
    // Ends the engine while the registry still exists, because members are destroyed only after
    // this body has run.
    ~LayoutsTest() override { EndEngine(); }

    // Loads the bundle "gui" as the first loading does; whether it loaded.
    bool LoadGui() {
        using AssetBundles::AssetBundleManager;
        AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
        auto manifest = AssetBundleManager::Initialize();
        // The frame limit turns a load that never finishes into a failed check instead of an
        // endless loop.
        for (int frame = 0; frame < 10 && !manifest->IsFinished(); ++frame)
            Tick();
        auto* host = engine::SceneObject::Create("Host")->AddComponent<TaskHost>();
        engine::TaskHandle task = host->StartTask(AssetBundleManager::LoadAssetBundleAsync("gui"));
        for (int frame = 0; frame < 20 && task.IsRunning(); ++frame)
            Tick();
        // Asks for the bundle itself, so a task that ended without loading it counts as a failure.
        return AssetBundleManager::GetLoadedAssetBundle("gui", nullptr) != nullptr;
    }

    engine::TypeRegistry registry;
};

TEST_F(LayoutsTest, EveryLayoutHasACanvasAndTheNamesItsWindowLooksUp) {
    ASSERT_TRUE(LoadGui());
    GUIController* gui = GUIController::Instance();

    auto child = [](WindowBase* window, const std::string& name) {
        engine::Transform* node = WindowBase::FindChildByTreePath(window->transform(), {name});
        return node ? node->gameObject() : nullptr;
    };

    auto* loading = gui->RegistWindow<Window_Loading>("Loading", WindowType::Loading, true);
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->GetDepth(), 100);
    auto* progress = child(loading, "ProgressValue")->GetComponent<engine::Text>();
    auto* slider = child(loading, "Slider")->GetComponent<engine::Slider>();
    auto* title = child(loading, "Title")->GetComponent<engine::Text>();
    EXPECT_EQ(progress->text, "0%");
    EXPECT_EQ(title->text, "Loading");

    auto* waiting = gui->RegistWindow<Window_Waiting>("Waiting", WindowType::Waiting, false);
    ASSERT_TRUE(waiting);
    // Registered closed so that the message can be set before the window opens. Opening then shows
    // it with the first dot added.
    waiting->messageText = "Waiting";
    gui->OpenWindow(WindowType::Waiting);
    EXPECT_EQ(waiting->GetDepth(), 200);
    EXPECT_EQ(child(waiting, "Text")->GetComponent<engine::Text>()->text, "Waiting.");

    WindowBase* flash = gui->RegistWindow<WindowBase>("Flash", WindowType::Flash, true);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->GetDepth(), 300);

    // Equals the maximum of 3 set by the fixture, so the slider reaches 1 and the text changes
    // from a percentage to "Wait".
    Window_Loading::DoneTaskCount = 3;
    Tick(2);
    EXPECT_EQ(progress->text, "Wait");
    EXPECT_EQ(slider->value(), 1.0f);

    gui->CloseWindow(WindowType::Loading);
    CurrentLanguage().Value(Language::Deutsch);
    EXPECT_EQ(title->text, "Wird geladen") << "a hidden window follows the language";
    // Goes over the whole log, so an error from the bundle loading fails the test as well.
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace game
