#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// An advisory lock on the file ".lock" in a folder, held while the object lives: one run per
// data folder, so two runs never race to make its device identifier or write its saves.
class FolderLock {
public:
    // The lock, or none with the reason in `error` (another process holds it, or the folder
    // cannot hold the lock file).
    static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder,
                                               std::string& error);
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
