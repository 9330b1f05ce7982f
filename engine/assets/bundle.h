#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/bundle_file.h"
#include "engine/assets/template.h"
#include "engine/scene/async_operation.h"

// Asset bundles on disk: opening them, taking assets and scenes out, unloading. Every request
// is an AsyncOperation tracked by the current engine; it finishes in a later frame, never
// inside the call that made it.

namespace engine {

class AssetBundle;
class Scene;

// Bundles and built-in resources live in Application::streamingAssetsPath(): AssetBundles/ and
// Builtin/.

// Opening one bundle file. Done once it has an opened bundle or an error text.
class AssetBundleRequest final : public AsyncOperation {
public:
    AssetBundleRequest(std::string location, bool cached, Hash128 hash, std::uint32_t crc);

    const std::string& location() const { return location_; }
    // Empty unless the request failed.
    const std::string& error() const { return error_; }
    // None until done, and after a failure or Dispose.
    std::shared_ptr<AssetBundle> assetBundle() const { return bundle_; }
    // Lets go of what the request holds; the opened bundle lives on with its other holders.
    void Dispose() { bundle_ = nullptr; }

protected:
    bool Advance() override;

private:
    std::string location_;
    bool cached_;
    Hash128 hash_;
    std::uint32_t crc_;
    std::string error_;
    std::shared_ptr<AssetBundle> bundle_;
};

// Loading one asset from an opened bundle.
class AssetLoadRequest final : public AsyncOperation {
public:
    AssetLoadRequest(std::shared_ptr<AssetBundle> bundle, std::string name, AssetKind kind)
        : bundle_(std::move(bundle)), name_(std::move(name)), kind_(kind) {}

    // None until done, and when the bundle has no such asset.
    std::shared_ptr<Asset> asset() const { return asset_; }
    template <class T>
    std::shared_ptr<T> GetAsset() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }

protected:
    bool Advance() override;

private:
    std::shared_ptr<AssetBundle> bundle_;
    std::string name_;
    AssetKind kind_;
    std::shared_ptr<Asset> asset_;
};

// Loading a scene from an opened bundle, single or additive.
class SceneLoadRequest final : public AsyncOperation {
public:
    SceneLoadRequest(std::shared_ptr<AssetBundle> bundle, std::string name, LoadSceneMode mode)
        : bundle_(std::move(bundle)), name_(std::move(name)), mode_(mode) {}

    // Empty unless the scene could not be loaded.
    const std::string& error() const { return error_; }
    // The new scene once done; none after a failure.
    Scene* scene() const { return scene_; }

protected:
    bool Advance() override;

private:
    std::shared_ptr<AssetBundle> bundle_;
    std::string name_;
    LoadSceneMode mode_;
    std::string error_;
    Scene* scene_ = nullptr;
};

// An opened bundle. Assets taken from it are shared and outlive it; loading the same asset
// twice gives the same object.
class AssetBundle final : public Object, public std::enable_shared_from_this<AssetBundle> {
public:
    // Opens the bundle file at a location: "file://" followed by a path, or a plain path.
    static std::shared_ptr<AssetBundleRequest> Request(std::string location);
    // As Request, through the versioned cache: the file's XXH3-128 must equal `hash` (the zero
    // hash skips the check) and, when `crc` is not 0, its CRC-32 must equal `crc`.
    static std::shared_ptr<AssetBundleRequest> RequestCached(std::string location, Hash128 hash,
                                                             std::uint32_t crc);

    // An opened bundle of file contents; what a request makes, and tests too.
    static std::shared_ptr<AssetBundle> Open(BundleContents contents, std::string location = {});

    struct Key {
    private:
        friend class AssetBundle;
        Key() = default;
    };
    AssetBundle(Key, BundleContents contents, std::string location);
    ~AssetBundle() override;

    // False once unloaded.
    bool isLoaded() const { return loaded_; }
    const std::string& location() const { return location_; }
    std::vector<std::string> GetAllAssetNames() const;
    // Names of the scenes it holds, in the bundle's order.
    std::vector<std::string> GetSceneNames() const;
    bool Contains(std::string_view name) const;

    // The asset of that name and kind, or none (a template or scene that fails its checks
    // logs why). A sprite is also found by name among the atlases' sprites.
    std::shared_ptr<Asset> LoadAsset(std::string_view name, AssetKind kind = AssetKind::Any);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name) {
        return std::dynamic_pointer_cast<T>(LoadAsset(name, T::kKind));
    }
    // Every sub-item of that kind of the named asset, in order (the sprites of an atlas).
    std::vector<std::shared_ptr<Asset>> LoadSubAssets(std::string_view name,
                                                      AssetKind kind = AssetKind::Any);
    template <class T>
    std::vector<std::shared_ptr<T>> LoadSubAssets(std::string_view name) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& asset : LoadSubAssets(name, T::kKind)) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) out.push_back(std::move(typed));
        }
        return out;
    }
    std::shared_ptr<AssetLoadRequest> LoadAssetAsync(std::string name,
                                                     AssetKind kind = AssetKind::Any);
    std::shared_ptr<SceneLoadRequest> LoadSceneAsync(std::string sceneName, LoadSceneMode mode);

    // Closes the bundle; the assets already taken stay alive. Later loads give none.
    void Unload();

    // The open bundle of that name, if any.
    static std::shared_ptr<AssetBundle> FindOpen(std::string_view name);

private:
    friend std::shared_ptr<Asset> FindOpenAsset(std::string_view, AssetKind);

    struct Slot {
        std::shared_ptr<Asset> asset;
        bool failed = false;
        bool loading = false;
    };

    int FindEntry(std::string_view name, AssetKind kind) const;
    Result<std::shared_ptr<Asset>> LoadEntry(std::size_t index);
    std::shared_ptr<Asset> Parse(const BundleEntry& entry);
    Result<std::shared_ptr<Asset>> Resolve(std::string_view name, AssetKind kind);

    std::string location_;
    std::vector<BundleEntry> entries_;
    std::vector<Slot> slots_;
    bool loaded_ = true;
};

// An asset by name from the open bundles, in the order they were opened; used for asset
// references of templates read outside a bundle.
std::shared_ptr<Asset> FindOpenAsset(std::string_view name, AssetKind kind);

// Built-in resources from the packaged Builtin/ folder: "NAME.txt" as a text asset, and
// "NAME.scene.json" as a scene. None when missing (a scene that fails its checks logs why).
std::shared_ptr<TextAsset> LoadBuiltinText(std::string_view name);
std::shared_ptr<SceneAsset> LoadBuiltinScene(std::string_view name);

}  // namespace engine
