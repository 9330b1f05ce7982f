/*
 * Holds the process-wide settings of the running program in one state object, built on first use,
 * which the static methods read and write. The two folder paths are worked out only when first
 * asked for and then cached, so a path set earlier means its default is never computed. Asking for
 * the data folder also tries to create it, which a separate flag limits to once per chosen folder.
 * Quitting is just a flag here that a caller has to poll.
 */
#include "engine/platform/application.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/platform/reset.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct ApplicationState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    // Empty until the getter works out the default or a setter supplies a path.
    std::optional<std::string> streamingAssets;
    std::optional<std::string> persistentData;
    // Set once creation of the current data folder has been attempted, even if that failed.
    bool persistentDataReady = false;
    bool quitRequested = false;
    int targetFrameRate = -1;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Absolute, lexically clean and without a trailing separator, so that callers can append
// "/" and a file name.
std::string Normalised(const fs::path& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(path, ec);
    // Without a usable working directory a relative path stays relative rather than becoming
    // empty.
    if (ec) absolute = path;
    absolute = absolute.lexically_normal();
    std::string text = absolute.string();
    // Normalising "/data/game/" keeps its last slash, which is cut here to give "/data/game"; the
    // size check leaves the root "/" whole.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// An unset variable and an empty one both come back as an empty string, so callers need only one
// test.
std::string EnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string DefaultPersistentDataPath() {
    // Relative values are ignored, as the XDG base directory rules ask.
    const std::string xdg = EnvironmentPath("XDG_DATA_HOME");
    if (!xdg.empty() && fs::path(xdg).is_absolute()) return Normalised(fs::path(xdg) / "starsquad");

    std::string home = EnvironmentPath("HOME");
    if (home.empty()) {
        if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
            // Copied at once, because getpwuid returns storage that a later call may overwrite.
            home = entry->pw_dir;
        }
    }
    if (!home.empty()) return Normalised(fs::path(home) / ".local" / "share" / "starsquad");

    // This relative name is resolved against the working directory, so the folder depends on where
    // the program was started.
    const std::string fallback = Normalised(fs::path("starsquad-data"));
    Log::Warning(Format("No home folder is known; keeping the player's data in {0}", fallback));
    return fallback;
}

std::string DefaultStreamingAssetsPath() {
    std::error_code ec;
    // On Linux this link names the running binary, so the assets are found whatever the working
    // directory is; only if it can't be read does the working directory decide.
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return Normalised(fs::path("StreamingAssets"));
    return Normalised(executable.parent_path() / "StreamingAssets");
}

}  // namespace

RuntimePlatform Application::platform() {
    return State().platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    State().platform = platform;
}

bool Application::isMobilePlatform() {
    const RuntimePlatform current = platform();
    return current == RuntimePlatform::Android || current == RuntimePlatform::IPhonePlayer;
}

std::string Application::streamingAssetsPath() {
    auto& path = State().streamingAssets;
    if (!path) path = DefaultStreamingAssetsPath();
    return *path;
}

void Application::SetStreamingAssetsPath(const std::string& path) {
    if (path.empty()) {
        State().streamingAssets.reset();
    } else {
        State().streamingAssets = Normalised(path);
    }
}

std::string Application::persistentDataPath() {
    ApplicationState& state = State();
    if (!state.persistentData) state.persistentData = DefaultPersistentDataPath();
    if (!state.persistentDataReady) {
        // Tried once per folder: a folder that cannot be made is reported here, and every
        // later write into it reports its own failure.
        state.persistentDataReady = true;
        std::error_code ec;
        fs::create_directories(*state.persistentData, ec);
        // The second test catches a path that exists but is no folder, where there may be no error
        // code to report.
        if (ec || !fs::is_directory(*state.persistentData)) {
            Log::Error(Format("Could not create the data folder {0}: {1}", *state.persistentData,
                              ec ? ec.message() : std::string("not a folder")));
        }
    }
    return *state.persistentData;
}

void Application::SetPersistentDataPath(const std::string& path) {
    ApplicationState& state = State();
    if (path.empty()) {
        state.persistentData.reset();
    } else {
        state.persistentData = Normalised(path);
    }
    // Cleared for the default too, so the next request creates the folder even if the path is
    // unchanged.
    state.persistentDataReady = false;
}

void Application::Quit() {
    State().quitRequested = true;
}

bool Application::IsQuitRequested() {
    return State().quitRequested;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // 60 is stored as 60, while 0 and -5 both become -1.
    State().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}

int Application::sleepTimeout() {
    return State().sleepTimeout;
}

void Application::SetSleepTimeout(int timeout) {
    // 30 passes as seconds, and -1 and -2 pass as named settings; 0 and -3 are refused and leave
    // the old value.
    if (timeout <= 0 && timeout != SleepTimeout::NeverSleep &&
        timeout != SleepTimeout::SystemSetting) {
        Log::Warning(Format("Sleep timeout {0} is neither seconds nor a known setting; kept {1}",
                            timeout, sleepTimeout()));
        return;
    }
    State().sleepTimeout = timeout;
}

namespace detail {
void ResetApplication() {
    // A fresh object also drops the cached paths, so the environment is read again on the next
    // request.
    State() = ApplicationState{};
}
}  // namespace detail

}  // namespace engine
