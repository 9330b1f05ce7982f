#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

using SettingValue = std::variant<int, std::string>;

// What the stored settings' file gives. A whole file keeps every value it can hold and drops
// (with a warning) the others; a damaged one gives what its lines still hold, with the reason.
struct SettingsFile {
    std::map<std::string, SettingValue, std::less<>> values;
    bool whole = false;
    std::string reason;
};

// The reader behind Settings; `path` only names the file in warnings.
SettingsFile ReadSettingsFile(const std::string& bytes, const std::filesystem::path& path);

}  // namespace engine
