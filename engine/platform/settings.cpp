#include "engine/platform/settings.h"

#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "engine/platform/application.h"
#include "engine/platform/clock.h"
#include "engine/platform/files.h"
#include "engine/platform/reset.h"
#include "engine/platform/settings_file.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/serialization/json_form.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = SettingValue;
using Values = std::map<std::string, Value, std::less<>>;

constexpr const char* kFileName = "settings.json";
// A few dozen keys; a file far larger than that is not one of ours. Kept small also because an
// object's members are parsed in time that grows with the square of their number.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

struct SettingsState {
    bool loaded = false;
    std::string folder;
    Values values;
    bool dirty = false;
    // Set when the file on disk could be neither read nor set aside: saving would destroy it.
    std::optional<std::string> saveRefusal;
    // What was wrong with the file at the load, for Settings::damage().
    std::string damage;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// Whether the text can be written into the settings file (JSON holds only UTF-8).
bool Storable(std::string_view text) {
    try {
        (void)Json(std::string(text)).dump();
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

// Takes one member's value when it is one the settings can hold; a warning names a value that
// is dropped.
void Take(Values& values, const std::string& key, const Json& item, const fs::path& path) {
    if (item.is_string()) {
        values.insert_or_assign(key, item.get<std::string>());
        return;
    }
    bool fits = false;
    if (item.is_number_unsigned()) {
        fits = item.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    } else if (item.is_number_integer()) {
        const auto n = item.get<std::int64_t>();
        fits = n >= INT_MIN && n <= INT_MAX;
    }
    if (!fits) {
        Log::Warning(
            Format("The setting \"{0}\" in {1} is neither a 32-bit whole number nor a "
                   "text; it is dropped and the other settings are kept",
                   key, path.string()));
        return;
    }
    values.insert_or_assign(key, static_cast<int>(item.get<std::int64_t>()));
}

// The settings of a file that is whole JSON, or why it is not.
Result<Values> Parse(const std::string& bytes, const fs::path& path) {
    Result<Json> parsed = ParseJson(bytes, kMaxFileBytes);
    if (!parsed) return Failure{parsed.Error()};
    const Json& document = *parsed;
    if (!document.is_object()) return Failure{"not a JSON object"};
    Values values;
    for (const auto& [key, item] : document.items())
        Take(values, key, item, path);
    return values;
}

// What can still be read of a damaged file, one member per line as the settings are written
// (a trailing comma, a file cut short).
Values Salvage(const std::string& bytes, const fs::path& path) {
    Values values;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (std::isspace(static_cast<unsigned char>(line.back())) ||
                                 line.back() == ',' || line.back() == '}')) {
            line.pop_back();
        }
        std::size_t first = 0;
        while (first < line.size() &&
               (std::isspace(static_cast<unsigned char>(line[first])) || line[first] == '{')) {
            ++first;
        }
        if (first >= line.size() || line[first] != '"') continue;
        const Result<Json> member = ParseJson("{" + line.substr(first) + "}", kMaxFileBytes);
        if (!member || !member->is_object() || member->size() != 1) continue;
        for (const auto& [key, item] : member->items())
            Take(values, key, item, path);
    }
    return values;
}

std::string Stamp(const DateTime& t) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// Moves a file we cannot use out of the way under a name that keeps it, never over another;
// `kept` names the settings that could still be read from it.
void SetAside(SettingsState& state, const fs::path& path, const std::string& reason,
              const Values& kept) {
    const std::string base = path.string() + ".damaged-" + Stamp(Clock::Now());
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
        target = Format("{0}-{1}", base, n);
    }
    fs::rename(path, target, ec);
    state.damage = Format("{0} ({1}), kept as {2}", path.string(), reason, target);
    if (!ec) {
        std::string names;
        for (const auto& [key, value] : kept)
            names += (names.empty() ? "\"" : ", \"") + key + "\"";
        Log::Error(Format("The settings file {0} is damaged ({1}); kept as {2}; {3}", path.string(),
                          reason, target,
                          kept.empty() ? std::string("the settings start empty")
                                       : "the settings " + names + " could still be read"));
        return;
    }
    state.saveRefusal = Format("the damaged settings file {0} could not be set aside: {1}",
                               path.string(), ec.message());
    state.damage = Format("{0} ({1}), left in place", path.string(), reason);
    Log::Error(
        Format("The settings file {0} is damaged ({1}) and could not be set aside ({2}); "
               "the settings start empty and will not be saved over it",
               path.string(), reason, ec.message()));
}

