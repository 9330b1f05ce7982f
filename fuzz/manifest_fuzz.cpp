// The bundle manifest reader, through the one JSON parse it takes.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/runtime/log.h"
#include "fuzz/records_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    const auto read = engine::AssetBundleManifest::FromJson("AssetBundleManifest", json);
    if (!read) {
        if (read.Error().empty()) fuzz::Broken("refused without a reason", "");
        return 0;
    }
    const auto& manifest = read.Value();
    // What is accepted answers every query and is written again the same.
    for (const std::string& name : manifest->GetAllAssetBundles()) {
        (void)manifest->GetAllDependencies(name);
        (void)manifest->GetAssetBundleHash(name);
    }
    const std::string written = manifest->ToJsonText();
    const auto again = engine::AssetBundleManifest::FromJson(
        "AssetBundleManifest", nlohmann::json::parse(written, nullptr, false));
    if (!again) fuzz::Broken("written manifest not read back", again.Error());
    if (again.Value()->ToJsonText() != written) {
        fuzz::Broken("manifest changed on the way round", written);
    }
    return 0;
}
