/*
 * Downloads bundles, opens them with their dependencies, and starts asset and level loads on them
 * once they are ready. The asynchronous loads resolve the variant, then request bundles by name in
 * one process-wide state; FrameStep moves ended requests to the open bundles or the errors and
 * then ticks the pending operations, which poll GetLoadedAssetBundle. The base URL has to be set
 * before the first request, and Initialize has to bring in the manifest before other bundles can
 * load. Failures are kept by name, so that waiters learn of them.
 */
#include "game/core/asset_bundle_manager.h"

#include <algorithm>
#include <limits>

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene.h"

namespace game::AssetBundles {

namespace {

constexpr const char* kNoManifest =
    "Please initialize AssetBundleManifest by calling AssetBundleManager.Initialize()";

// A name travels through these maps: RequestBundle enters it in downloadingRequests, and FrameStep
// moves it on to loadedBundles or downloadingErrors. Asset and level loads use the resolved name
// as key, variant included, so a lookup with the bare name can miss.
struct ManagerState {
    std::shared_ptr<engine::AssetBundleManifest> manifest;
    std::map<std::string, LoadedBundle, std::less<>> loadedBundles;
    std::map<std::string, std::shared_ptr<engine::AssetBundleRequest>, std::less<>>
        downloadingRequests;
    std::map<std::string, std::string, std::less<>> downloadingErrors;
    std::vector<std::shared_ptr<BundleOperation>> inProgressOperations;
    std::map<std::string, std::vector<std::string>, std::less<>> dependencyLists;
    engine::Ref<engine::SceneObject> managerObject;
};

// The state is built on the first call, so it does not depend on the order in which static objects
// are initialised.
ManagerState& State() {
    static ManagerState state;
    return state;
}

// The part of a bundle name before the first ".".
std::string_view BaseName(std::string_view name) {
    // Without a dot, find gives npos and substr keeps the whole name: "hero.hd" becomes "hero",
    // and "hero" stays "hero".
    return name.substr(0, name.find('.'));
}

// The part after the first "." up to the next one.
std::string_view VariantName(std::string_view name) {
    const auto dot = name.find('.');
    // A name without a dot has the empty variant, while "hero.hd.x" has the variant "hd".
    if (dot == std::string_view::npos) return {};
    const std::string_view rest = name.substr(dot + 1);
    return rest.substr(0, rest.find('.'));
}

}  // namespace

// ---- BundlePlatform ----

std::string BundlePlatform::PlatformFolder(engine::RuntimePlatform platform) {
    using engine::RuntimePlatform;
    switch (platform) {
        case RuntimePlatform::OSXPlayer:
            return "OSX";
        case RuntimePlatform::WindowsPlayer:
            return "Windows";
        case RuntimePlatform::IPhonePlayer:
            return "iOS";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::WebGLPlayer:
            return "WebGL";
        // The folder the bundle packer writes for our desktop build.
        case RuntimePlatform::LinuxPlayer:
            return "Linux";
    }
    return {};
}

std::string BundlePlatform::GetPlatformName() {
    return PlatformFolder(engine::Application::platform());
}

// ---- operations ----

namespace {

// The step an asset and a level operation share: once its bundle counts as loaded, the request
// on it starts (`start` makes it from the bundle).
template <class Request, class Start>
bool TickOnBundle(const std::string& bundleName, std::string& error,
                  std::shared_ptr<Request>& request, Start start) {
    // Once the request exists it runs by itself, so the operation needs no more steps and
    // FrameStep drops it from its list.
    if (request) return false;
    // Ended with an error: stays ended, so a waiter that comes later still goes on.
    if (!error.empty()) return true;
    LoadedBundle* bundle = AssetBundleManager::GetLoadedAssetBundle(bundleName, &error);
    if (bundle) {
        // Handed out with a failed dependency: that failure is logged, never passed over.
        if (!error.empty()) engine::Log::Error(error);
        request = start(*bundle->assetBundle);
        return false;
    }
    // No bundle yet, or an error just stored by the lookup: FinishedOnBundle tells the two apart
    // by whether the error text is empty.
    return true;
}

// Finished with its request, or with its bundle's error, logged.
template <class Request>
bool FinishedOnBundle(const std::shared_ptr<Request>& request, const std::string& error) {
    // The request is asked before the error, because a failed dependency leaves an error text even
    // though the load went ahead. In that case the request alone decides when the operation is
    // finished.
    if (request) return request->IsFinished();
    if (!error.empty()) {
        engine::Log::Error(error);
        return true;
    }
    return false;
}

}  // namespace

bool AssetRequestOperation::Tick() {
    // Capturing this is sound because TickOnBundle calls the lambda before it returns and does not
    // keep it.
    return TickOnBundle(bundleName_, downloadingError_, request_, [this](engine::AssetBundle& on) {
        return on.LoadAssetAsync(assetName_, type_);
    });
}

bool AssetRequestOperation::IsFinished() {
    return FinishedOnBundle(request_, downloadingError_);
}

// Null means still loading as well as failed, so callers should ask IsFinished first. GetResult
// adds a third case: an asset of another type also comes out as null.
std::shared_ptr<engine::Asset> AssetRequestOperation::GetAsset() const {
    if (request_ && request_->IsFinished()) return request_->asset();
    return nullptr;
}

bool ManifestOperation::Tick() {
    // The base result is ignored on purpose. It turns false as soon as the asset request starts,
    // but this operation has to keep ticking until the asset has arrived, or the manifest would
    // never be stored.
    AssetRequestOperation::Tick();
    if (request_ && request_->IsFinished()) {
        auto manifest = GetResult<engine::AssetBundleManifest>();
        if (!manifest) {
            engine::Log::Error(engine::Format("{0} holds no {1}", bundleName_, assetName_));
        }
        // A missing manifest is stored as null too, replacing any earlier one; later loads then
        // end with the kNoManifest error.
        AssetBundleManager::SetAssetBundleManifestObject(std::move(manifest));
        return false;
    }
    return true;
}

bool LevelOperation::Tick() {
    return TickOnBundle(bundleName_, downloadingError_, request_, [this](engine::AssetBundle& on) {
        return on.LoadSceneAsync(levelName_, isAdditive_ ? engine::LoadSceneMode::Additive
                                                         : engine::LoadSceneMode::Single);
    });
}

bool LevelOperation::IsFinished() {
    return FinishedOnBundle(request_, downloadingError_);
}

// ---- AssetBundleManager ----

LogMode AssetBundleManager::logMode = LogMode::All;
// Put directly in front of the bundle name by RequestBundle, with no separator added, so it has to
// end in one.
std::string AssetBundleManager::BaseDownloadingURL;
// Ordered by preference: ResolveVariant favours the variant with the lowest index here.
std::vector<std::string> AssetBundleManager::ActiveVariants;

// Requests are disposed and bundles unloaded before the state is replaced, since the maps are what
// this class finds them by. Clearing managerObject also makes an old manager object stop stepping,
// and the next Initialize creates a new one.
void AssetBundleManager::Reset() {
    ManagerState& state = State();
    for (auto& [name, request] : state.downloadingRequests)
        request->Dispose();
    for (auto& [name, loaded] : state.loadedBundles)
        loaded.assetBundle->Unload();
    state = ManagerState{};
    logMode = LogMode::All;
    BaseDownloadingURL.clear();
    ActiveVariants.clear();
}

std::string AssetBundleManager::PackagedAssetsLocation() {
    const std::string path = engine::Application::streamingAssetsPath();
    if (engine::Application::isMobilePlatform()) {
        engine::Log::Info("GetStreamingAssetsPath  isMobilePlatformr : " + path);
        // Android keeps packaged assets inside the application archive rather than as plain files,
        // so this path goes out without the file prefix that the other platforms get.
        if (engine::Application::platform() == engine::RuntimePlatform::Android) return path;
        return "file://" + path;
    }
    engine::Log::Info("GetStreamingAssetsPath  For standalone player");
    engine::Log::Info("GetStreamingAssetsPath  For standalone player :file://" + path);
    return "file://" + path;
}

// The relative path is appended as it stands, so the caller supplies the separators at both ends.
void AssetBundleManager::SetSourceAssetBundleDirectory(const std::string& relativePath) {
    BaseDownloadingURL = PackagedAssetsLocation() + relativePath;
}

void AssetBundleManager::SetSourceAssetBundleURL(const std::string& url) {
    // The platform folder goes between the given address and the bundle name: "base/" becomes
    // "base/Android/" on Android. The address itself therefore needs its trailing slash.
    BaseDownloadingURL = url + BundlePlatform::GetPlatformName() + "/";
}

void AssetBundleManager::SetDevelopmentAssetBundleServer() {
    auto resource = engine::LoadBuiltinText("AssetBundleServerURL");
    std::string url = resource ? resource->text() : std::string();
    const auto first = url.find_first_not_of(" \t\r\n\f\v");
    // Trims white space at both ends, such as the line break that ends a text file. For "  host
    // \n" first is 2 and the last kept character is at 5, so 5 - 2 + 1 = 4 characters remain. Text
    // of white space only becomes empty and is reported below, leaving the base URL unchanged.
    url = first == std::string::npos
              ? std::string()
              : url.substr(first, url.find_last_not_of(" \t\r\n\f\v") - first + 1);
    if (url.empty()) {
        engine::Log::Error("Development Server URL could not be found.");
        return;
    }
    SetSourceAssetBundleURL(url);
}

// Errors pass in either log mode. The other levels are written as plain information, and only when
// logMode is All.
void AssetBundleManager::WriteLog(BundleLogLevel level, const std::string& text) {
    if (level == BundleLogLevel::Error) {
        engine::Log::Error("[AssetBundleManager] " + text);
    } else if (logMode == LogMode::All) {
        engine::Log::Info("[AssetBundleManager] " + text);
    }
}

std::shared_ptr<ManifestOperation> AssetBundleManager::Initialize() {
    return Initialize(BundlePlatform::GetPlatformName());
}

std::shared_ptr<ManifestOperation> AssetBundleManager::Initialize(
    const std::string& manifestAssetBundleName) {
    ManagerState& state = State();
    // One object serves repeated calls. It has to survive scene changes, because its OnUpdate is
    // what drives FrameStep; without it downloads would never be collected and operations never
    // ticked.
    if (!state.managerObject) {
        engine::SceneObject* object = engine::SceneObject::Create("AssetBundleManager");
        object->AddComponent<AssetBundleManager>();
        engine::DontDestroyOnLoad(object);
        state.managerObject = object;
    }
    auto operation = std::make_shared<ManifestOperation>(
        manifestAssetBundleName, "AssetBundleManifest", engine::AssetKind::Manifest);
    if (manifestAssetBundleName.empty()) {
        // Without a platform folder there is no manifest to ask for; the operation finishes
        // with this error instead of waiting for ever.
        engine::Log::Error("This platform has no asset bundle folder");
        RecordError(manifestAssetBundleName, "This platform has no asset bundle folder");
    } else {
        BeginLoadBundle(manifestAssetBundleName, true);
    }
    // Queued in the error case as well: the operation learns of the recorded error only when
    // FrameStep ticks it.
    state.inProgressOperations.push_back(operation);
    return operation;
}

std::shared_ptr<engine::AssetBundleManifest> AssetBundleManager::AssetBundleManifestObject() {
    return State().manifest;
}

void AssetBundleManager::SetAssetBundleManifestObject(
    std::shared_ptr<engine::AssetBundleManifest> manifest) {
    State().manifest = std::move(manifest);
}

void AssetBundleManager::RecordError(const std::string& assetBundleName, std::string error) {
    // A later failure of the same name replaces the earlier text.
    State().downloadingErrors.insert_or_assign(assetBundleName, std::move(error));
}

// Requests the bundle first and its dependencies after it. The manifest bundle is the exception:
// it is asked for before any manifest exists, so it skips both the manifest check and the
// dependencies. Failure is not returned but recorded under the bundle's name, where
// GetLoadedAssetBundle finds it.
void AssetBundleManager::BeginLoadBundle(const std::string& assetBundleName,
                                         bool isLoadingManifest) {
    WriteLog(BundleLogLevel::Info, "Loading Asset Bundle " +
                                       std::string(isLoadingManifest ? "Manifest: " : ": ") +
                                       assetBundleName);
    if (!isLoadingManifest && !State().manifest) {
        engine::Log::Error(kNoManifest);
        // Recorded, so that whoever waits for this bundle ends with the error.
        RecordError(assetBundleName, kNoManifest);
        return;
    }
    const bool isAlreadyProcessed = RequestBundle(assetBundleName, isLoadingManifest);
    if (isLoadingManifest) return;
    if (!isAlreadyProcessed) {
        RequestDependencies(assetBundleName);
    } else {
        // The bundle is already open or on its way, so its dependency list is not built again and
        // dependencies that are still open keep their counts.
        RequestClosedDependencies(assetBundleName);
    }
}

void AssetBundleManager::RequestClosedDependencies(const std::string& assetBundleName) {
    // A recorded dependency unloaded on its own since would keep the bundle from counting as
    // loaded for good: it is opened again, and its waiters end with it loaded or failed.
    ManagerState& state = State();
    const auto recorded = state.dependencyLists.find(assetBundleName);
    if (recorded == state.dependencyLists.end()) return;
    const std::vector<std::string> dependencies = recorded->second;
    for (const std::string& dependency : dependencies) {
        // Open dependencies are skipped because RequestBundle would add a reference to them, and
        // this pass should only bring back the ones that are gone.
        if (!state.loadedBundles.contains(dependency) &&
            !state.downloadingRequests.contains(dependency))
            RequestBundle(dependency, false);
    }
}

// Returns true when the name is already open or downloading, and false when this call started the
// download. BeginLoadBundle uses the answer to decide whether the dependencies still have to be
// worked out.
bool AssetBundleManager::RequestBundle(const std::string& assetBundleName, bool isLoadingManifest) {
    ManagerState& state = State();
    if (auto loaded = state.loadedBundles.find(assetBundleName);
        loaded != state.loadedBundles.end()) {
        ++loaded->second.referencedCount;
        return true;
    }
    // A name has at most one download at a time; later callers wait for the same one by name.
    if (state.downloadingRequests.contains(assetBundleName)) return true;

    // A fresh request forgets the name's earlier failure, so its waiters see their own outcome
    // and a success is counted for the caller that asked.
    state.downloadingErrors.erase(assetBundleName);
    const std::string url = BaseDownloadingURL + assetBundleName;
    std::shared_ptr<engine::AssetBundleRequest> request;
    // The hash for the cached request comes from the manifest, so the manifest bundle itself has
    // to be fetched without one.
    if (isLoadingManifest || !state.manifest) {
        request = engine::AssetBundle::Request(url);
    } else {
        request = engine::AssetBundle::RequestCached(
            url, state.manifest->GetAssetBundleHash(assetBundleName), 0);
    }
    state.downloadingRequests.emplace(assetBundleName, std::move(request));
    return false;
}

void AssetBundleManager::RequestDependencies(const std::string& assetBundleName) {
    ManagerState& state = State();
    if (!state.manifest) {
        engine::Log::Error(kNoManifest);
        return;
    }
    std::vector<std::string> dependencies = state.manifest->GetAllDependencies(assetBundleName);
    // No list is recorded for a bundle without dependencies, and GetLoadedAssetBundle then accepts
    // it as soon as it is open.
    if (dependencies.empty()) return;
    // The names are resolved before they are recorded, because the list is later compared with the
    // keys of loadedBundles, which are the names actually requested.
    for (std::string& dependency : dependencies)
        dependency = ResolveVariant(dependency);
    state.dependencyLists.insert_or_assign(assetBundleName, dependencies);
    for (const std::string& dependency : dependencies)
        RequestBundle(dependency, false);
}

// Picks the bundle with the same base name whose variant comes first in ActiveVariants. With
// active variants "hd", "sd" and bundles "hero.sd", "hero.hd", the first ranks 1 and the second 0,
// so "hero.sd" and "hero.fr" both resolve to "hero.hd". Without a manifest, or without a bundle of
// that base name, the name comes back unchanged.
std::string AssetBundleManager::ResolveVariant(const std::string& assetBundleName) {
    const auto& manifest = State().manifest;
    if (!manifest) return assetBundleName;
    const std::vector<std::string> withVariant = manifest->GetAllAssetBundlesWithVariant();
    const std::string_view base = BaseName(assetBundleName);

    // Two values at the top of the range act as marks: the maximum means no candidate so far, and
    // one less means a candidate whose variant is not active. Real ranks are indexes and lie far
    // below both.
    int best = std::numeric_limits<std::int32_t>::max();
    int bestIndex = -1;
    for (std::size_t i = 0; i < withVariant.size(); ++i) {
        if (BaseName(withVariant[i]) != base) continue;
        const std::string_view variant = VariantName(withVariant[i]);
        int rank = std::numeric_limits<std::int32_t>::max() - 1;
        for (std::size_t v = 0; v < ActiveVariants.size(); ++v) {
            if (ActiveVariants[v] == variant) {
                rank = static_cast<int>(v);
                break;
            }
        }
        // The strict comparison keeps the first candidate when ranks are equal, so with no active
        // variant the manifest's order decides.
        if (rank < best) {
            best = rank;
            bestIndex = static_cast<int>(i);
        }
    }
    // This value can only come from a candidate, so bestIndex is not negative here and can be used
    // as an index.
    if (best == std::numeric_limits<std::int32_t>::max() - 1) {
        engine::Log::Warning(
            "Ambigious asset bundle variant chosen because there was no matching active "
            "variant: " +
            withVariant[static_cast<std::size_t>(bestIndex)]);
    }
    return bestIndex < 0 ? assetBundleName : withVariant[static_cast<std::size_t>(bestIndex)];
}

// Has three outcomes that pollers rely on: a bundle means go on, null with an error means failed,
// and null with an empty error means not ready yet. The pointer leads into loadedBundles; it
// survives the insertion of other bundles, but not the unloading of its own.
LoadedBundle* AssetBundleManager::GetLoadedAssetBundle(const std::string& assetBundleName,
                                                       std::string* error) {
    ManagerState& state = State();
    std::string ignored;
    std::string& out = error ? *error : ignored;
    if (auto failed = state.downloadingErrors.find(assetBundleName);
        failed != state.downloadingErrors.end()) {
        out = failed->second;
        return nullptr;
    }
    // Callers may pass the same string on every poll, so old text is removed before it could be
    // taken for a new failure.
    out.clear();
    auto loaded = state.loadedBundles.find(assetBundleName);
    if (loaded == state.loadedBundles.end()) return nullptr;
    auto dependencies = state.dependencyLists.find(assetBundleName);
    if (dependencies == state.dependencyLists.end()) return &loaded->second;
    // The order of the list matters. With a pending dependency before a failed one the result is
    // null until the first is open; with the failed one in front, the bundle is handed out at once
    // with its error.
    for (const std::string& dependency : dependencies->second) {
        if (auto failed = state.downloadingErrors.find(dependency);
            failed != state.downloadingErrors.end()) {
            out = failed->second;
            return &loaded->second;
        }
        if (!state.loadedBundles.contains(dependency)) return nullptr;
    }
    return &loaded->second;
}

// Never waits: a bundle still downloading gives the same warning and null as one never requested.
// With no error string passed on, a failed dependency goes unmentioned here.
LoadedBundle* AssetBundleManager::FindForSyncLoad(const std::string& assetBundleName) {
    LoadedBundle* bundle = GetLoadedAssetBundle(assetBundleName, nullptr);
    if (!bundle) {
        engine::Log::Warning(
            engine::Format("There is no loaded assetBundle with name \"{0}\"", assetBundleName));
    }
    return bundle;
}

void AssetBundleManager::OnUpdate() {
    // Only the object Initialize made steps the loads, however many copies exist.
    if (State().managerObject == gameObject()) FrameStep();
}

// Downloads are settled before operations tick, so an operation can start its request in the same
// frame in which its bundle opens.
void AssetBundleManager::FrameStep() {
    ManagerState& state = State();
    // Ended names are collected and erased after the loop, since erasing the current map entry
    // inside it would invalidate the iterator.
    std::vector<std::string> ended;
    for (auto& [name, request] : state.downloadingRequests) {
        // Tested before IsFinished, so that a failed download is recorded with its own reason and
        // not as an invalid bundle.
        if (!request->error().empty()) {
            RecordError(name, engine::Format("Failed downloading bundle {0} from {1}: {2}", name,
                                             request->location(), request->error()));
            ended.push_back(name);
        } else if (request->IsFinished()) {
            if (auto bundle = request->assetBundle()) {
                // An open bundle is no longer failed, should an earlier attempt have been.
                state.downloadingErrors.erase(name);
                // The new entry starts with a count of 1, which stands for the request that opened
                // it.
                state.loadedBundles.insert_or_assign(name, LoadedBundle(std::move(bundle)));
            } else {
                RecordError(name, engine::Format("{0} is not a valid asset bundle.", name));
            }
            ended.push_back(name);
        }
    }
    for (const std::string& name : ended) {
        auto request = state.downloadingRequests.find(name);
        request->second->Dispose();
        state.downloadingRequests.erase(request);
    }

    // Operations may start loads of their own while they tick, so index and re-read the size.
    for (std::size_t i = 0; i < state.inProgressOperations.size();) {
        // The copied pointer keeps the operation alive during Tick, even if a load started there
        // makes the vector reallocate.
        std::shared_ptr<BundleOperation> operation = state.inProgressOperations[i];
        if (!operation->Tick()) {
            // The next operation slides into position i, so the index moves on only when nothing
            // was erased.
            state.inProgressOperations.erase(state.inProgressOperations.begin() +
                                             static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// The name and callback are taken by value because the task outlives the call: after a suspension,
// references to the caller's strings could dangle. The task polls by itself and is not among the
// operations that FrameStep ticks.
engine::Task AssetBundleManager::LoadAssetBundleAsync(std::string assetBundleName,
                                                      LoadedCallback onLoaded) {
    engine::Log::Info("Loading " + assetBundleName + " bundle");
    assetBundleName = ResolveVariant(assetBundleName);
    BeginLoadBundle(assetBundleName, false);
    for (;;) {
        std::string error;
        if (LoadedBundle* bundle = GetLoadedAssetBundle(assetBundleName, &error)) {
            if (error.empty()) {
                engine::Log::Info(engine::Format("Loading {0} bundle succeed!", assetBundleName));
            } else {
                // Handed out all the same, but a failed dependency is no success.
                engine::Log::Error(error);
            }
            if (onLoaded) onLoaded(bundle, error);
            co_return;
        }
        // An empty error means the bundle or one of its dependencies is still on its way, so only
        // a non-empty one ends the wait.
        if (!error.empty()) {
            engine::Log::Info(
                engine::Format("Loading {0} bundle failed! | {1}", assetBundleName, error));
            if (onLoaded) onLoaded(nullptr, error);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

std::shared_ptr<BundleOperation> AssetBundleManager::LoadLevelAsync(
    const std::string& assetBundleName, const std::string& levelName, bool isAdditive) {
    WriteLog(BundleLogLevel::Info, "Loading " + levelName + " from " + assetBundleName + " bundle");
    // Resolved once and used for both the request and the operation, which would otherwise wait
    // under a name that nobody loads.
    const std::string name = ResolveVariant(assetBundleName);
    BeginLoadBundle(name, false);
    auto operation = std::make_shared<LevelOperation>(name, levelName, isAdditive);
    State().inProgressOperations.push_back(operation);
    return operation;
}

std::shared_ptr<AssetOperation> AssetBundleManager::LoadAssetAsync(
    const std::string& assetBundleName, const std::string& assetName, engine::AssetKind type) {
    WriteLog(BundleLogLevel::Info, "Loading " + assetName + " from " + assetBundleName + " bundle");
    const std::string name = ResolveVariant(assetBundleName);
    BeginLoadBundle(name, false);
    auto operation = std::make_shared<AssetRequestOperation>(name, assetName, type);
    State().inProgressOperations.push_back(operation);
    return operation;
}

void AssetBundleManager::UnloadAssetBundle(const std::string& assetBundleName) {
    // The bundle goes before its dependencies, as the lookup in ReleaseBundle still reads the
    // dependency list that the next call removes.
    ReleaseBundle(assetBundleName);
    ReleaseDependencies(assetBundleName);
}

void AssetBundleManager::ReleaseBundle(const std::string& assetBundleName) {
    LoadedBundle* bundle = GetLoadedAssetBundle(assetBundleName, nullptr);
    if (!bundle) return;
    // A bundle opened by one load and requested again while open has a count of 2: the first
    // release leaves 1, the second reaches 0 and unloads it. Pointers obtained earlier from
    // GetLoadedAssetBundle are invalid after that.
    if (--bundle->referencedCount == 0) {
        bundle->assetBundle->Unload();
        State().loadedBundles.erase(assetBundleName);
        WriteLog(BundleLogLevel::Info, assetBundleName + " has been unloaded successfully");
    }
}

void AssetBundleManager::ReleaseDependencies(const std::string& assetBundleName) {
    ManagerState& state = State();
    auto found = state.dependencyLists.find(assetBundleName);
    if (found == state.dependencyLists.end()) return;
    // The names are moved out first, because erasing the entry destroys the list that the loop
    // needs.
    const std::vector<std::string> dependencies = std::move(found->second);
    state.dependencyLists.erase(found);
    for (const std::string& dependency : dependencies)
        ReleaseBundle(dependency);
}

}  // namespace game::AssetBundles
