#include "engine/assets/asset.h"

#include <xxhash.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

std::nullptr_t Refuse(std::string* error, std::string text) {
    Fail(error, std::move(text));
    return nullptr;
}

// Unknown keys are refused so that a misspelt key does not pass silently; "//" keys are notes.
bool OnlyKeys(const nlohmann::json& json, std::initializer_list<std::string_view> keys,
              std::string* error) {
    for (const auto& [key, value] : json.items()) {
        if (key.starts_with("//")) continue;
        bool known = false;
        for (std::string_view k : keys)
            known = known || key == k;
        if (!known) return Fail(error, "unknown key \"" + key + "\"");
    }
    return true;
}

bool ReadCount(const nlohmann::json& json, const char* key, int& out, std::string* error) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > std::numeric_limits<int>::max()) {
        return Fail(error, std::string("\"") + key + "\" must be a whole number of 0 or more");
    }
    out = it->get<int>();
    return true;
}

bool ReadNames(const nlohmann::json& json, const char* key, std::vector<std::string>& out,
               std::string* error) {
    auto it = json.find(key);
    if (it == json.end()) return true;
    if (!it->is_array()) return Fail(error, std::string("\"") + key + "\" must be a list of names");
    for (const auto& item : *it) {
        if (!item.is_string())
            return Fail(error, std::string("\"") + key + "\" must be a list of names");
        out.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromJson(std::string name, const nlohmann::json& json,
                                               std::string* error) {
    if (!json.is_object()) return Refuse(error, "an audio clip must be an object");
    if (!OnlyKeys(json, {"length", "frequency", "channels"}, error)) return nullptr;
    auto length = json.find("length");
    if (length == json.end() || !length->is_number() || !(length->get<double>() >= 0) ||
        length->get<double>() > std::numeric_limits<float>::max()) {
        Fail(error, "\"length\" must be a number of seconds, 0 or more");
        return nullptr;
    }
    int frequency = 0, channels = 0;
    if (!ReadCount(json, "frequency", frequency, error) ||
        !ReadCount(json, "channels", channels, error)) {
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), length->get<float>(), frequency, channels);
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    for (const auto& sprite : sprites_) {
        if (sprite->name() == name) return sprite;
    }
    return nullptr;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromJson(std::string name, const nlohmann::json& json,
                                                   std::string* error) {
    if (!json.is_object()) return Refuse(error, "a sprite atlas must be an object");
    if (!OnlyKeys(json, {"sprites"}, error)) return nullptr;
    if (!json.contains("sprites")) return Refuse(error, "\"sprites\" is missing");
    std::vector<std::string> names;
    if (!ReadNames(json, "sprites", names, error)) return nullptr;
    std::vector<std::shared_ptr<Sprite>> sprites;
    sprites.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        sprites.push_back(std::make_shared<Sprite>(std::move(names[i]), static_cast<int>(i)));
    return std::make_shared<SpriteAtlas>(std::move(name), std::move(sprites));
}

// ---- Hash128 ----

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[15 - i] = kDigits[(high >> (4 * i)) & 0xF];
        out[31 - i] = kDigits[(low >> (4 * i)) & 0xF];
    }
    return out;
}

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

std::vector<std::string> AssetBundleManifest::GetAllAssetBundlesWithVariant() const {
    std::vector<std::string> out;
    for (const Entry& entry : entries_) {
        if (!entry.variant.empty()) out.push_back(entry.name);
    }
    return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    const Entry* entry = FindEntry(bundle);
    return entry ? entry->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    const Entry* entry = FindEntry(bundle);
    return entry ? entry->allDependencies : std::vector<std::string>{};
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
    const Entry* entry = FindEntry(bundle);
    return entry ? entry->hash : Hash128{};
}

std::string AssetBundleManifest::ToJsonText() const {
    nlohmann::ordered_json bundles = nlohmann::ordered_json::array();
    for (const Entry& entry : entries_) {
        nlohmann::ordered_json item;
        item["name"] = entry.name;
        item["variant"] = entry.variant;
        item["dependencies"] = entry.dependencies;
        item["allDependencies"] = entry.allDependencies;
        item["hash"] = entry.hash.ToString();
        bundles.push_back(std::move(item));
    }
    nlohmann::ordered_json root;
    root["bundles"] = std::move(bundles);
    return root.dump(2);
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromJson(std::string name,
                                                                   const nlohmann::json& json,
                                                                   std::string* error) {
    if (!json.is_object() || !json.contains("bundles") || !json["bundles"].is_array()) {
        Fail(error, "a manifest must be an object with a list \"bundles\"");
        return nullptr;
    }
    std::vector<Entry> entries;
    for (const auto& item : json["bundles"]) {
        Entry entry;
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
            !item.contains("hash") || !item["hash"].is_string()) {
            Fail(error, "every manifest entry needs a \"name\" and a \"hash\"");
            return nullptr;
        }
        entry.name = item["name"].get<std::string>();
        const std::string where = " of bundle \"" + entry.name + "\"";
        if (item.contains("variant")) {
            if (!item["variant"].is_string()) {
                Fail(error, "bad \"variant\"" + where);
                return nullptr;
            }
            entry.variant = item["variant"].get<std::string>();
        }
        std::string problem;
        if (!ReadNames(item, "dependencies", entry.dependencies, &problem) ||
            !ReadNames(item, "allDependencies", entry.allDependencies, &problem)) {
            Fail(error, problem + where);
            return nullptr;
        }
        auto hash = Hash128::Parse(item["hash"].get<std::string>());
        if (!hash) {
            Fail(error, "bad \"hash\"" + where);
            return nullptr;
        }
        entry.hash = *hash;
        entries.push_back(std::move(entry));
    }
    return std::make_shared<AssetBundleManifest>(std::move(name), std::move(entries));
}

}  // namespace engine
