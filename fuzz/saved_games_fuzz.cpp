// The local games service's saved-game files (metadata line and data) and scores files.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/runtime/log.h"
#include "engine/services/local_games_service.h"
#include "fuzz/records_fuzz.h"

// Runs once before the first input, so that what the parsers log does not reach the console on
// every run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto game = engine::ParseSavedGameFile(content);
    if (game) {
        const auto& metadata = game.Value().metadata;
        // Acceptance promises a revision of at least 1 and a played time not below zero; revision
        // 0 in an accepted file aborts the run.
        if (metadata.revision < 1 || metadata.playedTimeSeconds < 0) {
            fuzz::Broken("accepted a saved game with bad metadata", metadata.description);
        }
    } else if (game.Error().empty()) {
        fuzz::Broken("refused without a reason", "");
    }
    // The scores parser gets the same bytes whatever the first parser made of them.
    const auto scores = engine::ParseScoresFile(content);
    if (!scores && scores.Error().empty()) fuzz::Broken("refused without a reason", "");
    return 0;
}
