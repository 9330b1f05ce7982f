/*
 * Checks the asset bundle loader, from picking the base location to reference counts,
 * dependencies, variants and failures. The loader is used through static members, so counts,
 * errors and the manifest are shared by all requests within a test. A test starts a task or an
 * operation, steps frames with Tick until it ends, and then reads the outcome from the callback,
 * GetLoadedAssetBundle or the captured log. Most tests call InitializeLoader first, because a
 * request made without a manifest ends with an error.
 */
#include "game/core/asset_bundle_manager.h"

#include "engine/scene/scene.h"
#include "support/core_fixture.h"

namespace core_test {
namespace {

using engine::LogLevel;
using engine::RuntimePlatform;
using game::AssetBundles::BundlePlatform;
using game::AssetBundles::LoadedBundle;

class AssetBundleManagerTest : public CoreTest {
protected:
    // Starting the task runs it up to its first wait, so a request that needs no waiting is over
    // when this returns. The handle tells whether it is still waiting.
    engine::TaskHandle Load(const std::string& name,
                            AssetBundleManager::LoadedCallback onLoaded = {}) {
        return host->StartTask(AssetBundleManager::LoadAssetBundleAsync(name, std::move(onLoaded)));
    }
    // Zero has two meanings: the bundle is not open, or it is open but a recorded dependency is
    // not, since GetLoadedAssetBundle returns null for both.
    static int CountOf(const std::string& name) {
        LoadedBundle* bundle = AssetBundleManager::GetLoadedAssetBundle(name, nullptr);
        return bundle ? bundle->referencedCount : 0;
    }
    // Gives the full location that download errors quote. The Linux folder matches the platform
    // name checked below.
    std::string PackLocation(const std::string& name) {
        return "file://" + PackedFolder().string() + "/AssetBundles/Linux/" + name;
    }
};

TEST(BundlePlatformTest, EveryPlatformHasItsFolder) {
    const std::pair<RuntimePlatform, const char*> cases[] = {
        {RuntimePlatform::OSXPlayer, "OSX"},     {RuntimePlatform::WindowsPlayer, "Windows"},
        {RuntimePlatform::IPhonePlayer, "iOS"},  {RuntimePlatform::Android, "Android"},
        {RuntimePlatform::WebGLPlayer, "WebGL"}, {RuntimePlatform::LinuxPlayer, "Linux"},
    };
    for (auto [platform, folder] : cases) {
        EXPECT_EQ(BundlePlatform::PlatformFolder(platform), folder);
    }
    // A value outside the enumeration yields an empty folder name instead of failing.
    EXPECT_EQ(BundlePlatform::PlatformFolder(static_cast<RuntimePlatform>(99)), "");
    EXPECT_EQ(BundlePlatform::GetPlatformName(), "Linux");
    EXPECT_EQ(BundlePlatform::OutputFolder, "AssetBundles");
}

TEST_F(AssetBundleManagerTest, TheBaseLocationHasTheFilePrefixExceptOnAndroid) {
    const std::string path = engine::Application::streamingAssetsPath();
    const std::pair<RuntimePlatform, std::string> cases[] = {
        {RuntimePlatform::LinuxPlayer, "file://" + path + "/AssetBundles/"},
        {RuntimePlatform::IPhonePlayer, "file://" + path + "/AssetBundles/"},
        {RuntimePlatform::Android, path + "/AssetBundles/"},
    };
    for (const auto& [platform, expected] : cases) {
        // The platform is set before the directory because the base location is worked out in
        // SetSourceAssetBundleDirectory.
        engine::Application::SetPlatform(platform);
        AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/");
        EXPECT_EQ(AssetBundleManager::BaseDownloadingURL, expected);
    }
    // Both mobile platforms log this line, hence two, although only Android goes without the
    // prefix. The standalone line comes from the Linux case alone.
    EXPECT_EQ(log.Count(LogLevel::Info, "GetStreamingAssetsPath  isMobilePlatformr : " + path), 2u);
    EXPECT_EQ(
        log.Count(LogLevel::Info, "GetStreamingAssetsPath  For standalone player :file://" + path),
        1u);
}

TEST_F(AssetBundleManagerTest, ALoadedBundleCompletesAtOnceAndRaisesItsCount) {
    InitializeLoader();
    LoadBundles({"base"});
    EXPECT_EQ(CountOf("base"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading base bundle succeed!"), 1u);

    // The bundle is already open, so the task ends inside the call. The count still goes from 1 to
    // 2, and both log lines are written again for this request.
    engine::TaskHandle again = Load("base");
    EXPECT_FALSE(again.IsRunning());  // no frame's wait
    EXPECT_EQ(CountOf("base"), 2);
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading base bundle succeed!"), 2u);
    EXPECT_EQ(log.Count(LogLevel::Info, "[AssetBundleManager] Loading Asset Bundle : base"), 2u);
}

// Two requests made while the bundle is on its way share one download. Each gets its own callback,
// yet the count ends at 1, unlike a repeated request for an open bundle, which adds one.
TEST_F(AssetBundleManagerTest, ARequestInFlightIsNotRequestedTwice) {
    InitializeLoader();
    int reports = 0;
    auto count = [&](LoadedBundle* bundle, const std::string& error) {
        EXPECT_TRUE(bundle);
        EXPECT_EQ(error, "");
        ++reports;
    };
    engine::TaskHandle first = Load("base", count);
    engine::TaskHandle second = Load("base", count);
    EXPECT_TRUE(first.IsRunning());
    EXPECT_TRUE(second.IsRunning());
    Tick(2);
    EXPECT_FALSE(first.IsRunning());
    EXPECT_FALSE(second.IsRunning());
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(CountOf("base"), 1);
}

TEST_F(AssetBundleManagerTest, APendingDependencyReadsAsNotLoadedWithoutError) {
    InitializeLoader();
    LoadBundles({"uses-base"});
    EXPECT_EQ(CountOf("uses-base"), 1);
    EXPECT_EQ(CountOf("base"), 1);

    // Closing the dependency and asking for it again leaves it in flight for a frame.
    AssetBundleManager::UnloadAssetBundle("base");
    engine::TaskHandle reopen = Load("base");
    // The odd starting text proves that the call clears the error itself. A null bundle with an
    // empty error means still pending, while a null bundle with a text means failed.
    std::string error = "untouched";
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("uses-base", &error), nullptr);
    EXPECT_EQ(error, "");
    Tick(2);
    EXPECT_FALSE(reopen.IsRunning());
    // The dependent bundle was never closed, so it can be handed out again as soon as its
    // dependency is back.
    EXPECT_NE(AssetBundleManager::GetLoadedAssetBundle("uses-base", &error), nullptr);
    EXPECT_EQ(error, "");
}

TEST_F(AssetBundleManagerTest, ABundleWhoseDependencyWasUnloadedOpensItAgainWhenAskedFor) {
    InitializeLoader();
    LoadBundles({"uses-base"});
    AssetBundleManager::UnloadAssetBundle("base");
    // Only the dependency was closed. The dependent bundle still has its record of needing it, and
    // therefore reads as not loaded.
    ASSERT_EQ(CountOf("base"), 0);
    ASSERT_EQ(AssetBundleManager::GetLoadedAssetBundle("uses-base", nullptr), nullptr);

    int reports = 0;
    std::string reportedError = "untouched";
    engine::TaskHandle again = Load("uses-base", [&](LoadedBundle* bundle, const std::string& e) {
        EXPECT_TRUE(bundle);
        reportedError = e;
        ++reports;
    });
    // The frame limit turns a load that never ends into a failed check instead of a test that
    // hangs.
    for (int frame = 0; frame < 10 && again.IsRunning(); ++frame)
        Tick();
    EXPECT_FALSE(again.IsRunning());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reportedError, "");
    EXPECT_EQ(CountOf("base"), 1);
    // The first request's count survived the loss of the dependency, so this request makes it 2,
    // while the reopened dependency starts afresh at 1.
    EXPECT_EQ(CountOf("uses-base"), 2);
    // An operation asked for in the same state finishes too.
    AssetBundleManager::UnloadAssetBundle("base");
    // An operation takes another way to the bundle than a task does, so it must reopen the
    // dependency by itself as well.
    auto operation =
        AssetBundleManager::LoadAssetAsync("uses-base", "Thing", engine::AssetKind::Text);
    for (int frame = 0; frame < 10 && !operation->IsFinished(); ++frame)
        Tick();
    EXPECT_TRUE(operation->IsFinished());
    EXPECT_NE(operation->GetResult<engine::TextAsset>(), nullptr);
    EXPECT_EQ(CountOf("base"), 1);
}

TEST_F(AssetBundleManagerTest, ABundleWhoseUnloadedDependencyFailsToOpenEndsWithTheError) {
    InitializeLoader();
    LoadBundles({"uses-base"});
    AssetBundleManager::UnloadAssetBundle("base");
    // The pack is gone from where it was.
    AssetBundleManager::BaseDownloadingURL = "file:///no/such/pack/";

    LoadedBundle* reported = nullptr;
    std::string reportedError;
    engine::TaskHandle again = Load("uses-base", [&](LoadedBundle* bundle, const std::string& e) {
        reported = bundle;
        reportedError = e;
    });
    for (int frame = 0; frame < 10 && again.IsRunning(); ++frame)
        Tick();
    EXPECT_FALSE(again.IsRunning());
    // The bundle itself is still open, so the callback receives it together with the error. A
    // caller must look at the error too, as a bundle alone does not mean success.
    EXPECT_NE(reported, nullptr);
    EXPECT_TRUE(
        reportedError.starts_with("Failed downloading bundle base from file:///no/such/pack/base"))
        << reportedError;
    EXPECT_EQ(log.Count(LogLevel::Error, reportedError), 1u);
}

TEST_F(AssetBundleManagerTest, AFailedDependencyHandsTheBundleOutWithItsError) {
    InitializeLoader();
    LoadedBundle* reported = nullptr;
    std::string reportedError;
    engine::TaskHandle task = Load("uses-broken", [&](LoadedBundle* bundle, const std::string& e) {
        reported = bundle;
        reportedError = e;
    });
    Tick(3);
    EXPECT_FALSE(task.IsRunning());
    // This must stop the test on null, as the next line dereferences the pointer.
    ASSERT_NE(reported, nullptr);
    EXPECT_EQ(reported->assetBundle->name(), "uses-broken");
    // Only the start of the message is fixed here. The reason that follows the colon is left open.
    EXPECT_TRUE(reportedError.starts_with("Failed downloading bundle broken from " +
                                          PackLocation("broken") + ": "))
        << reportedError;
    // Not reported as a success: the dependency's error is logged instead.
    EXPECT_EQ(log.Count("Loading uses-broken bundle succeed!"), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error, reportedError), 1u);
}

TEST_F(AssetBundleManagerTest, AnOperationOnABundleWithAFailedDependencyLogsTheFailure) {
    InitializeLoader();
    auto operation =
        AssetBundleManager::LoadAssetAsync("uses-broken", "Part", engine::AssetKind::Text);
    Tick(4);
    // The operation finishes although the dependency failed, so waiting on it cannot last forever.
    EXPECT_TRUE(operation->IsFinished());
    std::string error;
    ASSERT_NE(AssetBundleManager::GetLoadedAssetBundle("uses-broken", &error), nullptr);
    // The text is used as the search key for the log below, so an empty one would make that check
    // meaningless.
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(log.Count(LogLevel::Error, error), 1u) << "the dependency's failure is logged";
}

TEST_F(AssetBundleManagerTest, AFailingBundleEndsItsWaitersWithTheErrorLogged) {
    InitializeLoader();
    engine::TaskHandle task = Load("broken");
    // The operation joins the request that the task has just started, so a single failure has to
    // end both.
    auto operation = AssetBundleManager::LoadAssetAsync("broken", "Part", engine::AssetKind::Text);
    EXPECT_FALSE(operation->IsFinished());
    Tick(2);
    EXPECT_FALSE(task.IsRunning());
    std::string error;
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("broken", &error), nullptr);
    ASSERT_TRUE(
        error.starts_with("Failed downloading bundle broken from " + PackLocation("broken") + ": "))
        << error;
    // The task reports the failure as information and the operation reports it as an error.
    // Counting by level keeps the two apart although they carry the same text.
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading broken bundle failed! | " + error), 1u);
    EXPECT_TRUE(operation->IsFinished());
    EXPECT_EQ(log.Count(LogLevel::Error, error), 1u);
    // A finished operation may have no result, so callers need to test for null.
    EXPECT_EQ(operation->GetResult<engine::TextAsset>(), nullptr);

