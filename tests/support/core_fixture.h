#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/platform/application.h"
#include "engine/scene/scene_object.h"
#include "game/core/asset_bundle_manager.h"
#include "game/flow/process.h"
#include "support/engine_fixture.h"
#include "support/pack.h"

namespace core_test {

namespace fs = std::filesystem;
using game::AssetBundles::AssetBundleManager;

// The test pack tests/fixtures/core, packed once per test program; its bundle "broken" is
// damaged after packing.
inline const fs::path& PackedFolder() {
    static const fs::path folder = [] {
        const fs::path out =
            fs::temp_directory_path() / ("starsquad-core-pack-" + std::to_string(::getpid()));
        fs::remove_all(out);
        const auto pack = engine::testing::PackAssets(fs::path(STARSQUAD_FIXTURES) / "core", out);
        EXPECT_EQ(pack.exitCode, 0) << pack.errors;
        std::ofstream(out / "AssetBundles/Linux/broken", std::ios::binary | std::ios::trunc)
            << "not a bundle";
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(
                fs::temp_directory_path() / ("starsquad-core-pack-" + std::to_string(::getpid())),
                ignored);
        });
        return out;
    }();
    return folder;
}

// Something to run tasks on.
class TaskHost : public engine::Component {};

// A fresh engine, the game's types, a clean bundle loader pointed at the test pack.
class CoreTest : public engine::testing::EngineTest {
protected:
    CoreTest() {
        game::RegisterTypes(registry);
        engine::Application::SetStreamingAssetsPath(PackedFolder().string());
        host = engine::SceneObject::Create("Host")->AddComponent<TaskHost>();
    }

    // Points the loader at the pack and waits for its manifest.
    void InitializeLoader() {
        AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
        auto operation = AssetBundleManager::Initialize();
        for (int frame = 0; frame < 10 && !operation->IsFinished(); ++frame)
            Tick();
        ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
    }

    // Loads bundles one after another, as the first loading does.
    void LoadBundles(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            engine::TaskHandle task =
                host->StartTask(AssetBundleManager::LoadAssetBundleAsync(name));
            for (int frame = 0; frame < 10 && task.IsRunning(); ++frame)
                Tick();
            ASSERT_FALSE(task.IsRunning()) << name;
        }
    }

    engine::TypeRegistry registry;
    TaskHost* host = nullptr;
};

}  // namespace core_test
