/*
 * Holds a folder for one run through a non-blocking flock on a file inside it. The lock belongs to
 * the open descriptor, so closing that releases it, and the file left behind does not mean the
 * folder is in use.
 */
#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/runtime/text.h"

namespace engine {

namespace {

constexpr const char* kLockName = ".lock";

int OpenLockFile(const std::filesystem::path& folder) {
    return ::open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
}

}  // namespace

Result<std::unique_ptr<FolderLock>> FolderLock::Acquire(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error is ignored: if the folder is still missing, the open below fails and gives the
    // reason.
    std::filesystem::create_directories(folder, ec);
    const int fd = OpenLockFile(folder);
    if (fd < 0) {
        return Failure{Format("the lock file in {0} could not be opened: {1}", folder.string(),
                              std::strerror(errno))};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno.
        const int code = errno;
        ::close(fd);
        return Failure{code == EWOULDBLOCK
                           ? Format("the data folder {0} is in use by another run", folder.string())
                           : Format("the data folder {0} could not be locked: {1}", folder.string(),
                                    std::strerror(code))};
    }
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::close(fd_);
}

bool FolderLock::IsLocked(const std::filesystem::path& folder) {
    const int fd = ::open((folder / kLockName).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // This separate open conflicts even with a lock held by this same process; a lock gained here
    // ends at the close.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return locked;
}

}  // namespace engine