    // A retry waits for its own request instead of ending at once with the old error, and
    // reports its own failure.
    engine::TaskHandle retry = Load("broken");
    EXPECT_TRUE(retry.IsRunning()) << "the earlier failure was forgotten";
    // Asking again has cleared the stored error, so the name reads as pending, just like a first
    // request.
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("broken", &error), nullptr);
    EXPECT_EQ(error, "") << "in flight again";
    Tick(2);
    EXPECT_FALSE(retry.IsRunning());
    EXPECT_EQ(AssetBundleManager::GetLoadedAssetBundle("broken", &error), nullptr);
    EXPECT_TRUE(error.starts_with("Failed downloading bundle broken")) << error;
    // The log was not cleared, so this total includes the first failure. It reaches 2 only because
    // both failures produce the same text.
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading broken bundle failed! | " + error), 2u);
}

TEST_F(AssetBundleManagerTest, WithoutAManifestRequestsEndWithAnErrorAndNothingHangs) {
    const std::string noManifest =
        "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";
    // Never initialised.
    engine::TaskHandle early = Load("base");
    // Without a manifest the request is turned down at once, with no frame's wait, and the reason
    // goes to the log twice: as an error and inside the task's own line.
    EXPECT_FALSE(early.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error, noManifest), 1u);
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading base bundle failed! | " + noManifest), 1u);

    // A manifest that cannot be read finishes its operation with the error.
    AssetBundleManager::SetSourceAssetBundleDirectory("/NoSuchFolder/");
    auto manifest = AssetBundleManager::Initialize();
    Tick(2);
    EXPECT_TRUE(manifest->IsFinished());
    // A finished initialisation does not prove that a manifest exists, so the object has to be
    // checked separately.
    EXPECT_EQ(AssetBundleManager::AssetBundleManifestObject(), nullptr);
    auto level = AssetBundleManager::LoadLevelAsync("scenes", "Arena", false);
    engine::TaskHandle late = Load("sounds");
    EXPECT_FALSE(late.IsRunning());
    // The task above ended at once, but the operation gets one frame in which to notice the
    // refusal.
    Tick();
    EXPECT_TRUE(level->IsFinished());
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading sounds bundle failed! | " + noManifest), 1u);

    // Once a manifest is there, the names refused before load normally.
    AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
    InitializeLoader();
    // An earlier refusal is not held against a name: this bundle was turned down at the top of the
    // test and now opens.
    LoadBundles({"base"});
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading base bundle succeed!"), 1u);
}

