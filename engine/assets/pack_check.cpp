#include "engine/assets/pack_check.h"

#include "engine/assets/asset.h"
#include "engine/assets/bundle_file.h"
#include "engine/platform/files.h"
#include "engine/serialization/json_form.h"

namespace engine {

namespace {

// Far above any bundle of the game.
constexpr std::size_t kMaxBundleBytes = 256u << 20;

Result<BundleContents> ReadBundle(const std::filesystem::path& path, std::string& bytes) {
    auto read = ReadFileBytes(path, kMaxBundleBytes);
    if (!read) return Failure{read.Error()};
    bytes = std::move(read).Value();
    auto contents = ReadBundleFile(bytes);
    if (!contents) return Failure{"damaged bundle file " + path.string() + ": " + contents.Error()};
    return contents;
}

}  // namespace

std::optional<std::string> CheckAssetPack(const std::filesystem::path& platformFolder,
                                          const std::string& manifestName) {
    if (manifestName.empty()) return "this platform has no bundle folder";
    std::string bytes;
    const auto manifestBundle = ReadBundle(platformFolder / manifestName, bytes);
    if (!manifestBundle) {
        return "the manifest bundle \"" + manifestName + "\": " + manifestBundle.Error();
    }
    std::shared_ptr<AssetBundleManifest> manifest;
    for (const BundleEntry& entry : manifestBundle->entries) {
        if (entry.kind != AssetKind::Manifest || entry.name != "AssetBundleManifest") continue;
        const Result<Json> json = ParseJson(entry.payload, kMaxBundleBytes);
        if (!json) return "the manifest bundle \"" + manifestName + "\": " + json.Error();
        auto read = AssetBundleManifest::FromJson(entry.name, *json);
        if (!read) return "the manifest bundle \"" + manifestName + "\": " + read.Error();
        manifest = std::move(read).Value();
    }
    if (!manifest) {
        return "the manifest bundle \"" + manifestName + "\" holds no AssetBundleManifest";
    }
    for (const auto& entry : manifest->entries()) {
        if (auto bad = BundleNameProblem(entry.name)) {
            return "the bundle \"" + entry.name + "\": " + *bad;
        }
        const auto path = platformFolder / entry.name;
        if (const auto bundle = ReadBundle(path, bytes); !bundle) {
            return "the bundle \"" + entry.name + "\": " + bundle.Error();
        }
        const Hash128 actual = Hash128::Of(bytes);
        if (entry.hash.isValid() && actual != entry.hash) {
            return "the bundle \"" + entry.name + "\": the content hash of " + path.string() +
                   " is " + actual.ToString() + ", not " + entry.hash.ToString();
        }
    }
    return std::nullopt;
}

}  // namespace engine
