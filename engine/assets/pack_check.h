#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Checks a packed platform folder before anything is loaded from it: the manifest bundle (named
// `manifestName`) is readable and holds its manifest, and every bundle it lists is there, with
// the content hash the manifest records and a readable bundle file. None when the pack is
// whole; otherwise one line naming the first bad bundle and why.
std::optional<std::string> CheckAssetPack(const std::filesystem::path& platformFolder,
                                          const std::string& manifestName);

}  // namespace engine