TEST_F(AssetBundleManagerTest, OperationsAskedForBeforeTheManifestFinishAndStayFinished) {
    AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
    auto manifest = AssetBundleManager::Initialize();
    Tick();  // the manifest is stored in the next frame's step, before these first tick
    // Both requests are made while the manifest is still missing, so they are refused. The
    // manifest arrives during the following Tick, but that does not revive them.
    auto level = AssetBundleManager::LoadLevelAsync("scenes", "Arena", false);
    auto asset = AssetBundleManager::LoadAssetAsync("base", "Note", engine::AssetKind::Text);
    Tick();
    // Proves that the manifest came in the same frame, so the operations finished because of the
    // earlier refusal and not because it was still missing.
    ASSERT_TRUE(AssetBundleManager::AssetBundleManifestObject());
    EXPECT_TRUE(level->IsFinished());
    EXPECT_TRUE(asset->IsFinished());

    // Asked for again, the names load; the early operations do not come back to life.
    LoadBundles({"scenes", "base"});
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading scenes bundle succeed!"), 1u);
    Tick(2);
    EXPECT_TRUE(level->IsFinished());
    EXPECT_TRUE(asset->IsFinished());
    // The bundle is open by now, yet the early operation keeps its empty result. A caller has to
    // start a new one.
    EXPECT_EQ(asset->GetResult<engine::TextAsset>(), nullptr);
    // This object comes with the scene, so its absence shows that the refused level operation did
    // not open the scene later.
    EXPECT_EQ(engine::SceneObject::Find("Marker"), nullptr);
}

