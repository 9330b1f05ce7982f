#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/bundle.h"
#include "engine/assets/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"
#include "game/core/game_types.h"
#include "game/ui/gui_controller.h"
#include "game/ui/language.h"
#include "game/ui/window_loading.h"
#include "game/ui/window_waiting.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// The window layouts of the default asset pack, through the window manager.
class LayoutsTest : public engine::testing::EngineTest {
protected:
    LayoutsTest() {
        engine::RegisterUiTypes(registry);
        RegisterGameTypes(registry);
        Window_Loading::MaxTaskCount = 3;
        Window_Loading::DoneTaskCount = 0;
        CurrentLanguage().Value(Language::English);
        auto request = engine::AssetBundle::Request(std::string(STARSQUAD_PACKED_ASSETS) +
                                                    "/AssetBundles/Linux/gui");
        for (int frame = 0; frame < 10 && !request->isDone(); ++frame)
            Tick();
        bundle = request->assetBundle();
    }
    ~LayoutsTest() override {
        if (bundle) bundle->Unload();
        EndEngine();
        CurrentLanguage().Value(Language::English);
    }

    engine::TypeRegistry registry;
    std::shared_ptr<engine::AssetBundle> bundle;
};

TEST_F(LayoutsTest, EveryLayoutHasACanvasAndTheNamesItsWindowLooksUp) {
    ASSERT_TRUE(bundle) << "the packed bundle \"gui\"";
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
    waiting->messageText = "Waiting";
    gui->OpenWindow(WindowType::Waiting);
    EXPECT_EQ(waiting->GetDepth(), 200);
    EXPECT_EQ(child(waiting, "Text")->GetComponent<engine::Text>()->text, "Waiting.");

    WindowBase* flash = gui->RegistWindow<WindowBase>("Flash", WindowType::Flash, true);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->GetDepth(), 300);

    Window_Loading::DoneTaskCount = 3;
    Tick(2);
    EXPECT_EQ(progress->text, "Wait");
    EXPECT_EQ(slider->value(), 1.0f);

    gui->CloseWindow(WindowType::Loading);
    CurrentLanguage().Value(Language::Deutsch);
    EXPECT_EQ(title->text, "Wird geladen") << "a hidden window follows the language";
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace game
