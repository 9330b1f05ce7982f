#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/runtime/result.h"

// The file of one packed bundle. Little-endian throughout:
//   8 bytes  magic "SQBUNDLE"
//   u32      format version (1)
//   u32      length of the bundle name, then its bytes
//   u32      number of entries, then per entry:
//              u8 kind (AssetKind), u32 name length, name bytes, u32 payload length, payload
// Payloads are JSON text (templates, scenes, clips, atlases, the manifest) or plain text (text
// assets). Entries are sorted by name and kind, so equal content packs to equal bytes.

namespace engine {

struct BundleEntry {
    AssetKind kind;
    std::string name;
    std::string payload;
};

struct BundleContents {
    std::string name;
    std::vector<BundleEntry> entries;
};

inline constexpr std::string_view kBundleMagic = "SQBUNDLE";
inline constexpr std::uint32_t kBundleVersion = 1;

std::string WriteBundleFile(const BundleContents& contents);
// The contents, or why the file is damaged or foreign.
Result<BundleContents> ReadBundleFile(std::string_view bytes);

// Why a bundle name cannot be used (absolute, "..", backslash, empty segment...), or none
// when it is fine. Names are relative paths with "/" between segments.
std::optional<std::string> BundleNameProblem(std::string_view name);

}  // namespace engine
