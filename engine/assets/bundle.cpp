/*
 * Opens bundle files and hands out their assets, parsing an entry when it is first asked for and
 * keeping the result. The request functions create an operation and give it to the running engine
 * to track; the operation does its work in a single Advance call and leaves a result or an error
 * behind. Open bundles share one list of plain pointers, which serves to refuse a second bundle of
 * the same name and to find assets across bundles. Loading is re-entrant: an asset being parsed
 * can name others, and Resolve then leads back into LoadEntry. Built-in texts and scenes at the
 * end are read straight from their files, without a bundle.
 */
#include "engine/assets/bundle.h"

#include "engine/platform/application.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/serialization/json_form.h"

namespace engine {

namespace {

// Bundles open now, in the order they were opened.
std::vector<AssetBundle*>& OpenBundles() {
    // The list owns nothing. A bundle adds itself in its constructor and takes itself out in
    // Unload or its destructor, so the pointers in it stay valid.
    static std::vector<AssetBundle*> open;
    return open;
}

// The common CRC-32 with the reflected polynomial 0xEDB88320: "123456789" gives 0xCBF43926, and
// empty input gives 0, because the start value and the final XOR cancel out.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        // Entry i is the byte i after eight single-bit steps, so the loop over the data can handle
        // a whole byte with one lookup. The table is built once, on the first call.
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

// Reads a whole file, or says why it cannot.
Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    // Tested first because on some systems a folder can be opened as a stream and fails only when
    // read. The error code overload keeps the test from throwing.
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) return Failure{"no file " + path.string()};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failure{"cannot open " + path.string() + ": " + std::strerror(errno)};
    std::ostringstream bytes;
    // An empty file sets the fail bit of `bytes` and not the bad bit of `in`, so it comes back as
    // an empty string and not as a failure.
    bytes << in.rdbuf();
    if (in.bad()) return Failure{"cannot read " + path.string()};
    return std::move(bytes).str();
}

// The file path of a location: "file://" + path, or a plain path. None, with the reason, for
// other schemes and for paths that climb out with ".." or hold backslashes: a location is a
// packaged folder followed by a bundle name.
Result<std::string> PathOfLocation(std::string_view location) {
    constexpr std::string_view kFile = "file://";
    std::string_view path = location;
    if (path.starts_with(kFile)) {
        path.remove_prefix(kFile.size());
    } else if (location.find("://") != std::string_view::npos) {
        return Failure{"unsupported location " + std::string(location)};
    }
    if (path.find('\\') != std::string_view::npos)
        return Failure{"bad location " + std::string(location) + ": it has a backslash"};
    // Compares whole segments between slashes: "a/../b" is refused, while "a..b" passes. In the
    // last segment slash is npos, and substr then stops at the end of the path.
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        if (path.substr(start, slash - start) == "..")
            return Failure{"bad location " + std::string(location) + ": it has a \"..\" segment"};
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (path.empty())
        return Failure{"bad location " + std::string(location) + ": it names no file"};
    return std::string(path);
}

// Gives the operation back even when no engine runs, so a caller gets a pointer it can use in
// either case.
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

// Returns true on every path, so the request is over after one call, with either bundle_ or error_
// set. Each step relies on the one before it: the hash and CRC cover the raw file bytes and so
// come before the contents are decoded, and the bundle's name is known only after that.
bool AssetBundleRequest::Advance() {
    auto path = PathOfLocation(location_);
    if (!path) {
        error_ = path.Error();
        return true;
    }
    auto bytes = ReadWholeFile(*path);
    if (!bytes) {
        error_ = bytes.Error();
        return true;
    }
    // Only requests from RequestCached are compared. A zero hash or a CRC of 0 means that the
    // caller has none to compare, and that test is skipped.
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
    auto contents = ReadBundleFile(*bytes);
    if (!contents) {
        error_ = "damaged bundle file " + *path + ": " + contents.Error();
        return true;
    }
    if (auto bad = BundleNameProblem(contents->name)) {
        error_ = "damaged bundle file " + *path + ": bad bundle name \"" + contents->name +
                 "\": " + *bad;
        return true;
    }
    // Open bundles are looked up by name, so two of the same name would hide one another. The test
    // has to wait until here, as the name comes from the file and not from the location. Of two
    // requests for one file, the second fails while the first one's bundle is open.
    if (AssetBundle::FindOpen(contents->name)) {
        error_ = "the bundle \"" + contents->name + "\" is already open";
        return true;
    }
    bundle_ = AssetBundle::Open(std::move(*contents), location_);
    return true;
}

// The asset is null when the bundle was unloaded in the meantime, or when the entry is missing or
// unreadable. The request lets go of the bundle afterwards, so that a finished request does not
// hold on to it.
bool AssetLoadRequest::Advance() {
    asset_ = bundle_ ? bundle_->LoadAsset(name_, kind_) : nullptr;
    bundle_ = nullptr;
    return true;
}