void Load(SettingsState& state, const std::string& folder) {
    state.loaded = true;
    state.folder = folder;
    state.values.clear();
    state.dirty = false;
    state.saveRefusal.reset();
    state.damage.clear();

    const fs::path path = fs::path(folder) / kFileName;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return;
    // A folder, a FIFO or a device in its place is moved aside unread: reading could block.
    if (!ec && status.type() != fs::file_type::regular && status.type() != fs::file_type::symlink) {
        SetAside(state, path, "not a regular file", {});
        return;
    }

    Result<std::string> bytes =
        ec ? Failure{Format("Could not read {0}: {1}", path.string(), ec.message())}
           : ReadFileBytes(path, kMaxFileBytes);
    if (!bytes && !ec && fs::file_size(path, ec) > kMaxFileBytes && !ec) {
        SetAside(state, path, bytes.Error(), {});
        return;
    }
    if (!bytes) {
        const std::string& error = bytes.Error();
        state.saveRefusal = error;
        state.damage = error;
        Log::Error(Format("{0}; the settings start empty and will not be saved over it", error));
        return;
    }
    SettingsFile file = ReadSettingsFile(*bytes, path);
    state.values = std::move(file.values);
    if (!file.whole) {
        SetAside(state, path, file.reason, state.values);
        // What was read goes into a whole file at the next save.
        state.dirty = !state.values.empty();
    }
}

// The settings of the current data folder, loaded when first needed or when the folder moved.
SettingsState& Loaded() {
    SettingsState& state = State();
    const std::string folder = Application::persistentDataPath();
    if (state.loaded && state.folder == folder) return state;
    if (state.loaded && state.dirty) {
        Log::Warning(Format("Unsaved settings of {0} were dropped: the data folder is now {1}",
                            state.folder, folder));
    }
    Load(state, folder);
    return state;
}

void Store(std::string_view key, Value value) {
    SettingsState& state = Loaded();
    state.values.insert_or_assign(std::string(key), std::move(value));
    state.dirty = true;
}

}  // namespace

SettingsFile ReadSettingsFile(const std::string& bytes, const fs::path& path) {
    SettingsFile file;
    if (bytes.size() > kMaxFileBytes) {
        file.reason = Format("{0} bytes is more than the {1} allowed", bytes.size(), kMaxFileBytes);
        return file;
    }
    if (Result<Values> values = Parse(bytes, path)) {
        file.values = std::move(values).Value();
        file.whole = true;
    } else {
        file.reason = values.Error();
        file.values = Salvage(bytes, path);
    }
    return file;
}

int Settings::GetInt(std::string_view key, int defaultValue) {
    const SettingsState& state = Loaded();
    const auto found = state.values.find(key);
    if (found == state.values.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void Settings::SetInt(std::string_view key, int value) {
    if (!Storable(key)) {
        Log::Error("A setting whose key is not valid UTF-8 was not stored");
        return;
    }
    Store(key, value);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    const SettingsState& state = Loaded();
    const auto found = state.values.find(key);
    if (found == state.values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(defaultValue);
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (!Storable(key)) {
        Log::Error("A setting whose key is not valid UTF-8 was not stored");
        return;
    }
    if (!Storable(value)) {
        Log::Error(Format("The setting \"{0}\" was not stored: its text is not valid UTF-8", key));
        return;
    }
    Store(key, std::string(value));
}

bool Settings::HasKey(std::string_view key) {
    const SettingsState& state = Loaded();
    return state.values.find(key) != state.values.end();
}

void Settings::DeleteKey(std::string_view key) {
    SettingsState& state = Loaded();
    const auto found = state.values.find(key);
    if (found == state.values.end()) return;
    state.values.erase(found);
    state.dirty = true;
}

void Settings::DeleteAll() {
    SettingsState& state = Loaded();
    if (state.values.empty()) return;
    state.values.clear();
    state.dirty = true;
}

bool Settings::Save() {
    SettingsState& state = Loaded();
    if (state.saveRefusal) {
        Log::Error(Format("The settings were not saved: {0}", *state.saveRefusal));
        CountRefusedWrite();
        return false;
    }
    Json document = Json::object();
    for (const auto& [key, value] : state.values) {
        std::visit([&, &k = key](const auto& v) { document[k] = v; }, value);
    }
    if (auto written = WriteFileAtomic(fs::path(state.folder) / kFileName, document.dump(2) + "\n");
        !written) {
        Log::Error(Format("The settings were not saved: {0}", written.Error()));
        return false;
    }
    state.dirty = false;
    return true;
}

std::string Settings::damage() {
    return Loaded().damage;
}

namespace detail {
void ResetSettings() {
    SettingsState& state = State();
    state.loaded = false;
    state.folder.clear();
    state.values.clear();
    state.dirty = false;
    state.saveRefusal.reset();
    state.damage.clear();
}
}  // namespace detail

}  // namespace engine
