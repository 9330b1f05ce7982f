/*
 * Turns the command line into the Options that RunHeadless works from, or into an exit code: 0
 * after help, 2 after a bad option. The options are registered with CLI11 first, some bound
 * straight to a field of Options and others to a local. After the parse the locals are checked and
 * copied, most of them only when their option was given. A refusal can leave Options partly
 * filled, so the caller must not use it once an exit code has come back.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/services/local_games_service.h"
#include "game/control/dev_scenes.h"

namespace app {

namespace {

// "yyyy-MM-dd HH:mm:ss", a real date and time of day; none otherwise.
std::optional<engine::DateTime> ParseDateTime(const std::string& text) {
    engine::DateTime date;
    char end = 0;
    // sscanf alone is too lenient. `end` catches a leftover character: "2024-1-05 10:00:00x" is
    // also 19 long but yields 7 fields, not 6. "2024- 1-05 10:00:00" yields 6, since %d skips
    // spaces, and is left to the comparison with the date printed back.
    if (text.size() != 19 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &date.year, &date.month, &date.day,
                    &date.hour, &date.minute, &date.second, &end) != 6 ||
        date.ToString() != text)
        return std::nullopt;
    // The calendar knows month lengths and leap years: 2023-02-29 has the right form but is not
    // ok().
    const std::chrono::year_month_day day{std::chrono::year(date.year),
                                          std::chrono::month(static_cast<unsigned>(date.month)),
                                          std::chrono::day(static_cast<unsigned>(date.day))};
    if (!day.ok() || date.hour > 23 || date.minute > 59 || date.second > 59) return std::nullopt;
    return date;
}

// 32 lowercase hex digits, the form of the identifiers the platform makes.
bool IsDeviceId(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"starsquad: the battle game, run headless"};
    // CLI11 keeps references to the variables bound below and fills them in parse(), so the locals
    // have to live until then.
    long long frames = 0;
    std::uint32_t seed = 0;
    // The returned pointer later tells whether the option was given: --frames 0 runs no frames,
    // while no --frames runs until quit.
    auto* framesOption = cli.add_option("--frames", frames, "Number of frames to run, then quit");
    // Unlike --assets, the folder need not exist yet; RunHeadless refuses only an existing path
    // that is not a folder.
    cli.add_option("--data-dir", options.dataDir, "Folder of the saves and settings");
    cli.add_option("--cloud-dir", options.cloudDir,
                   "Folder of the local games service (sign-in, saved games, leaderboards); "
                   "default: the data folder's name + \"-cloud\", beside it");
    cli.add_option("--assets", options.assetsDir, "Folder of the packaged assets (StreamingAssets)")
        ->check(CLI::ExistingDirectory);
    auto* seedOption = cli.add_option("--seed", seed, "Seed of the random source");
    // Checked below: CLI11's range check lets "nan" through.
    std::string frameStep;
    auto* frameStepOption = cli.add_option(
        "--frame-step", frameStep,
        "Seconds per frame, 0.001 to 1 (default 0.04): the virtual clock's step, and the pace "
        "of a run without --frames");
    std::string frameHashes;
    auto* frameHashesOption =
        cli.add_option("--frame-hashes", frameHashes,
                       "Write one line per frame to FILE: the frame number and the hash of the "
                       "game's state, in hex (same seed and script, same lines)")
            ->option_text("FILE");
    std::string clock;
    auto* clockOption =
        cli.add_option("--clock", clock,
                       "Start the wall clock (save dates, played time) at DATE, "
                       "\"yyyy-MM-dd HH:mm:ss\", and run it with the frames' real time, for "
                       "repeatable runs")
            ->option_text("DATE");
    std::string deviceId;
    auto* deviceIdOption =
        cli.add_option("--device-id", deviceId,
                       "Use ID (32 lowercase hex digits) as the device identifier instead of the "
                       "data folder's, for repeatable runs")
            ->option_text("ID");
    // This default counts, not the one in Options, because the level is copied below whether or
    // not the option was given.
    std::string logLevel = "info";
    cli.add_option("--log-level", logLevel, "The lowest level of the lines shown")
        ->check(CLI::IsMember({"error", "warning", "info"}));
    auto* guestOption = cli.add_flag(
        "--guest", options.guest, "At the login window of a new player, choose to play as a guest");
    std::string signIn;
    auto* signInOption =
        cli.add_option("--sign-in", signIn,
                       "At the login window of a new player, sign in to the games service as "
                       "USER; also the user a returning player signs in as")
            ->option_text("USER");
    // Both answer the same login window, and RunFrames makes a single choice of them. CLI11
    // applies an exclusion in both directions.
    guestOption->excludes(signInOption);
    cli.add_flag("--hangar", options.hangar,
                 "Once in the lobby, place a group, upgrade a unit kind and remove the group "
                 "again (before --battle)");
    cli.add_flag(
        "--battle", options.battle,
        "Once in the lobby, start a battle, fight it to its result and go back to the lobby");
    std::string script;
    auto* scriptOption =
        cli.add_option("--script", script,
                       "Play the commands of FILE (\"-\": standard input) once the lobby is open; "
                       "see README")
            ->option_text("FILE");
    // An exclusion by name needs the option registered already, so --battle and --hangar must come
    // before this line. RunFrames does not step the scripted player while a script runs, so the
    // three options would have no effect beside one.
    scriptOption->excludes(guestOption)->excludes("--battle")->excludes("--hangar");
    std::string scene;
    auto* sceneOption =
        cli.add_option("--scene", scene,
                       "Run a developer scene instead of the game and print its tallies: " +
                           CLI::detail::join(game::DevSceneNames(), ", "))
            ->option_text("NAME")
            ->check(CLI::IsMember(game::DevSceneNames()));
    // A developer scene runs in place of RunFrames, which is what plays scripts and writes the
    // hashes.
    sceneOption->excludes(scriptOption)->excludes(frameHashesOption);
    int autoplay = 0;
    auto* autoplayOption =
        cli.add_option("--autoplay", autoplay,
                       "Play N battles on the game's own (deploy, fight, upgrade, watch the "
                       "advert when the credits run out), as fast as the frames run; one line a "
                       "battle and a tally")
            ->option_text("N");
    // One player at a time has the controls: RunFrames steps either the automatic player or the
    // scripted one, never both.
    autoplayOption->excludes(scriptOption)
        ->excludes(guestOption)
        ->excludes("--battle")
        ->excludes("--hangar")
        ->excludes(sceneOption);
    // Starts as the name of the default outcome, so that the conversion after the parse also has a
    // name to work on without --advert.
    std::string advert(engine::AdOutcomeName(options.advert));
    cli.add_option("--advert", advert,
                   "How every rewarded advert goes: rewarded-closed, closed-rewarded, closed, "
                   "failed or silence (no answer: the advert window gives up after its time-out)")
        ->option_text("OUTCOME")
        ->check([](const std::string& name) {
            // To CLI11 an empty result means the value passed; other text becomes the error
            // message.
            return engine::AdOutcomeFromName(name) ? std::string()
                                                   : "\"" + name + "\" is not an advert outcome";
        });
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would be
    // reported as an error with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "starsquad: " << e.what() << " (see --help)\n";
        return 2;
    }
    if (*framesOption) {
        if (frames < 0) {
            std::cerr << "starsquad: --frames: " << frames
                      << " is not a number of frames (see --help)\n";
            return 2;
        }
        options.frames = frames;
    }
    // Copied only when given, so that an absent option stays distinct from a value: --seed 0 is a
    // seed, no --seed is none.
    if (*seedOption) options.seed = seed;
    if (*scriptOption) options.script = script;
    if (*sceneOption) options.scene = scene;
    if (*autoplayOption) {
        if (autoplay < 1) {
            std::cerr << "starsquad: --autoplay: " << autoplay
                      << " is not a number of battles (1 or more; see --help)\n";
            return 2;
        }
        options.autoplay = autoplay;
    }
    if (*frameHashesOption) options.frameHashes = frameHashes;
    if (*clockOption) {
        // A text that cannot be read leaves the field empty, which the next test turns into the
        // refusal.
        options.clock = ParseDateTime(clock);
        if (!options.clock) {
            std::cerr << "starsquad: --clock: \"" << clock
                      << "\" is not a date and time \"yyyy-MM-dd HH:mm:ss\" (see --help)\n";
            return 2;
        }
    }
    if (*deviceIdOption) {
        if (!IsDeviceId(deviceId)) {
            std::cerr << "starsquad: --device-id: \"" << deviceId
                      << "\" is not 32 lowercase hex digits (see --help)\n";
            return 2;
        }
        options.deviceId = deviceId;
    }
    if (*frameStepOption) {
        std::size_t used = 0;
        float step = 0;
        // stof stops at the first character it cannot use and puts the count in `used`: "0.5s"
        // gives 3 of 4 characters and is refused below. It throws on "abc" and on "1e99", which a
        // float cannot hold.
        try {
            step = std::stof(frameStep, &used);
        } catch (const std::exception&) {
            // 0 cannot match the length of a text with characters in it. For an empty text it does
            // match, but `step` is still 0 and fails the range test.
            used = 0;
        }
        // isfinite is needed for "nan": its comparisons with both limits are false, so the range
        // test alone would accept it.
        if (used != frameStep.size() || !std::isfinite(step) || step < 0.001f || step > 1.0f) {
            std::cerr << "starsquad: --frame-step: \"" << frameStep
                      << "\" is not a number of seconds from 0.001 to 1 (see --help)\n";
            return 2;
        }
        options.frameStep = step;
    }
    // IsMember has already limited the text to three names, so the last branch stands for "info"
    // alone.
    options.logLevel = logLevel == "error"     ? engine::LogLevel::Error
                       : logLevel == "warning" ? engine::LogLevel::Warning
                                               : engine::LogLevel::Info;
    // The dereference relies on the check above: a name that gives no outcome has already ended
    // the parse.
    options.advert = *engine::AdOutcomeFromName(advert);
    if (*signInOption) {
        // The name is checked before it reaches Options, because RunHeadless hands it to the games
        // service as the user to sign in.
        if (!engine::LocalGamesService::IsValidName(signIn)) {
            std::cerr << "starsquad: --sign-in: \"" << signIn
                      << "\" is not a user id (1 to 100 letters, digits or -._~; see --help)\n";
            return 2;
        }
        options.signIn = signIn;
    }
    // No exit code: the options are complete and the caller goes on to the run.
    return std::nullopt;
}

}  // namespace app