// The bundle may have been unloaded between the request and this call, so that is tested first.
// Looking through the scene names next lets the error tell an unknown scene from one that could
// not be read.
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
    // The asset does not need its bundle any more, so the bundle is released before the scene is
    // loaded. LoadScene runs only with a readable asset; a failed request leaves the loaded scenes
    // as they are.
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

// Bundles have to be owned by a shared_ptr, since FindOpen and the asynchronous loads call
// shared_from_this.
std::shared_ptr<AssetBundle> AssetBundle::Open(BundleContents contents, std::string location) {
    return std::make_shared<AssetBundle>(Key{}, std::move(contents), std::move(location));
}

// Slot i holds the loading state of entry i, so the two lists must keep the same length and order.
// The slot count is taken from entries_, which therefore has to be declared before slots_.
AssetBundle::AssetBundle(Key, BundleContents contents, std::string location)
    : Object(std::move(contents.name)),
      location_(std::move(location)),
      entries_(std::move(contents.entries)),
      slots_(entries_.size()) {
    OpenBundles().push_back(this);
}

// After Unload the pointer is already out of the list, and this erase finds nothing.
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

// Looks at the entries only: a sprite inside an atlas is not found here, although LoadAsset can
// give it.
bool AssetBundle::Contains(std::string_view name) const {
    return FindEntry(name, AssetKind::Any) >= 0;
}

// Gives an index into entries_ and slots_, or -1. Entries of different kinds may share a name;
// with the kind Any, the first of them wins.
int AssetBundle::FindEntry(std::string_view name, AssetKind kind) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name && KindMatches(kind, entries_[i].kind))
            return static_cast<int>(i);
    }
    return -1;
}

