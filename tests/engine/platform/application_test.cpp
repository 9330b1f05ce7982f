/*
 * Checks the process-wide application state: platform, quit request, frame rate, sleep timeout,
 * and the folders for assets and saved data. Tests start from the fixture's reset state with the
 * data folder set inside a temporary root, change a value through a static setter and read it back
 * through the getter. Where input is refused or a folder cannot be made, the log is captured too,
 * because the number of lines is part of what is promised. The test of the default data folder
 * also swaps environment variables and resets again to drop the fixture's folder.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/runtime/log.h"
#include "platform_fixture.h"

namespace engine {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // Only the pointer to the name is kept, so the name must outlive the object. The old value is
    // copied, because the text getenv returns may change once setenv runs.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        // Null unsets the variable for the scope, while "" leaves it set but empty; the tests need
        // both.
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was unset before is unset again, not left behind as an empty one.
    ~ScopedEnvironment() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Empty when the variable was not set, which differs from holding an empty text.
    std::optional<std::string> old_;
};

using ApplicationTest = testing::PlatformTest;

TEST_F(ApplicationTest, DefaultsComeBackOnReset) {
    Application::SetPlatform(RuntimePlatform::Android);
    Application::Quit();
    Application::SetTargetFrameRate(25);
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    Application::SetStreamingAssetsPath((root_ / "assets").string());

    // Each value set above differs from its default, so a field that the reset missed would show
    // up below.
    ResetPlatform();
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_EQ(Application::sleepTimeout(), SleepTimeout::SystemSetting);
    // The default assets folder lies beside the running binary, which /proc/self/exe links to, and
    // does not depend on the working folder.
    EXPECT_EQ(Application::streamingAssetsPath(),
              (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "StreamingAssets")
                  .string());
}

TEST_F(ApplicationTest, OnlyAndroidAndIPhoneAreMobile) {
    const std::pair<RuntimePlatform, bool> cases[] = {
        {RuntimePlatform::LinuxPlayer, false}, {RuntimePlatform::WindowsPlayer, false},
        {RuntimePlatform::OSXPlayer, false},   {RuntimePlatform::Android, true},
        {RuntimePlatform::IPhonePlayer, true}, {RuntimePlatform::WebGLPlayer, false},
    };
    for (const auto& [platform, mobile] : cases) {
        Application::SetPlatform(platform);
        EXPECT_EQ(Application::platform(), platform);
        // The number is printed because a failure in a table loop does not otherwise tell which
        // row it came from.
        EXPECT_EQ(Application::isMobilePlatform(), mobile) << static_cast<int>(platform);
    }
}

TEST_F(ApplicationTest, QuitIsRemembered) {
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, FrameRateAndSleepTimeoutRefuseNonsense) {
    Application::SetTargetFrameRate(25);
    EXPECT_EQ(Application::targetFrameRate(), 25);
    // Zero does not keep the earlier 25: it falls back to the default of -1, and so does any
    // negative rate tried here.
    Application::SetTargetFrameRate(0);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::SetTargetFrameRate(-30);
    EXPECT_EQ(Application::targetFrameRate(), -1);

    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Application::sleepTimeout(), -1);
    Application::SetSleepTimeout(120);
    EXPECT_EQ(Application::sleepTimeout(), 120);
    LogCapture log;
    // Unlike the frame rate, a refused timeout leaves the stored value alone. Zero and -3 are
    // neither positive nor one of the named values -1 and -2, so 120 stays and each call logs one
    // line.
    Application::SetSleepTimeout(0);
    Application::SetSleepTimeout(-3);
    EXPECT_EQ(Application::sleepTimeout(), 120);
    EXPECT_EQ(log.Lines().size(), 2u);
    Application::SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_EQ(Application::sleepTimeout(), -2);
}

TEST_F(ApplicationTest, DataFolderIsCleanAbsoluteAndMadeOnFirstUse) {
    const auto folder = root_ / "deep" / "er";
    // The trailing slashes are dropped from the path. Setting it makes nothing on disk; the first
    // read makes the folder together with its missing parent "deep".
    Application::SetPersistentDataPath(folder.string() + "//");
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(Application::persistentDataPath(), folder.string());
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    // A relative folder is taken relative to the working folder of the moment it is set.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    Application::SetPersistentDataPath("rel/./x");
    // The working folder belongs to the whole process and is put back before the path is read, so
    // a path resolved only on reading would end up outside the root.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(Application::persistentDataPath(), (root_ / "rel" / "x").string());
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "rel" / "x"));

    // A folder that cannot be made is reported once, and the path is still given.
    Write(root_ / "file", "x");
    // "file" is a regular file, so no folder can be made below it, whatever rights the test runs
    // with.
    Application::SetPersistentDataPath((root_ / "file" / "sub").string());
    LogCapture log;
    EXPECT_EQ(Application::persistentDataPath(), (root_ / "file" / "sub").string());
    EXPECT_EQ(Application::persistentDataPath(), (root_ / "file" / "sub").string());
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(ApplicationTest, DefaultDataFolderFollowsTheUserDataDirectory) {
    {
        // setenv copies the value, so the temporary path behind this pointer only has to live
        // until the end of the statement.
        ScopedEnvironment xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
        // The fixture has set a data folder of its own; the reset drops it so that the default is
        // worked out from the environment.
        ResetPlatform();
        EXPECT_EQ(Application::persistentDataPath(), (root_ / "xdg" / "starsquad").string());
        EXPECT_TRUE(std::filesystem::is_directory(root_ / "xdg" / "starsquad"));
    }
    // Unset, empty and relative values all count as no user data directory, and the default then
    // comes from HOME.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        SCOPED_TRACE(xdg ? xdg : "unset");
        ScopedEnvironment unset("XDG_DATA_HOME", xdg);
        ScopedEnvironment home("HOME", (root_ / "home").c_str());
        ResetPlatform();
        EXPECT_EQ(Application::persistentDataPath(),
                  (root_ / "home" / ".local" / "share" / "starsquad").string());
    }
    // Setting an empty folder goes back to the default.
    ScopedEnvironment xdg("XDG_DATA_HOME", (root_ / "xdg").c_str());
    // A real folder is set first, so that the empty one has something to undo.
    Application::SetPersistentDataPath(data_.string());
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), (root_ / "xdg" / "starsquad").string());
}

}  // namespace
}  // namespace engine
