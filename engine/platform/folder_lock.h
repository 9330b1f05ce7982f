#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/result.h"

namespace engine {

// An advisory lock on the file ".lock" in a folder, held while the object lives: one run per
// data folder, so two runs never race to make its device identifier or write its saves.
class FolderLock {
public:
    // The lock, or the reason there is none (another process holds it, or the folder cannot
    // hold the lock file).
    static Result<std::unique_ptr<FolderLock>> Acquire(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Whether the folder is locked (by this or another process) at the moment.
    static bool IsLocked(const std::filesystem::path& folder);

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace engine
