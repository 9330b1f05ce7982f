#include "engine/assets/bundle.h"

#include "engine/platform/application.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/scene/engine.h"
#include "engine/runtime/log.h"

namespace engine {

namespace {

// Bundles open now, in the order they were opened.
std::vector<AssetBundle*>& OpenBundles() {
    static std::vector<AssetBundle*> open;
    return open;
}

std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Reads a whole file; none with the reason in `error` when it cannot.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        if (error) *error = "no file " + path.string();
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        if (error) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    return std::move(bytes).str();
}

// The file path of a location: "file://" + path, or a plain path. None, with the reason, for
// other schemes and for paths that climb out with ".." or hold backslashes: a location is a
// packaged folder followed by a bundle name.
std::optional<std::string> PathOfLocation(std::string_view location, std::string& problem) {
    constexpr std::string_view kFile = "file://";
    std::string_view path = location;
    if (path.starts_with(kFile)) {
        path.remove_prefix(kFile.size());
    } else if (location.find("://") != std::string_view::npos) {
        problem = "unsupported location " + std::string(location);
        return std::nullopt;
    }
    if (path.find('\\') != std::string_view::npos) {
        problem = "bad location " + std::string(location) + ": it has a backslash";
        return std::nullopt;
    }
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        if (path.substr(start, slash - start) == "..") {
            problem = "bad location " + std::string(location) + ": it has a \"..\" segment";
            return std::nullopt;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (path.empty()) {
        problem = "bad location " + std::string(location) + ": it names no file";
        return std::nullopt;
    }
    return std::string(path);
}

template <class Operation>
std::shared_ptr<Operation> Started(std::shared_ptr<Operation> operation) {
    if (Engine::HasCurrent()) {
        Engine::Current().Track(operation);
    } else {
        Log::Error("An asset request was made with no engine running; it never finishes");
    }
    return operation;
}

}  // namespace

// ---- requests ----

AssetBundleRequest::AssetBundleRequest(std::string location, bool cached, Hash128 hash,
                                       std::uint32_t crc)
    : location_(std::move(location)), cached_(cached), hash_(hash), crc_(crc) {}

bool AssetBundleRequest::Advance() {
    std::string problem;
    auto path = PathOfLocation(location_, problem);
    if (!path) {
        error_ = problem;
        return true;
    }
    auto bytes = ReadWholeFile(*path, &problem);
    if (!bytes) {
        error_ = problem;
        return true;
    }
    if (cached_) {
        const Hash128 actual = Hash128::Of(*bytes);
        if (hash_.isValid() && actual != hash_) {
            error_ = "the content hash of " + *path + " is " + actual.ToString() + ", not " +
                     hash_.ToString();
            return true;
        }
        if (crc_ != 0 && Crc32(*bytes) != crc_) {
            error_ = "the CRC of " + *path + " does not match";
            return true;
        }
    }
    auto contents = ReadBundleFile(*bytes, &problem);
    if (!contents) {
        error_ = "damaged bundle file " + *path + ": " + problem;
        return true;
    }
    if (auto bad = BundleNameProblem(contents->name)) {
        error_ = "damaged bundle file " + *path + ": bad bundle name \"" + contents->name +
                 "\": " + *bad;
        return true;
    }
    if (AssetBundle::FindOpen(contents->name)) {
        error_ = "the bundle \"" + contents->name + "\" is already open";
        return true;
    }
    bundle_ = AssetBundle::Open(std::move(*contents), location_);
    return true;
}

bool AssetLoadRequest::Advance() {
    asset_ = bundle_ ? bundle_->LoadAsset(name_, kind_) : nullptr;
    bundle_ = nullptr;
    return true;
}

bool SceneLoadRequest::Advance() {
    std::shared_ptr<SceneAsset> asset;
    if (!bundle_ || !bundle_->isLoaded()) {
        error_ = "the bundle is not loaded";
    } else if (const auto scenes = bundle_->GetSceneNames();
               std::find(scenes.begin(), scenes.end(), name_) == scenes.end()) {
        error_ = "no scene \"" + name_ + "\" in bundle \"" + bundle_->name() + "\"";
    } else if (!(asset = bundle_->LoadAsset<SceneAsset>(name_))) {
        error_ =
            "the scene \"" + name_ + "\" of bundle \"" + bundle_->name() + "\" could not be read";
    }
    bundle_ = nullptr;
    if (asset) scene_ = LoadScene(*asset, mode_);
    return true;
}

// ---- AssetBundle ----

std::shared_ptr<AssetBundleRequest> AssetBundle::Request(std::string location) {
    return Started(std::make_shared<AssetBundleRequest>(std::move(location), false, Hash128{}, 0));
}

std::shared_ptr<AssetBundleRequest> AssetBundle::RequestCached(std::string location, Hash128 hash,
                                                               std::uint32_t crc) {
    return Started(std::make_shared<AssetBundleRequest>(std::move(location), true, hash, crc));
}

std::shared_ptr<AssetBundle> AssetBundle::Open(BundleContents contents, std::string location) {
    return std::make_shared<AssetBundle>(Key{}, std::move(contents), std::move(location));
}

AssetBundle::AssetBundle(Key, BundleContents contents, std::string location)
    : Object(std::move(contents.name)),
      location_(std::move(location)),
      entries_(std::move(contents.entries)),
      slots_(entries_.size()) {
    OpenBundles().push_back(this);
}

AssetBundle::~AssetBundle() {
    std::erase(OpenBundles(), this);
}

std::shared_ptr<AssetBundle> AssetBundle::FindOpen(std::string_view name) {
    for (AssetBundle* bundle : OpenBundles()) {
        if (bundle->name() == name) return bundle->shared_from_this();
    }
    return nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const BundleEntry& entry : entries_)
        out.push_back(entry.name);
    return out;
}

