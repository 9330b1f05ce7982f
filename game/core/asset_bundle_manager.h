#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/platform/application.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace game::AssetBundles {

// The folder of each platform under AssetBundles/, also the name of its manifest bundle.
class BundlePlatform {
public:
    static inline const std::string OutputFolder = "AssetBundles";
    // Empty for a platform without a folder.
    static std::string PlatformFolder(engine::RuntimePlatform platform);
    static std::string GetPlatformName();
};

// An opened bundle and how many loads hold it.
class LoadedBundle {
public:
    explicit LoadedBundle(std::shared_ptr<engine::AssetBundle> bundle)
        : assetBundle(std::move(bundle)) {}
    std::shared_ptr<engine::AssetBundle> assetBundle;
    std::int32_t referencedCount = 1;
};

enum class LogMode { All = 0, JustErrors = 1 };
enum class BundleLogLevel { Info = 0, Warning = 1, Error = 2 };

// A pending load that a task can wait on with engine::WaitFor. It finishes after success and
// after a logged error alike.
class BundleOperation {
public:
    virtual ~BundleOperation() = default;
    // One frame step; true while more steps are needed.
    virtual bool Tick() = 0;
    virtual bool IsFinished() = 0;
};

class AssetOperation : public BundleOperation {
public:
    virtual std::shared_ptr<engine::Asset> GetAsset() const = 0;
    template <class T>
    std::shared_ptr<T> GetResult() const {
        return std::dynamic_pointer_cast<T>(GetAsset());
    }
};

class AssetRequestOperation : public AssetOperation {
public:
    AssetRequestOperation(std::string bundleName, std::string assetName, engine::AssetKind type)
        : bundleName_(std::move(bundleName)), assetName_(std::move(assetName)), type_(type) {}
    bool Tick() override;
    bool IsFinished() override;
    std::shared_ptr<engine::Asset> GetAsset() const override;

protected:
    std::string bundleName_;
    std::string assetName_;
    std::string downloadingError_;
    engine::AssetKind type_;
    std::shared_ptr<engine::AssetLoadRequest> request_;
};

class ManifestOperation final : public AssetRequestOperation {
public:
    using AssetRequestOperation::AssetRequestOperation;
    bool Tick() override;
};

class LevelOperation final : public BundleOperation {
public:
    LevelOperation(std::string assetbundleName, std::string levelName, bool isAdditive)
        : bundleName_(std::move(assetbundleName)),
          levelName_(std::move(levelName)),
          isAdditive_(isAdditive) {}
    bool Tick() override;
    bool IsFinished() override;

private:
    std::string bundleName_;
    std::string levelName_;
    bool isAdditive_;
    std::string downloadingError_;
    std::shared_ptr<engine::SceneLoadRequest> request_;
};

// Opens asset bundles with their dependencies and hands out what they hold. All state is
// process-wide; the component only runs the frame step on the object Initialize creates.
class AssetBundleManager final : public engine::Component {
public:
    using LoadedCallback = std::function<void(LoadedBundle*, const std::string& error)>;

    static LogMode logMode;
    static std::string BaseDownloadingURL;
    static std::vector<std::string> ActiveVariants;

    static void SetSourceAssetBundleDirectory(const std::string& relativePath);
    static void SetSourceAssetBundleURL(const std::string& url);
    static void SetDevelopmentAssetBundleServer();

    static std::shared_ptr<ManifestOperation> Initialize();
    static std::shared_ptr<ManifestOperation> Initialize(
        const std::string& manifestAssetBundleName);

    static std::shared_ptr<engine::AssetBundleManifest> AssetBundleManifestObject();
    static void SetAssetBundleManifestObject(std::shared_ptr<engine::AssetBundleManifest> manifest);

    // Loads the bundle with its dependencies; the task ends after success and failure alike.
    static engine::Task LoadAssetBundleAsync(std::string assetBundleName,
                                             LoadedCallback onLoaded = {});
    static std::shared_ptr<BundleOperation> LoadLevelAsync(const std::string& assetBundleName,
                                                           const std::string& levelName,
                                                           bool isAdditive);
    static std::shared_ptr<AssetOperation> LoadAssetAsync(const std::string& assetBundleName,
                                                          const std::string& assetName,
                                                          engine::AssetKind type);

    // From a bundle that is already loaded; none (with a warning) when it is not.
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& assetBundleName,
                                        const std::string& assetName) {
        LoadedBundle* bundle = FindForSyncLoad(assetBundleName);
        return bundle ? bundle->assetBundle->LoadAsset<T>(assetName) : nullptr;
    }
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAtlas(const std::string& assetBundleName,
                                                     const std::string& atlasName) {
        LoadedBundle* bundle = FindForSyncLoad(assetBundleName);
        if (!bundle) return {};
        return bundle->assetBundle->LoadSubAssets<T>(atlasName);
    }
    template <class T>
    static std::shared_ptr<T> LoadAtlasAsset(const std::string& assetBundleName,
                                             const std::string& atlasName,
                                             std::string_view spriteName) {
        for (auto& item : LoadAtlas<T>(assetBundleName, atlasName)) {
            if (item->name() == spriteName) return item;
        }
        return nullptr;
    }

    // The bundle when it counts as loaded: no recorded error, open, and its recorded
    // dependencies open up to the first failed one, whose error comes out with the bundle.
    static LoadedBundle* GetLoadedAssetBundle(const std::string& assetBundleName,
                                              std::string* error);
    static void UnloadAssetBundle(const std::string& assetBundleName);

    // Forgets every bundle, request, error and operation; for a fresh run time.
    static void Reset();

protected:
    void OnUpdate() override;

private:
    static void BeginLoadBundle(const std::string& assetBundleName, bool isLoadingManifest);
    static bool RequestBundle(const std::string& assetBundleName, bool isLoadingManifest);
    static void RequestDependencies(const std::string& assetBundleName);
    // Requests again the recorded dependencies of a bundle asked for once more that are neither
    // open nor in flight.
    static void RequestClosedDependencies(const std::string& assetBundleName);
    static std::string ResolveVariant(const std::string& assetBundleName);
    static void ReleaseBundle(const std::string& assetBundleName);
    static void ReleaseDependencies(const std::string& assetBundleName);
    static void WriteLog(BundleLogLevel level, const std::string& text);
    static std::string PackagedAssetsLocation();
    static LoadedBundle* FindForSyncLoad(const std::string& assetBundleName);
    static void RecordError(const std::string& assetBundleName, std::string error);
    static void FrameStep();
};

}  // namespace game::AssetBundles
