#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/json_fwd.h"

namespace engine {

// A layout and the children below its root that the code built from it looks up, each a path
// of child names compared without regard to case, the first match in child order taken.
struct LayoutChildren {
    std::string bundle;
    std::string layout;
    std::vector<std::vector<std::string>> children;
};

// Whether the layout, given as its parsed template, has every child of `layout`: none when it
// has; otherwise one line naming the layout and the first missing child.
std::optional<std::string> CheckLayoutChildren(const LayoutChildren& layout, const Json& root);

// Checks a packed platform folder before anything is loaded from it: the manifest bundle (named
// `manifestName`) is readable and holds its manifest, and every bundle it lists is there, with
// the content hash the manifest records and a readable bundle file; and every layout named in
// `layouts` is in its bundle with each of its children. None when the pack is whole; otherwise
// one line naming the first bad bundle, or the layout and the missing child, and why.
std::optional<std::string> CheckAssetPack(const std::filesystem::path& platformFolder,
                                          const std::string& manifestName,
                                          const std::vector<LayoutChildren>& layouts = {});

}  // namespace engine