TEST_F(AssetBundleManagerTest, APlatformWithoutAFolderFinishesInitialisingWithAnError) {
    auto operation = AssetBundleManager::Initialize("");
    Tick();
    // An operation that finishes without a manifest lets a waiting caller go on and see the
    // failure.
    EXPECT_TRUE(operation->IsFinished());
    EXPECT_EQ(AssetBundleManager::AssetBundleManifestObject(), nullptr);
}

TEST_F(AssetBundleManagerTest, VariantsResolveByTheirRankAmongTheActiveOnes) {
    const std::string warning =
        "Ambigious asset bundle variant chosen because there was no matching active variant: ";
    // One round: the active variants in order of preference, the bundle name they should lead to,
    // and whether the choice is a fallback that draws a warning.
    struct Case {
        std::vector<std::string> active;
        std::string chosen;
        bool warns;
    };
    // The skin bundle comes as a and b. With b before a active, b wins by its place in the list.
    // With none active, or only the unknown c, the choice falls back to a with a warning. With a
    // active, the same bundle is chosen without one.
    const Case cases[] = {
        {{}, "skin.a", true},
        {{"b", "a"}, "skin.b", false},
        {{"c"}, "skin.a", true},
        {{"a"}, "skin.a", false},
    };
    InitializeLoader();
    for (const Case& c : cases) {
        // Bundles stay open between rounds and skin.a is chosen three times. Since each request
        // logs a success, the log must be emptied for the count of one to hold.
        log.Clear();
        AssetBundleManager::ActiveVariants = c.active;
        LoadBundles({"skin"});
        EXPECT_EQ(log.Count(LogLevel::Info, "Loading " + c.chosen + " bundle succeed!"), 1u)
            << c.chosen;
        EXPECT_EQ(log.Count(LogLevel::Warning, warning + c.chosen), c.warns ? 1u : 0u);
    }
    // A name without variants is left alone.
    log.Clear();
    LoadBundles({"base"});
    EXPECT_EQ(log.Count(LogLevel::Info, "Loading base bundle succeed!"), 1u);
    EXPECT_FALSE(log.Contains("Ambigious"));
}

