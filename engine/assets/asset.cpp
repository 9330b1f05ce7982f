/*
 * Builds audio clips, sprite atlases and bundle manifests from parsed JSON, and makes, prints and
 * parses the 128-bit hashes that manifests carry. Each FromJson tests the type of a value before
 * it reads it, and answers bad data with a Failure that holds the reason. The small readers at the
 * top follow the same contract: a missing key leaves the output as it was, and a bad one gives a
 * Failure that the caller passes on, sometimes with more context. Manifest queries share one
 * linear lookup, and the lists they return are copies.
 */
#include "engine/assets/asset.h"

#include <xxhash.h>

#include <cmath>
#include <limits>

#include "engine/serialization/json_form.h"

namespace engine {

namespace {

Failure Fail(std::string text) {
    return Failure{std::move(text)};
}

// Unknown keys are refused so that a misspelt key does not pass silently; "//" keys are notes.
Result<> OnlyKeys(const Json& json, std::initializer_list<std::string_view> keys) {
    for (const auto& [key, value] : json.items()) {
        if (key.starts_with("//")) continue;
        bool known = false;
        for (std::string_view k : keys)
            known = known || key == k;
        if (!known) return Fail("unknown key \"" + key + "\"");
    }
    return {};
}

// A missing key is no error: `out` keeps the value the caller gave it, which serves as the
// default.
Result<> ReadCount(const Json& json, const char* key, int& out) {
    auto it = json.find(key);
    if (it == json.end()) return {};
    // The range is tested in long long, before the value is narrowed to int. An unsigned number of
    // 2^63 or more turns negative there and fails the first test. A number written as 2.0 is not
    // an integer to the parser and is refused too.
    if (!it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > std::numeric_limits<int>::max()) {
        return Fail(std::string("\"") + key + "\" must be a whole number of 0 or more");
    }
    out = it->get<int>();
    return {};
}

// Appends to `out` in list order and keeps duplicates. When an item is bad, the names before it
// are already in `out`, so callers must drop the list on failure.
Result<> ReadNames(const Json& json, const char* key, std::vector<std::string>& out) {
    auto it = json.find(key);
    if (it == json.end()) return {};
    if (!it->is_array()) return Fail(std::string("\"") + key + "\" must be a list of names");
    for (const auto& item : *it) {
        if (!item.is_string()) return Fail(std::string("\"") + key + "\" must be a list of names");
        out.push_back(item.get<std::string>());
    }
    return {};
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioClip::FromJson(std::string name, const Json& json) {
    if (!json.is_object()) return Fail("an audio clip must be an object");
    if (auto keys = OnlyKeys(json, {"length", "frequency", "channels"}); !keys)
        return Fail(keys.Error());
    auto length = json.find("length");
    // Written as !(x >= 0) so that NaN would be refused as well. The upper bound is needed because
    // converting a double beyond the range of float is undefined.
    if (length == json.end() || !length->is_number() || !(length->get<double>() >= 0) ||
        length->get<double>() > std::numeric_limits<float>::max()) {
        return Fail("\"length\" must be a number of seconds, 0 or more");
    }
    int frequency = 0, channels = 0;
    if (auto read = ReadCount(json, "frequency", frequency); !read) return Fail(read.Error());
    if (auto read = ReadCount(json, "channels", channels); !read) return Fail(read.Error());
    return std::make_shared<AudioClip>(std::move(name), length->get<float>(), frequency, channels);
}

// A linear scan: when an atlas lists a name twice, this gives the one with the lower index, and
// the other can be reached only through sprites().
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == name) return sprite;
    }
    return nullptr;
}

Result<std::shared_ptr<SpriteAtlas>> SpriteAtlas::FromJson(std::string name, const Json& json) {
    if (!json.is_object()) return Fail("a sprite atlas must be an object");
    if (auto keys = OnlyKeys(json, {"sprites"}); !keys) return Fail(keys.Error());
    // ReadNames accepts a missing key, so its absence has to be caught here. An empty list is
    // allowed and gives an atlas without sprites.
    if (!json.contains("sprites")) return Fail("\"sprites\" is missing");
    std::vector<std::string> names;
    if (auto read = ReadNames(json, "sprites", names); !read) return Fail(read.Error());
    std::vector<std::shared_ptr<Sprite>> sprites;
    sprites.reserve(names.size());
    // The index is the position in the source list: ["a", "b"] gives a the index 0 and b the index
    // 1.
    for (std::size_t i = 0; i < names.size(); ++i)
        sprites.push_back(std::make_shared<Sprite>(std::move(names[i]), static_cast<int>(i)));
    return std::make_shared<SpriteAtlas>(std::move(name), std::move(sprites));
}

