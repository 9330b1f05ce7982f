#pragma once

#include <string>
#include <string_view>

namespace engine {

// The stored settings: integer and text values by key, kept in "settings.json" in the
// persistent data folder. Loaded on first access (and again when the data folder changes);
// changes reach storage only through Save().
class Settings {
public:
    // The stored integer, or `defaultValue` when the key is absent or holds text.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // The stored text, or `defaultValue` when the key is absent or holds an integer.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    // Keys and texts must be valid UTF-8; anything else is refused with an error.
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes every setting out atomically; false (and an error in the log) when it could not.
    static bool Save();

    // What the settings file was found to be when the settings were loaded, when it could not
    // be read whole: the file, what was wrong and where it was kept; empty otherwise.
    static std::string damage();
};

}  // namespace engine
