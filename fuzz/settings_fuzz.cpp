// The stored settings' file: whatever it holds, the values kept are written again the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/settings_file.h"
#include "engine/runtime/log.h"
#include "engine/serialization/json_form.h"
#include "fuzz/records_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::SettingsFile file = engine::ReadSettingsFile(bytes, "fuzz/settings.json");
    // Damage alone is acceptable, as fuzzed bytes are seldom a whole file; it only has to be
    // explained.
    if (!file.whole && file.reason.empty()) fuzz::Broken("a damaged file without a reason", "");
    // As Settings::Save writes them.
    engine::Json document = engine::Json::object();
    // Each value is stored as the type its variant holds, so the type survives into the JSON. The
    // key is a structured binding and is captured through the named reference k.
    for (const auto& [key, value] : file.values)
        std::visit([&, &k = key](const auto& v) { document[k] = v; }, value);
    std::string written;
    try {
        written = document.dump(2) + "\n";
    } catch (const engine::Json::exception& e) {
        // An exception here means the reader kept a value that has no written form, so the run
        // ends instead of skipping the input.
        fuzz::Broken("a kept value cannot be written", e.what());
    }
    const engine::SettingsFile again = engine::ReadSettingsFile(written, "fuzz/settings.json");
    // The comparison is with the values kept, not with the input: a damaged file may lose entries
    // on the first read, but what was written from the rest must read back whole and equal.
    if (!again.whole || again.values != file.values) {
        fuzz::Broken("settings changed on the way round", written);
    }
    return 0;
}
