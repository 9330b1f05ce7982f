#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/enum_names.h"
#include "engine/runtime/result.h"
#include "engine/scene/object.h"
#include "engine/serialization/json_fwd.h"

namespace engine {

struct ObjectTree;

// A JSON asset (template, scene, clip, atlas, manifest) or asset source longer than this is
// refused unread.
inline constexpr std::size_t MaxAssetJsonBytes = 8 * 1024 * 1024;
// How deep objects of a template or scene may nest.
inline constexpr int MaxObjectNesting = 200;
// Each nested object is a JSON object and its list of children; a few more levels for
// components and fields.
inline constexpr int MaxAssetJsonDepth = 2 * MaxObjectNesting + 8;

// What an asset is; also the kind byte of an entry in a bundle file, so values never change.
enum class AssetKind : std::uint8_t {
    Any = 0,  // matches every kind in a lookup; never stored
    Template = 1,
    Scene = 2,
    AudioClip = 3,
    SpriteAtlas = 4,
    Text = 5,
    Manifest = 6,
    Sprite = 7,  // only as a sub-item of an atlas
};

// How messages name a kind: the type name of its asset.
template <>
struct EnumNames<AssetKind> {
    static constexpr std::pair<AssetKind, std::string_view> values[] = {
        {AssetKind::Any, "asset"},
        {AssetKind::Template, "Template"},
        {AssetKind::Scene, "SceneAsset"},
        {AssetKind::AudioClip, "AudioClip"},
        {AssetKind::SpriteAtlas, "SpriteAtlas"},
        {AssetKind::Text, "TextAsset"},
        {AssetKind::Manifest, "AssetBundleManifest"},
        {AssetKind::Sprite, "Sprite"},
    };
};

// Something loaded by name from a bundle. Held by std::shared_ptr; it stays alive after its
// bundle is unloaded for as long as anyone holds it.
class Asset : public Object {
public:
    static constexpr AssetKind kKind = AssetKind::Any;
    explicit Asset(std::string name) : Object(std::move(name)) {}
    virtual AssetKind kind() const = 0;
};

// Whether an asset of `kind` answers a lookup for `wanted`.
constexpr bool KindMatches(AssetKind wanted, AssetKind kind) {
    return wanted == AssetKind::Any || wanted == kind;
}

// A tree of scene objects with their components and field values, instantiated with
// engine::Instantiate (engine/assets/template.h).
class Template final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Template;
    Template(std::string name, std::shared_ptr<const ObjectTree> tree)
        : Asset(std::move(name)), tree_(std::move(tree)) {}
    AssetKind kind() const override { return kKind; }
    const ObjectTree& tree() const { return *tree_; }

private:
    std::shared_ptr<const ObjectTree> tree_;
};

// The root objects of a scene, loaded with engine::LoadScene (engine/assets/template.h).
class SceneAsset final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Scene;
    SceneAsset(std::string name, std::shared_ptr<const ObjectTree> tree)
        : Asset(std::move(name)), tree_(std::move(tree)) {}
    AssetKind kind() const override { return kKind; }
    const ObjectTree& tree() const { return *tree_; }

private:
    std::shared_ptr<const ObjectTree> tree_;
};

// A sound: its length, and the sample rate and channel count when known (0 otherwise).
class AudioClip final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::AudioClip;
    AudioClip(std::string name, float length, int frequency = 0, int channels = 0)
        : Asset(std::move(name)), length_(length), frequency_(frequency), channels_(channels) {}
    AssetKind kind() const override { return kKind; }
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    // Source form: {"length": seconds, "frequency": hertz, "channels": count}; the last two
    // may be left out. On bad data gives the reason.
    static Result<std::shared_ptr<AudioClip>> FromJson(std::string name, const Json& json);

private:
    float length_;
    int frequency_;
    int channels_;
};

class SpriteAtlas;

// One picture of an atlas.
class Sprite final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Sprite;
    Sprite(std::string name, int index) : Asset(std::move(name)), index_(index) {}
    AssetKind kind() const override { return kKind; }
    // Position within its atlas.
    int index() const { return index_; }

private:
    int index_;
};

// Named sprites in a fixed order; the sprites are its sub-items.
class SpriteAtlas final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::SpriteAtlas;
    SpriteAtlas(std::string name, std::vector<std::shared_ptr<Sprite>> sprites)
        : Asset(std::move(name)), sprites_(std::move(sprites)) {}
    AssetKind kind() const override { return kKind; }
    const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
    // The first sprite of that exact name, or none.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

    // Source form: {"sprites": ["name", ...]}.
    static Result<std::shared_ptr<SpriteAtlas>> FromJson(std::string name, const Json& json);

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

class TextAsset final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Text;
    TextAsset(std::string name, std::string text)
        : Asset(std::move(name)), text_(std::move(text)) {}
    AssetKind kind() const override { return kKind; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A 128-bit content hash; all zero means none.
struct Hash128 {
    std::uint64_t high = 0, low = 0;

    bool isValid() const { return high != 0 || low != 0; }
    // 32 lowercase hex digits, high half first.
    std::string ToString() const;
    static std::optional<Hash128> Parse(std::string_view text);
    // XXH3-128 of the bytes.
    static Hash128 Of(std::string_view bytes);
    constexpr bool operator==(const Hash128&) const = default;
};

// What the packer knows of every bundle: its variant, dependencies and content hash.
class AssetBundleManifest final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Manifest;

    struct Entry {
        std::string name;                          // full name, with ".variant" when it has one
        std::string variant;                       // empty when none
        std::vector<std::string> dependencies;     // direct, as the bundle lists them
        std::vector<std::string> allDependencies;  // transitive, dependencies before dependents
        Hash128 hash;
    };

    AssetBundleManifest(std::string name, std::vector<Entry> entries);
    AssetKind kind() const override { return kKind; }

    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const;
    // Empty for a bundle the manifest does not list.
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    // The zero hash for a bundle the manifest does not list.
    Hash128 GetAssetBundleHash(std::string_view bundle) const;
    const std::vector<Entry>& entries() const { return entries_; }

    std::string ToJsonText() const;
    static Result<std::shared_ptr<AssetBundleManifest>> FromJson(std::string name,
                                                                 const Json& json);

private:
    const Entry* FindEntry(std::string_view bundle) const;
    std::vector<Entry> entries_;
};

}  // namespace engine
