#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    WebGLPlayer
};

// Values of Application::sleepTimeout() besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// What the game asks of the application it runs as.
class Application {
public:
    // The platform the game believes it runs on; LinuxPlayer unless set (tests play the others).
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // Android and iPhone.
    static bool isMobilePlatform();

    // The packaged read-only asset folder; by default "StreamingAssets" beside the executable.
    static std::string streamingAssetsPath();
    static void SetStreamingAssetsPath(const std::string& path);

    // The writable folder of the player's data, absolute and without a trailing separator;
    // created on first use. By default $XDG_DATA_HOME/starsquad, else ~/.local/share/starsquad.
    static std::string persistentDataPath();
    // An empty path goes back to the default.
    static void SetPersistentDataPath(const std::string& path);

    // Asks the frame loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    // Frames per second to aim for; -1 is the platform's default, as is any value below 1.
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Seconds of idleness before the screen dims, or a SleepTimeout value (SystemSetting by
    // default). Other values are refused with a warning.
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace engine