TEST_F(AssetBundleManagerTest, UnloadingCountsDownAndReleasesDependenciesOnce) {
    InitializeLoader();
    LoadBundles({"uses-base", "uses-base"});
    EXPECT_EQ(CountOf("uses-base"), 2);
    // The dependency is counted once, when the dependent bundle is first opened, and not for each
    // request.
    EXPECT_EQ(CountOf("base"), 1);

    // The first unload takes the dependent bundle from 2 to 1 and also releases its dependency,
    // which goes from 1 to 0 and closes.
    AssetBundleManager::UnloadAssetBundle("uses-base");
    EXPECT_EQ(CountOf("uses-base"), 1);
    EXPECT_EQ(CountOf("base"), 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "[AssetBundleManager] base has been unloaded successfully"),
              1u);
    // The dependency record is gone, so the bundle stands on its own now.
    EXPECT_NE(AssetBundleManager::GetLoadedAssetBundle("uses-base", nullptr), nullptr);

    // The dependency record is already used up, so this unload closes the bundle alone and the
    // dependency's message stays at one.
    AssetBundleManager::UnloadAssetBundle("uses-base");
    EXPECT_EQ(CountOf("uses-base"), 0);
    EXPECT_EQ(log.Count("[AssetBundleManager] uses-base has been unloaded successfully"), 1u);
    EXPECT_EQ(log.Count("[AssetBundleManager] base has been unloaded successfully"), 1u);

    // Opened anew later.
    LoadBundles({"uses-base"});
    EXPECT_EQ(CountOf("uses-base"), 1);
    // Opening the bundle again brings back its dependency as well, with a new count of 1.
    EXPECT_EQ(CountOf("base"), 1);
}