std::vector<std::string> AssetBundle::GetSceneNames() const {
    std::vector<std::string> out;
    for (const BundleEntry& entry : entries_) {
        if (entry.kind == AssetKind::Scene) out.push_back(entry.name);
    }
    return out;
}

bool AssetBundle::Contains(std::string_view name) const {
    return FindEntry(name, AssetKind::Any) >= 0;
}

int AssetBundle::FindEntry(std::string_view name, AssetKind kind) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name && KindMatches(kind, entries_[i].kind))
            return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view name, AssetKind kind) {
    if (!loaded_) {
        Log::Error("The bundle \"" + this->name() + "\" is unloaded; \"" + std::string(name) +
                   "\" cannot be loaded from it");
        return nullptr;
    }
    if (kind == AssetKind::Sprite) {
        // Sprites live inside atlases.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].kind != AssetKind::SpriteAtlas) continue;
            auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(LoadEntry(i, nullptr));
            if (auto sprite = atlas ? atlas->GetSprite(name) : nullptr) return sprite;
        }
        return nullptr;
    }
    const int index = FindEntry(name, kind);
    return index < 0 ? nullptr : LoadEntry(static_cast<std::size_t>(index), nullptr);
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadSubAssets(std::string_view name,
                                                               AssetKind kind) {
    std::vector<std::shared_ptr<Asset>> out;
    if (!KindMatches(kind, AssetKind::Sprite)) return out;
    if (!loaded_) {
        LoadAsset(name, AssetKind::SpriteAtlas);  // logs why
        return out;
    }
    const int index = FindEntry(name, AssetKind::SpriteAtlas);
    if (index < 0) return out;
    if (auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(
            LoadEntry(static_cast<std::size_t>(index), nullptr))) {
        out.assign(atlas->sprites().begin(), atlas->sprites().end());
    }
    return out;
}

std::shared_ptr<AssetLoadRequest> AssetBundle::LoadAssetAsync(std::string name, AssetKind kind) {
    return Started(std::make_shared<AssetLoadRequest>(shared_from_this(), std::move(name), kind));
}

std::shared_ptr<SceneLoadRequest> AssetBundle::LoadSceneAsync(std::string sceneName,
                                                              LoadSceneMode mode) {
    return Started(
        std::make_shared<SceneLoadRequest>(shared_from_this(), std::move(sceneName), mode));
}

void AssetBundle::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    entries_.clear();
    slots_.clear();
    std::erase(OpenBundles(), this);
}

