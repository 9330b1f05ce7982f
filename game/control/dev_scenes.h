#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace game {

// The developers' scenes, which nothing in the game's flow opens: one unit against placed
// targets ("TestFighter") and the stage viewer with its kind tallies ("TestStage").
struct DevSceneOptions {
    std::optional<long long> frames;  // the scene's own count when absent
    float frameStep = 1.0f / 25.0f;
    std::optional<std::uint32_t> seed;
};

const std::vector<std::string>& DevSceneNames();

// Builds the named scene on the packed assets with an engine of its own, runs its frames and
// writes its tallies to `out`. Returns the process exit code: 0, or 1 when the scene could not
// be built (an unknown name, a broken pack).
int RunDevScene(const std::string& name, const DevSceneOptions& options, std::ostream& out);

}  // namespace game
