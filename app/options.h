#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/clock.h"
#include "engine/runtime/log.h"
#include "engine/services/local_rewarded_ad_service.h"

namespace app {

struct Options {
    std::optional<long long> frames;  // run until quit when absent
    std::string dataDir;              // the user's data folder when empty
    std::string cloudDir;   // the local games service's folder; "<data folder>-cloud" beside the
                            // data folder when empty
    std::string assetsDir;  // the packaged assets beside the executable when empty
    std::optional<std::uint32_t> seed;
    float frameStep = 1.0f / 25.0f;
    // The scripted player: the first choice at the login window, and one trip to the battle
    // scene and back.
    bool guest = false;
    std::optional<std::string> signIn;  // the user who signs in to the games service
    bool battle = false;
    // A play script to run (see app/script.h); "-" reads it from standard input.
    std::optional<std::string> script;
    // The automatic player: this many battles from whatever the data folder holds.
    std::optional<int> autoplay;
    // A developer scene to run instead of the game, e.g. "TestFighter".
    std::optional<std::string> scene;
    // Once in the lobby: place a group, upgrade a unit kind and remove the group again.
    bool hangar = false;
    // A file that gets one line per frame: the frame number and the game's state hash in hex.
    std::optional<std::string> frameHashes;
    // For repeatable runs: the wall clock's start (it then runs with the frames' real time) and
    // the device identifier, instead of the system's.
    std::optional<engine::DateTime> clock;
    std::optional<std::string> deviceId;
    // The lowest level of the lines the console shows.
    engine::LogLevel logLevel = engine::LogLevel::Info;
    // How every pretend advert of the local advert service goes.
    engine::AdOutcome advert = engine::AdOutcome::RewardedThenClosed;
};

// Parses the command line. On --help, prints the help and returns an exit code of 0; on a bad
// option, prints one line and returns a non-zero code; otherwise returns none.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

}  // namespace app
