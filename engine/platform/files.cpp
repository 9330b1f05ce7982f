#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "engine/platform/reset.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"

namespace engine {
namespace {

struct FileState {
    std::optional<AtomicWriteStep> failNext;
};

FileState& State() {
    static FileState state;
    return state;
}

std::optional<AtomicWriteStep> TakeInjectedFailure() {
    auto step = State().failNext;
    State().failNext.reset();
    return step;
}

std::string SystemError(int code) {
    return std::strerror(code);
}

// Unique per process and call; the shared game random source is left alone so that writing a
// file never changes a seeded battle.
std::string TemporarySuffix() {
    static unsigned counter = 0;
    static const unsigned salt = [] {
        try {
            return static_cast<unsigned>(std::random_device{}());
        } catch (...) {
            return 0u;
        }
    }();
    return Format("{0}-{1}-{2}", static_cast<long long>(::getpid()), salt, counter++);
}

Failure Fail(std::string text) {
    return Failure{std::move(text)};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result, since a failed close can mean lost data.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes, int& errorCode) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            errorCode = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; the new content is already in place, so a failure here
// only weakens the guarantee after a power cut and is reported as a warning.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        Log::Warning(
            Format("Could not flush the folder {0}: {1}", folder.string(), SystemError(errno)));
    }
    if (fd >= 0) ::close(fd);
}

}  // namespace

Result<> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const auto injected = TakeInjectedFailure();
    auto refused = [&](AtomicWriteStep step) { return injected == step; };

    if (path.empty() || !path.has_filename()) {
        return Fail(Format("Could not write \"{0}\": not a file path", path.string()));
    }
    const std::filesystem::path folder =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    const std::filesystem::path temporary =
        folder / Format(".{0}.tmp-{1}", path.filename().string(), TemporarySuffix());

    auto failAfterCreate = [&](const std::string& what, int code) -> Result<> {
        ::unlink(temporary.c_str());
        return Fail(Format("Could not write {0}: {1} the temporary file {2} failed: {3}",
                           path.string(), what, temporary.string(), SystemError(code)));
    };

    if (refused(AtomicWriteStep::Create)) {
        return Fail(Format("Could not write {0}: creating the temporary file {1} failed: {2}",
                           path.string(), temporary.string(), SystemError(EACCES)));
    }
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        return Fail(Format("Could not write {0}: creating the temporary file {1} failed: {2}",
                           path.string(), temporary.string(), SystemError(errno)));
    }

    int code = 0;
    if (refused(AtomicWriteStep::Write)) {
        WriteAll(fd.get(), bytes.substr(0, bytes.size() / 2), code);
        return failAfterCreate("writing", ENOSPC);
    }
    if (!WriteAll(fd.get(), bytes, code)) return failAfterCreate("writing", code);

    if (refused(AtomicWriteStep::Flush)) return failAfterCreate("flushing", EIO);
    if (::fsync(fd.get()) != 0) return failAfterCreate("flushing", errno);

    if (refused(AtomicWriteStep::Close)) {
        fd.Close();
        return failAfterCreate("closing", EIO);
    }
    if (fd.Close() != 0) return failAfterCreate("closing", errno);

    if (refused(AtomicWriteStep::Rename)) return failAfterCreate("renaming", EACCES);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return failAfterCreate("renaming", errno);

    SyncFolder(folder);
    return {};
}

Result<std::string> ReadFileBytes(const std::filesystem::path& path) {
    auto fail = [&](const char* what, int code) -> Result<std::string> {
        return Fail(
            Format("Could not read {0}: {1} failed: {2}", path.string(), what, SystemError(code)));
    };
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return fail("opening", errno);

    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("reading", errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void FailNextAtomicWrite(AtomicWriteStep step) {
    State().failNext = step;
}

namespace detail {
void ResetFiles() {
    State().failNext.reset();
}
}  // namespace detail

}  // namespace engine
