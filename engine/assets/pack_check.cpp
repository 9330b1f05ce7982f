/*
 * Checks a packed platform folder by reading its bundle files straight from disk. CheckAssetPack
 * finds the manifest in its own bundle, then walks the manifest's entries, reading and hashing
 * each bundle and keeping the contents of those a requested layout names. The layouts come in a
 * second pass over the kept contents: CheckLayout finds and parses the template, and
 * CheckLayoutChildren follows its child paths. Each step stops at the first problem and hands it
 * up as one line of text.
 */
#include "engine/assets/pack_check.h"

#include <map>

#include "engine/assets/asset.h"
#include "engine/assets/bundle_file.h"
#include "engine/platform/files.h"
#include "engine/runtime/text.h"
#include "engine/serialization/json_form.h"

namespace engine {

namespace {

// Far above any bundle of the game.
constexpr std::size_t kMaxBundleBytes = 256u << 20;

// Fills `bytes` with the raw file besides returning the parsed contents, so that the caller can
// hash exactly what was parsed.
Result<BundleContents> ReadBundle(const std::filesystem::path& path, std::string& bytes) {
    auto read = ReadFileBytes(path, kMaxBundleBytes);
    if (!read) return Failure{read.Error()};
    bytes = std::move(read).Value();
    auto contents = ReadBundleFile(bytes);
    if (!contents) return Failure{"damaged bundle file " + path.string() + ": " + contents.Error()};
    return contents;
}

// The child named `name` (without regard to case, the first in child order) of a template
// object, or none.
const Json* ChildNamed(const Json& object, const std::string& name) {
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) return nullptr;
    for (const Json& child : *children) {
        // A child that is no object, or has no text as its name, is passed over and not reported.
        if (!child.is_object()) continue;
        const auto own = child.find("name");
        if (own != child.end() && own->is_string() &&
            EqualsIgnoreCase(own->get_ref<const std::string&>(), name)) {
            return &child;
        }
    }
    return nullptr;
}

std::string LayoutLabel(const LayoutChildren& layout) {
    return "the layout \"" + layout.bundle + ":" + layout.layout + "\"";
}

std::string JoinedPath(const std::vector<std::string>& path) {
    std::string joined;
    for (const std::string& step : path)
        joined += (joined.empty() ? "" : "/") + step;
    return joined;
}

std::optional<std::string> CheckLayout(const LayoutChildren& layout,
                                       const std::map<std::string, BundleContents>& bundles) {
    const auto bundle = bundles.find(layout.bundle);
    const BundleEntry* entry = nullptr;
    if (bundle != bundles.end()) {
        for (const BundleEntry& held : bundle->second.entries) {
            // The name has to match exactly here, unlike the child names. With several templates
            // of that name the last one is taken.
            if (held.kind == AssetKind::Template && held.name == layout.layout) entry = &held;
        }
    }
    if (!entry) return LayoutLabel(layout) + " is not in the pack";
    const Result<Json> root = ParseJson(entry->payload, kMaxBundleBytes);
    if (!root) return LayoutLabel(layout) + " is no template: " + root.Error();
    return CheckLayoutChildren(layout, *root);
}

}  // namespace

std::optional<std::string> CheckLayoutChildren(const LayoutChildren& layout, const Json& root) {
    if (!root.is_object()) return LayoutLabel(layout) + " is no template";
    // Each path starts again at the root, and the first match of a step is final. For
    // "Panel/Title" the second step looks below the first Panel alone, so a Title below a second
    // Panel does not count.
    for (const auto& path : layout.children) {
        const Json* node = &root;
        for (const std::string& step : path) {
            node = ChildNamed(*node, step);
            if (!node) break;
        }
        if (!node) return LayoutLabel(layout) + " has no child \"" + JoinedPath(path) + "\"";
    }
    return std::nullopt;
}

std::optional<std::string> CheckAssetPack(const std::filesystem::path& platformFolder,
                                          const std::string& manifestName,
                                          const std::vector<LayoutChildren>& layouts) {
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
    std::map<std::string, BundleContents> layoutBundles;
    for (const auto& entry : manifest->entries()) {
        // The name becomes part of a file path just below, so it is checked before that.
        if (auto bad = BundleNameProblem(entry.name)) {
            return "the bundle \"" + entry.name + "\": " + *bad;
        }
        const auto path = platformFolder / entry.name;
        auto bundle = ReadBundle(path, bytes);
        if (!bundle) return "the bundle \"" + entry.name + "\": " + bundle.Error();
        const Hash128 actual = Hash128::Of(bytes);
        // An entry without a valid hash is not compared; its bundle still has to be there and
        // readable.
        if (entry.hash.isValid() && actual != entry.hash) {
            return "the bundle \"" + entry.name + "\": the content hash of " + path.string() +
                   " is " + actual.ToString() + ", not " + entry.hash.ToString();
        }
        for (const LayoutChildren& layout : layouts) {
            if (layout.bundle == entry.name) {
                layoutBundles[entry.name] = std::move(bundle).Value();
                // `bundle` has been moved from, and several layouts in one bundle share this one
                // copy.
                break;
            }
        }
    }
    // A layout whose bundle the manifest does not list has no contents here, and CheckLayout
    // reports it as not in the pack.
    for (const LayoutChildren& layout : layouts) {
        if (auto problem = CheckLayout(layout, layoutBundles)) return problem;
    }
    return std::nullopt;
}

}  // namespace engine