std::shared_ptr<Asset> AssetBundle::LoadEntry(std::size_t index, std::string* problem) {
    Slot& slot = slots_[index];
    if (slot.asset) return slot.asset;
    if (slot.failed) {
        if (problem) *problem = "the asset \"" + entries_[index].name + "\" could not be read";
        return nullptr;
    }
    if (slot.loading) {
        if (problem)
            *problem =
                "assets refer to each other in a loop through \"" + entries_[index].name + "\"";
        return nullptr;
    }
    slot.loading = true;
    auto asset = Parse(entries_[index]);
    // Parsing may have loaded other entries, but never resizes the slots.
    Slot& done = slots_[index];
    done.loading = false;
    done.asset = asset;
    done.failed = !asset;
    if (!asset && problem)
        *problem = "the asset \"" + entries_[index].name + "\" could not be read";
    return asset;
}

std::shared_ptr<Asset> AssetBundle::Parse(const BundleEntry& entry) {
    const std::string label = name() + ":" + entry.name;
    TemplateReadOptions options;
    options.label = label;
    options.assets = [this](std::string_view name, AssetKind kind, std::string* problem) {
        return Resolve(name, kind, problem);
    };
    auto fromJson = [&](auto read) -> std::shared_ptr<Asset> {
        nlohmann::json json = nlohmann::json::parse(entry.payload, nullptr, false);
        if (json.is_discarded()) {
            Log::Error(label + ": bad JSON");
            return nullptr;
        }
        std::string error;
        std::shared_ptr<Asset> asset = read(json, &error);
        if (!asset) Log::Error(label + ": " + error);
        return asset;
    };
    switch (entry.kind) {
        case AssetKind::Template:
            return ReadTemplate(entry.payload, entry.name, options);
        case AssetKind::Scene:
            return ReadScene(entry.payload, entry.name, options);
        case AssetKind::AudioClip:
            return fromJson([&](const nlohmann::json& json, std::string* error) {
                return AudioClip::FromJson(entry.name, json, error);
            });
        case AssetKind::SpriteAtlas:
            return fromJson([&](const nlohmann::json& json, std::string* error) {
                return SpriteAtlas::FromJson(entry.name, json, error);
            });
        case AssetKind::Manifest:
            return fromJson([&](const nlohmann::json& json, std::string* error) {
                return AssetBundleManifest::FromJson(entry.name, json, error);
            });
        case AssetKind::Text:
            return std::make_shared<TextAsset>(entry.name, entry.payload);
        default:
            Log::Error(label + ": unknown asset kind");
            return nullptr;
    }
}

std::shared_ptr<Asset> AssetBundle::Resolve(std::string_view name, AssetKind kind,
                                            std::string* problem) {
    // This bundle first, then the others that are open.
    const int index = FindEntry(name, kind);
    if (index >= 0) return LoadEntry(static_cast<std::size_t>(index), problem);
    if (kind == AssetKind::Sprite) {
        if (auto sprite = LoadAsset(name, kind)) return sprite;
    }
    for (AssetBundle* other : std::vector<AssetBundle*>(OpenBundles())) {
        if (other == this) continue;
        if (auto asset = other->LoadAsset(name, kind)) return asset;
    }
    return nullptr;
}

std::shared_ptr<Asset> FindOpenAsset(std::string_view name, AssetKind kind) {
    for (AssetBundle* bundle : std::vector<AssetBundle*>(OpenBundles())) {
        if (auto asset = bundle->LoadAsset(name, kind)) return asset;
    }
    return nullptr;
}

// ---- built-in resources ----

namespace {
std::optional<std::string> ReadBuiltin(std::string_view name, std::string_view suffix) {
    if (BundleNameProblem(name)) return std::nullopt;
    const auto path = std::filesystem::path(Application::streamingAssetsPath()) / "Builtin" /
                      (std::string(name) + std::string(suffix));
    return ReadWholeFile(path, nullptr);
}
}  // namespace

std::shared_ptr<TextAsset> LoadBuiltinText(std::string_view name) {
    auto text = ReadBuiltin(name, ".txt");
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(std::string(name), std::move(*text));
}

std::shared_ptr<SceneAsset> LoadBuiltinScene(std::string_view name) {
    auto text = ReadBuiltin(name, ".scene.json");
    if (!text) return nullptr;
    TemplateReadOptions options;
    options.label = "Builtin/" + std::string(name) + ".scene.json";
    return ReadScene(*text, std::string(name), options);
}

}  // namespace engine