// Null stands for an unloaded bundle, an unknown name and an unreadable asset alike, because
// ValueOr drops the reason.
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
            // Atlases are tried in entry order, and each one before the match gets parsed on the
            // way. One that cannot be read is passed over, and a sprite name found in two atlases
            // comes from the first.
            auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(LoadEntry(i).ValueOr(nullptr));
            if (auto sprite = atlas ? atlas->GetSprite(name) : nullptr) return sprite;
        }
        return nullptr;
    }
    const int index = FindEntry(name, kind);
    return index < 0 ? nullptr : LoadEntry(static_cast<std::size_t>(index)).ValueOr(nullptr);
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadSubAssets(std::string_view name,
                                                               AssetKind kind) {
    std::vector<std::shared_ptr<Asset>> out;
    // Sprites are the only sub-items there are, so a wanted kind other than Any or Sprite gives an
    // empty list.
    if (!KindMatches(kind, AssetKind::Sprite)) return out;
    if (!loaded_) {
        LoadAsset(name, AssetKind::SpriteAtlas);  // logs why
        return out;
    }
    const int index = FindEntry(name, AssetKind::SpriteAtlas);
    if (index < 0) return out;
    if (auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(
            LoadEntry(static_cast<std::size_t>(index)).ValueOr(nullptr))) {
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

// Entries and slots go together to stay in step. Assets already handed out live on through their
// own shared pointers, and the name is free for another bundle at once, even while this object is
// still held. A second call does nothing.
void AssetBundle::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    entries_.clear();
    slots_.clear();
    std::erase(OpenBundles(), this);
}

// A slot starts empty, is marked as loading during the parse, and ends with either an asset or the
// failed mark. Later calls get the same asset again, and a failed entry is not parsed a second
// time, so its errors are not logged over and over.
Result<std::shared_ptr<Asset>> AssetBundle::LoadEntry(std::size_t index) {
    Slot& slot = slots_[index];
    if (slot.asset) return slot.asset;
    const auto unreadable = [&] {
        return Failure{"the asset \"" + entries_[index].name + "\" could not be read"};
    };
    if (slot.failed) return unreadable();
    // Reached only from within the parse of this same entry. If A names B and B names A, loading A
    // parses B, which asks for A while its slot is still marked; without this test the calls would
    // never end.
    if (slot.loading) {
        return Failure{"assets refer to each other in a loop through \"" + entries_[index].name +
                       "\""};
    }
    slot.loading = true;
    auto asset = Parse(entries_[index]);
    // Parsing may have loaded other entries, but never resizes the slots.
    Slot& done = slots_[index];
    done.loading = false;
    done.asset = asset;
    done.failed = !asset;
    if (!asset) return unreadable();
    return asset;
}

// Logs each failure under the label "bundle:entry" and gives null, which LoadEntry records in the
// slot.
std::shared_ptr<Asset> AssetBundle::Parse(const BundleEntry& entry) {
    const std::string label = name() + ":" + entry.name;
    TemplateReadOptions options;
    options.label = label;
    options.assets = [this](std::string_view name, AssetKind kind) { return Resolve(name, kind); };
    // Shared by the kinds stored as plain JSON: it applies the size and depth limits, then calls
    // the reader for the kind. It takes any callable because each reader returns a Result of a
    // different pointer type.
    auto fromJson = [&](auto read) -> std::shared_ptr<Asset> {
        const Result<Json> json = ParseJson(entry.payload, MaxAssetJsonBytes, MaxAssetJsonDepth);
        if (!json) {
            Log::Error(label + ": bad JSON");
            return nullptr;
        }
        auto asset = read(*json);
        if (!asset) {
            Log::Error(label + ": " + asset.Error());
            return nullptr;
        }
        return std::move(asset).Value();
    };
    switch (entry.kind) {
        // Templates and scenes take the raw payload with the options, since their references to
        // other assets are looked up through Resolve.
        case AssetKind::Template:
            return ReadTemplate(entry.payload, entry.name, options);
        case AssetKind::Scene:
            return ReadScene(entry.payload, entry.name, options);
        case AssetKind::AudioClip:
            return fromJson(
                [&](const Json& json) { return AudioClip::FromJson(entry.name, json); });
        case AssetKind::SpriteAtlas:
            return fromJson(
                [&](const Json& json) { return SpriteAtlas::FromJson(entry.name, json); });
        case AssetKind::Manifest:
            return fromJson(
                [&](const Json& json) { return AssetBundleManifest::FromJson(entry.name, json); });
        case AssetKind::Text:
            return std::make_shared<TextAsset>(entry.name, entry.payload);
        // Any and Sprite end up here too, as neither is stored as an entry of its own.
        default:
            Log::Error(label + ": unknown asset kind");
            return nullptr;
    }
}

// Has three outcomes: an asset, a Failure when this bundle's own entry is unreadable or part of a
// loop, and a successful null when nothing has that name.
Result<std::shared_ptr<Asset>> AssetBundle::Resolve(std::string_view name, AssetKind kind) {
    // This bundle first, then the others that are open.
    const int index = FindEntry(name, kind);
    // An entry found here settles the matter: if it cannot be read, the failure is returned and no
    // other bundle is asked for a replacement.
    if (index >= 0) return LoadEntry(static_cast<std::size_t>(index));
    // FindEntry does not look inside atlases, so a sprite needs this second search within the
    // bundle.
    if (kind == AssetKind::Sprite) {
        if (auto sprite = LoadAsset(name, kind)) return sprite;
    }
    // Walks a copy, so that a change to the open list during a load cannot invalidate the loop. A
    // bundle that lacks the asset or cannot read it gives null, and the next one is tried.
    for (AssetBundle* other : std::vector<AssetBundle*>(OpenBundles())) {
        if (other == this) continue;
        if (auto asset = other->LoadAsset(name, kind)) return asset;
    }
    return std::shared_ptr<Asset>();
}

// Asks the bundles in the order they were opened, and the first that can deliver the asset wins.
std::shared_ptr<Asset> FindOpenAsset(std::string_view name, AssetKind kind) {
    for (AssetBundle* bundle : std::vector<AssetBundle*>(OpenBundles())) {
        if (auto asset = bundle->LoadAsset(name, kind)) return asset;
    }
    return nullptr;
}

// ---- built-in resources ----

namespace {
// The name is checked before it becomes part of a path. "FirstScene" with ".scene.json" leads to
// Builtin/FirstScene.scene.json under the streaming assets folder.
Result<std::string> ReadBuiltin(std::string_view name, std::string_view suffix) {
    if (auto problem = BundleNameProblem(name)) return Failure{*problem};
    const auto path = std::filesystem::path(Application::streamingAssetsPath()) / "Builtin" /
                      (std::string(name) + std::string(suffix));
    return ReadWholeFile(path);
}
}  // namespace

// Gives null without a log message when the name is refused or the file cannot be read. Each call
// reads the file again and makes a new asset.
std::shared_ptr<TextAsset> LoadBuiltinText(std::string_view name) {
    auto text = ReadBuiltin(name, ".txt");
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(std::string(name), std::move(*text));
}

std::shared_ptr<SceneAsset> LoadBuiltinScene(std::string_view name) {
    auto text = ReadBuiltin(name, ".scene.json");
    if (!text) return nullptr;
    // No asset lookup is set in these options, unlike for a scene that comes from a bundle.
    TemplateReadOptions options;
    options.label = "Builtin/" + std::string(name) + ".scene.json";
    return ReadScene(*text, std::string(name), options);
}

}  // namespace engine
