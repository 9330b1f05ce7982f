/*
 * Loads the asset bundles and the click sound before a test body runs, then offers lookups into a
 * window's object tree. The lookups go through Child, which gives null for a missing path; TextAt
 * and Press turn that into null or false. Loading is driven by ticking frames by hand, with a
 * limit on their number so that a stuck load fails the test instead of looping forever.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/core/asset_bundle_manager.h"
#include "game/core/language.h"
#include "game/core/sound_manager.h"
#include "game/flow/process.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_base.h"
#include "support/engine_fixture.h"

namespace game::testing {

// The packed default assets with the bundles "gui" and "sounds" loaded and "Click1" ready, for
// tests of windows made from their real layouts.
class GuiTest : public engine::testing::EngineTest {
protected:
    GuiTest() {
        RegisterTypes(registry);
        LoadBundles({"gui", "sounds"});
        SoundManager::Instance()->LoadSound({"Click1"});
        // Lines logged during the setup are dropped, so ExpectNoErrors judges only what comes
        // later.
        log.Clear();
    }
    // The engine is ended here while `registry` still exists: members are destroyed after this
    // body and before the base destructors run.
    ~GuiTest() override { EndEngine(); }

    static GUIController* Gui() { return GUIController::Instance(); }

    // The object at `path` under the window, or none.
    static engine::SceneObject* Child(WindowBase* window, const std::vector<std::string>& path) {
        engine::Transform* node = WindowBase::FindChildByTreePath(window->transform(), path);
        return node ? node->gameObject() : nullptr;
    }
    static engine::Text* TextAt(WindowBase* window, const std::vector<std::string>& path) {
        engine::SceneObject* node = Child(window, path);
        return node ? node->GetComponent<engine::Text>() : nullptr;
    }
    // Presses the button at `path`; false when there is none or it ignored the press.
    static bool Press(WindowBase* window, const std::vector<std::string>& path) {
        engine::SceneObject* node = Child(window, path);
        engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        return button && button->Click();
    }
    // How often "Click1" (or another clip) has been started.
    static std::size_t Plays(const std::string& clip = "Click1") {
        const auto& sources = SoundManager::Instance()->playingSources;
        auto found = sources.find(clip);
        return found == sources.end() ? 0 : found->second.size();
    }
    void ExpectNoErrors() const {
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }

    engine::TypeRegistry registry;

protected:
    void LoadBundles(const std::vector<std::string>& names) {
        using AssetBundles::AssetBundleManager;
        AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
        auto manifest = AssetBundleManager::Initialize();
        for (int frame = 0; frame < 10 && !manifest->IsFinished(); ++frame)
            Tick();
        // A task is started on a component, so an empty one on an object of its own serves as the
        // starter.
        auto* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
        for (const std::string& name : names) {
            engine::TaskHandle task =
                host->StartTask(AssetBundleManager::LoadAssetBundleAsync(name));
            for (int frame = 0; frame < 20 && task.IsRunning(); ++frame)
                Tick();
            // A fatal failure returns from this function only: the rest of the constructor still
            // runs, and GoogleTest then skips the test body.
            ASSERT_TRUE(AssetBundleManager::GetLoadedAssetBundle(name, nullptr)) << name;
        }
    }

private:
    class Host : public engine::Component {};
};

}  // namespace game::testing