// ---- Hash128 ----

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(32, '0');
    // Takes four bits at a time from the low end of each half and writes them from right to left.
    // With low = 0x1f, i = 0 puts 'f' at position 31 and i = 1 puts '1' at position 30; the rest
    // stay '0'.
    for (int i = 0; i < 16; ++i) {
        out[15 - i] = kDigits[(high >> (4 * i)) & 0xF];
        out[31 - i] = kDigits[(low >> (4 * i)) & 0xF];
    }
    return out;
}

// Reads back what ToString writes, and takes uppercase digits too. Anything but exactly 32 hex
// digits gives nullopt. 32 zeros do parse, but the result is the hash that isValid() reports as
// none.
std::optional<Hash128> Hash128::Parse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 hash;
    for (std::size_t i = 0; i < 32; ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else {
            return std::nullopt;
        }
        // The first 16 digits go to the high half and the other 16 to the low one. Sixteen shifts
        // of four bits fill 64 bits exactly, so no digit is pushed out.
        std::uint64_t& half = i < 16 ? hash.high : hash.low;
        half = (half << 4) | static_cast<std::uint64_t>(digit);
    }
    return hash;
}

Hash128 Hash128::Of(std::string_view bytes) {
    const XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
    return {h.high64, h.low64};
}

// ---- AssetBundleManifest ----

AssetBundleManifest::AssetBundleManifest(std::string name, std::vector<Entry> entries)
    : Asset(std::move(name)), entries_(std::move(entries)) {}

// The pointer leads into entries_, so it is good only as long as the manifest lives. The first
// entry wins if a name is listed twice.
const AssetBundleManifest::Entry* AssetBundleManifest::FindEntry(std::string_view bundle) const {
    for (const Entry& entry : entries_) {
        if (entry.name == bundle) return &entry;
    }
    return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> out;
    for (const Entry& entry : entries_)
        out.push_back(entry.name);
    return out;
}

// Gives the full bundle names, not the variants themselves.
std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> out;
    for (const Entry& entry : entries_) {
        if (!entry.variant.empty()) out.push_back(entry.name);
    }
    return out;
}

// An unknown bundle and a bundle without dependencies look the same to the caller: both give an
// empty list.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const Entry* entry = FindEntry(bundle);
    return entry ? entry->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    const Entry* entry = FindEntry(bundle);
    return entry ? entry->allDependencies : std::vector<std::string>{};
}

// An unlisted bundle gives the zero hash, and a cached bundle request that is handed this hash
// skips its hash comparison.
Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
    const Entry* entry = FindEntry(bundle);
    return entry ? entry->hash : Hash128{};
}

// Writes each field even when it is empty, in the form FromJson reads back.
std::string AssetBundleManifest::ToJsonText() const {
    Json bundles = Json::array();
    for (const Entry& entry : entries_) {
        Json item;
        item["name"] = entry.name;
        item["variant"] = entry.variant;
        item["dependencies"] = entry.dependencies;
        item["allDependencies"] = entry.allDependencies;
        item["hash"] = entry.hash.ToString();
        bundles.push_back(std::move(item));
    }
    Json root;
    root["bundles"] = std::move(bundles);
    return root.dump(2);
}

// One bad entry fails the whole manifest. Only "name" and "hash" are required; a missing variant
// or dependency list stays empty, and unknown keys are ignored here, unlike in clips and atlases.
Result<std::shared_ptr<AssetBundleManifest>> AssetBundleManifest::FromJson(std::string name,
                                                                           const Json& json) {
    // The order of the tests matters: indexing a const JSON object with a key it lacks is
    // undefined, so contains() must come first.
    if (!json.is_object() || !json.contains("bundles") || !json["bundles"].is_array()) {
        return Fail("a manifest must be an object with a list \"bundles\"");
    }
    std::vector<Entry> entries;
    for (const auto& item : json["bundles"]) {
        Entry entry;
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("hash") || !item["hash"].is_string()) {
            return Fail("every manifest entry needs a \"name\" and a \"hash\"");
        }
        entry.name = item["name"].get<std::string>();
        // Made once the name is known, so that each later message says which bundle is at fault.
        const std::string where = " of bundle \"" + entry.name + "\"";
        if (item.contains("variant")) {
            if (!item["variant"].is_string()) {
                return Fail("bad \"variant\"" + where);
            }
            entry.variant = item["variant"].get<std::string>();
        }
        if (auto read = ReadNames(item, "dependencies", entry.dependencies); !read)
            return Fail(read.Error() + where);
        if (auto read = ReadNames(item, "allDependencies", entry.allDependencies); !read)
            return Fail(read.Error() + where);
        auto hash = Hash128::Parse(item["hash"].get<std::string>());
        if (!hash) {
            return Fail("bad \"hash\"" + where);
        }
        entry.hash = *hash;
        entries.push_back(std::move(entry));
    }
    return std::make_shared<AssetBundleManifest>(std::move(name), std::move(entries));
}

}  // namespace engine
