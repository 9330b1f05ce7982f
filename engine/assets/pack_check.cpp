#include "engine/assets/pack_check.h"

#include <nlohmann/json.hpp>

#include "engine/assets/asset.h"
#include "engine/assets/bundle_file.h"
#include "engine/platform/files.h"

namespace engine {

namespace {

// Far above any bundle of the game.
constexpr std::size_t kMaxBundleBytes = 256u << 20;

std::optional<BundleContents> ReadBundle(const std::filesystem::path& path, std::string& bytes,
                                         std::string& problem) {
    std::string error;
    auto read = ReadFileBytes(path, &error, kMaxBundleBytes);
    if (!read) {
        problem = error;
        return std::nullopt;
    }
    bytes = std::move(*read);
    auto contents = ReadBundleFile(bytes, &problem);
    if (!contents) problem = "damaged bundle file " + path.string() + ": " + problem;
    return contents;
}

}  // namespace

std::optional<std::string> CheckAssetPack(const std::filesystem::path& platformFolder,
                                          const std::string& manifestName) {
    if (manifestName.empty()) return "this platform has no bundle folder";
    std::string bytes;
    std::string problem;
    const auto manifestBundle = ReadBundle(platformFolder / manifestName, bytes, problem);
    if (!manifestBundle) return "the manifest bundle \"" + manifestName + "\": " + problem;
    std::shared_ptr<AssetBundleManifest> manifest;
    for (const BundleEntry& entry : manifestBundle->entries) {
        if (entry.kind != AssetKind::Manifest || entry.name != "AssetBundleManifest") continue;
        const nlohmann::json json = nlohmann::json::parse(entry.payload, nullptr, false);
        std::string error = "not JSON";
        if (!json.is_discarded())
            manifest = AssetBundleManifest::FromJson(entry.name, json, &error);
        if (!manifest) return "the manifest bundle \"" + manifestName + "\": " + error;
    }
    if (!manifest) {
        return "the manifest bundle \"" + manifestName + "\" holds no AssetBundleManifest";
    }
    for (const auto& entry : manifest->entries()) {
        if (auto bad = BundleNameProblem(entry.name)) {
            return "the bundle \"" + entry.name + "\": " + *bad;
        }
        const auto path = platformFolder / entry.name;
        if (!ReadBundle(path, bytes, problem))
            return "the bundle \"" + entry.name + "\": " + problem;
        const Hash128 actual = Hash128::Of(bytes);
        if (entry.hash.isValid() && actual != entry.hash) {
            return "the bundle \"" + entry.name + "\": the content hash of " + path.string() +
                   " is " + actual.ToString() + ", not " + entry.hash.ToString();
        }
    }
    return std::nullopt;
}

}  // namespace engine
