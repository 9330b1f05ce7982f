// The bundle manifest reader, through the one JSON parse it takes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/runtime/log.h"
#include "engine/serialization/json_form.h"
#include "fuzz/records_fuzz.h"

// The fuzzer calls this once, before the first input, so the engine's console log is already off
// when inputs run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto json = engine::ParseJson(text, 1 << 20);
    // Text that is not JSON ends the run unchecked; only a refusal by the manifest reader has to
    // give a reason.
    if (!json) return 0;
    const auto read = engine::AssetBundleManifest::FromJson("AssetBundleManifest", *json);
    if (!read) {
        if (read.Error().empty()) fuzz::Broken("refused without a reason", "");
        return 0;
    }
    // The answers to the queries below are thrown away: the calls are made so that a crash in them
    // shows, for every bundle the manifest names.
    const auto& manifest = read.Value();
    // What is accepted answers every query and is written again the same.
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        (void)manifest->GetAllDependencies(name);
        (void)manifest->GetAssetBundleHash(name);
    }
    // The first written text is the yardstick, not the input, whose spacing may differ.
    const std::string written = manifest->ToJsonText();
    const auto reparsed = engine::ParseJson(written, 1 << 22);
    if (!reparsed) fuzz::Broken("written manifest is not JSON", reparsed.Error());
    const auto again = engine::AssetBundleManifest::FromJson("AssetBundleManifest", *reparsed);
    if (!again) fuzz::Broken("written manifest not read back", again.Error());
    // Compares whole texts, so a value lost, added or reordered on the second pass shows up if the
    // writer puts it out.
    if (again.Value()->ToJsonText() != written) {
        fuzz::Broken("manifest changed on the way round", written);
    }
    return 0;
}
