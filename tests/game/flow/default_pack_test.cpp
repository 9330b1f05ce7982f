/*
 * Reads the packed default assets from disk and fails if a template or scene in them cannot be
 * read. Open loads a bundle file and records its entries; the first test opens the manifest
 * bundle, then every bundle it lists, and only then loads the entries. The second test reads the
 * built-in scenes, which lie in a folder of their own. Both finish by checking the log, since an
 * error there counts as a failure even when the load returned something.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/platform/files.h"
#include "game/flow/process.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Every bundle of the packed default assets open at once, read with every registered type, so
// that a misspelt type, field or reference in a template fails here and not in a battle.
class DefaultPackTest : public engine::testing::EngineTest {
protected:
    // The types must be registered before a bundle is read, as templates name their components by
    // type.
    DefaultPackTest() { RegisterTypes(registry); }
    // Unloads each bundle explicitly, so none stays open into the next test.
    ~DefaultPackTest() override {
        for (const auto& bundle : bundles)
            bundle->Unload();
    }

    static fs::path Folder() { return fs::path(STARSQUAD_PACKED_ASSETS) / "AssetBundles/Linux"; }

    // Opens a bundle file as the loader would, keeping its contents' entry list.
    void Open(const std::string& name) {
        const auto bytes = engine::ReadFileBytes(Folder() / name);
        ASSERT_TRUE(bytes) << bytes.Error();
        auto contents = engine::ReadBundleFile(*bytes);
        ASSERT_TRUE(contents) << name << ": " << contents.Error();
        // The entries are copied out before the contents are moved into the bundle; afterwards the
        // list could no longer be relied on.
        for (const auto& entry : contents->entries)
            entries.push_back({name, entry.kind, entry.name});
        bundles.push_back(engine::AssetBundle::Open(std::move(*contents)));
    }

    void ExpectNoErrors() const {
        for (const auto& line : log.Lines())
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }

    // One asset in one bundle. The bundle is the name passed to Open, and the test finds the open
    // bundle again by comparing it with the bundle's own name.
    struct Entry {
        std::string bundle;
        engine::AssetKind kind;
        std::string name;
    };
    engine::TypeRegistry registry;
    std::vector<std::shared_ptr<engine::AssetBundle>> bundles;
    std::vector<Entry> entries;
};

TEST_F(DefaultPackTest, EveryTemplateAndSceneOfEveryBundleReads) {
    // This bundle holds the manifest that names the others, so it must be opened first and is the
    // front of the list.
    Open("Linux");
    auto manifest = bundles.front()->LoadAsset("AssetBundleManifest", engine::AssetKind::Manifest);
    auto* listed = dynamic_cast<engine::AssetBundleManifest*>(manifest.get());
    // Null both when the manifest is missing and when the asset is of another type.
    ASSERT_TRUE(listed) << "the manifest bundle";
    const std::vector<std::string> names = listed->GetAllAssetBundles();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
        Open(name);
    // Stops here if any bundle failed to open; otherwise references into it would fail one by one
    // and hide the cause.
    ASSERT_FALSE(HasFatalFailure());

    int read = 0;
    for (const Entry& entry : entries) {
        if (entry.kind != engine::AssetKind::Template && entry.kind != engine::AssetKind::Scene)
            continue;
        const auto bundle = std::find_if(bundles.begin(), bundles.end(),
                                         [&](const auto& b) { return b->name() == entry.bundle; });
        ASSERT_NE(bundle, bundles.end()) << entry.bundle;
        // An expectation and not an assertion, so one run reports every asset that fails.
        EXPECT_TRUE((*bundle)->LoadAsset(entry.name, entry.kind))
            << entry.bundle << ":" << entry.name << " (see the log)";
        ++read;
    }
    // Without a lower bound the test would pass on a pack that holds next to nothing.
    EXPECT_GT(read, 20) << "the pack holds the windows, units, squads, effects and scenes";
    ExpectNoErrors();
}

TEST_F(DefaultPackTest, EveryBuiltInSceneReads) {
    const fs::path builtin = fs::path(STARSQUAD_PACKED_ASSETS) / "Builtin";
    int read = 0;
    for (const auto& item : fs::directory_iterator(builtin)) {
        const std::string file = item.path().filename().string();
        const std::string suffix = ".scene.json";
        if (!file.ends_with(suffix)) continue;
        // The loader takes the name without the suffix: FirstScene.scene.json has 21 characters,
        // and less the suffix's 11 that leaves FirstScene.
        const std::string name = file.substr(0, file.size() - suffix.size());
        EXPECT_TRUE(engine::LoadBuiltinScene(name)) << name << " (see the log)";
        ++read;
    }
    // An empty folder would otherwise pass, as the loop would check nothing.
    EXPECT_GT(read, 0);
    ExpectNoErrors();
}

}  // namespace
}  // namespace game