TEST_F(AssetBundleManagerTest, SynchronousLoadsNeedALoadedBundle) {
    InitializeLoader();
    // A synchronous load does not open a bundle by itself. It returns null with a warning, and the
    // count below stays at zero.
    EXPECT_EQ(AssetBundleManager::LoadAsset<engine::TextAsset>("gui", "Loading"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "There is no loaded assetBundle with name \"gui\""), 1u);
    EXPECT_EQ(CountOf("gui"), 0);

    LoadBundles({"base"});
    auto note = AssetBundleManager::LoadAsset<engine::TextAsset>("base", "Note");
    ASSERT_TRUE(note);
    EXPECT_EQ(note->text(), "base note\n");
    EXPECT_EQ(AssetBundleManager::LoadAsset<engine::TextAsset>("base", "Missing"), nullptr);
    // The asset exists but is a text, so asking for its sprites gives an empty list.
    EXPECT_TRUE(AssetBundleManager::LoadAtlas<engine::Sprite>("base", "Note").empty());

    const auto sprites = AssetBundleManager::LoadAtlas<engine::Sprite>("base", "Arrows");
    // Guards the indexing below. The sprites keep the order of the atlas, with Up first and Down
    // second.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[1]->name(), "Down");
    EXPECT_EQ(AssetBundleManager::LoadAtlasAsset<engine::Sprite>("base", "Arrows", "Up"),
              sprites[0]);
    // Sprite names are matched with regard to case, so "down" does not find "Down".
    EXPECT_EQ(AssetBundleManager::LoadAtlasAsset<engine::Sprite>("base", "Arrows", "down"),
              nullptr);
    EXPECT_TRUE(AssetBundleManager::LoadAtlas<engine::Sprite>("gui", "Arrows").empty());
    // The count covers the whole test: one warning from LoadAsset at the start and one from
    // LoadAtlas just above.
    EXPECT_EQ(log.Count(LogLevel::Warning, "There is no loaded assetBundle with name \"gui\""), 2u);
}

TEST_F(AssetBundleManagerTest, TheDevelopmentServerComesFromABuiltInText) {
    AssetBundleManager::SetDevelopmentAssetBundleServer();
    // The address read from the text is completed with the platform's folder.
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL, "http://localhost:7888/Linux/");

    engine::Application::SetStreamingAssetsPath(STARSQUAD_PACKED_ASSETS);
    AssetBundleManager::SetDevelopmentAssetBundleServer();
    EXPECT_EQ(log.Count(LogLevel::Error, "Development Server URL could not be found."), 1u);
    // When the text cannot be found, an error is logged and the previous location stays in force.
    EXPECT_EQ(AssetBundleManager::BaseDownloadingURL, "http://localhost:7888/Linux/");
}

TEST_F(AssetBundleManagerTest, AssetAndSceneOperationsFinishOnceTheirBundleIsOpen) {
    InitializeLoader();
    auto asset = AssetBundleManager::LoadAssetAsync("base", "Note", engine::AssetKind::Text);
    auto level = AssetBundleManager::LoadLevelAsync("scenes", "Arena", false);
    // These lines are written when the operation is asked for, before any frame has run.
    EXPECT_EQ(log.Count("[AssetBundleManager] Loading Note from base bundle"), 1u);
    EXPECT_EQ(log.Count("[AssetBundleManager] Loading Arena from scenes bundle"), 1u);
    for (int frame = 0; frame < 5 && !(asset->IsFinished() && level->IsFinished()); ++frame)
        Tick();
    ASSERT_TRUE(asset->IsFinished());
    ASSERT_TRUE(level->IsFinished());
    ASSERT_TRUE(asset->GetResult<engine::TextAsset>());
    EXPECT_EQ(asset->GetResult<engine::TextAsset>()->text(), "base note\n");
    // Asking for the result as another type gives null instead of a wrongly cast pointer.
    EXPECT_EQ(asset->GetResult<engine::Template>(), nullptr);
    EXPECT_NE(engine::SceneObject::Find("Marker"), nullptr);
}

TEST_F(AssetBundleManagerTest, JustErrorsSilencesTheLoaderOwnInformation) {
    // Set before initialising, so that the messages of the initialisation are held back as well.
    AssetBundleManager::logMode = game::AssetBundles::LogMode::JustErrors;
    InitializeLoader();
    LoadBundles({"base"});
    EXPECT_FALSE(log.Contains("[AssetBundleManager]"));
    // The success line does not carry the loader's prefix and is not governed by its log mode.
    EXPECT_EQ(log.Count("Loading base bundle succeed!"), 1u);
}

}  // namespace
}  // namespace core_test
