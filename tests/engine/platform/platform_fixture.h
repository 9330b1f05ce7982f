/*
 * Gives platform tests a temporary root with a data folder inside it, set as the application's
 * persistent folder. Platform state is shared by the whole process, so it is reset around each
 * test; the helpers restart the platform, read and write files through the engine's own calls, and
 * list folders.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/application.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "support/temp_folder.h"

namespace engine::testing {

// A fresh data folder per test, with the platform state reset before and after.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must come before the folder is set, since it would put the default folder
        // back.
        ResetPlatform();
        root_ = folder_.path();
        data_ = root_ / "data";
        std::filesystem::create_directories(data_);
        Application::SetPersistentDataPath(data_.string());
    }
    void TearDown() override { ResetPlatform(); }

    // Restarting the game: nothing but the files survive.
    void Restart(const std::filesystem::path& folder) {
        // An injected clock source is dropped here too, so a test that needs a fixed time sets it
        // again after each restart.
        ResetPlatform();
        Application::SetPersistentDataPath(folder.string());
    }
    void Restart() { Restart(data_); }

    static std::string Read(const std::filesystem::path& path) {
        auto bytes = ReadFileBytes(path);
        // A failed read marks the test as failed but returns an empty text, so the test carries
        // on.
        EXPECT_TRUE(bytes) << bytes.Error();
        return bytes ? *bytes : "";
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        const auto written = WriteFileAtomic(path, bytes);
        // A fatal assertion returns from this helper only; the calling test goes on with its next
        // line.
        ASSERT_TRUE(written) << written.Error();
    }
    // Every entry of a folder, by name.
    static std::vector<std::string> Entries(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Folder iteration has no fixed order, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder_;
    std::filesystem::path root_;
    std::filesystem::path data_;
};

}  // namespace engine::testing
