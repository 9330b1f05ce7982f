#include "engine/platform/files.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/reset.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// ".commit-intent-<id>" stands for the renames of the temporaries ending in ".c<id>".
constexpr const char* kIntentPrefix = ".commit-intent-";
constexpr const char* kCommitMark = ".c";

struct FileState {
    std::optional<AtomicWriteStep> failNext;
    int failedWrites = 0;
    long long killCountdown = 0;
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

void CountFailedWrite() {
    ++State().failedWrites;
}

// Every file operation of a save passes here, so the kill test can stop the process at each.
void FileOperation() {
    if (State().killCountdown > 0 && --State().killCountdown == 0) ::raise(SIGKILL);
}

std::string SystemError(int code) {
    return std::strerror(code);
}

// Unique per process and call; the shared game random source is left alone so that writing a
// file never changes a seeded battle. The process id comes first: the clean-up reads it.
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

fs::path TemporaryFor(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return folder / Format(".{0}.tmp-{1}", path.filename().string(), TemporarySuffix());
}

Failure Fail(std::string text) {
    CountFailedWrite();
    return Failure{std::move(text)};
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&&) = delete;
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

// Makes renames in the folder durable. Returns false (with the reason) when it could not.
bool SyncFolder(const fs::path& folder, std::string* reason = nullptr) {
    FileOperation();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    const int code = errno;
    if (fd >= 0) ::close(fd);
    if (!ok && reason != nullptr) *reason = SystemError(code);
    return ok;
}

// After the renames the new content is in place; a failed folder flush only weakens the
// guarantee after a power cut and is reported as a warning.
void SyncFolderAfterRename(const fs::path& folder) {
    std::string reason;
    if (!SyncFolder(folder, &reason)) {
        Log::Warning(Format("Could not flush the folder {0}: {1}", folder.string(), reason));
    }
}

// A temporary of a save between its writing and its flush: written in full, still open.
struct WrittenTemporary {
    fs::path path;
    Descriptor fd;
};

// Creates and writes one temporary and starts its way to storage without waiting for it, so
// that the flushes of several temporaries overlap. On failure the temporary is gone and
// `what`/`code` say why.
std::optional<WrittenTemporary> WriteTemporary(const fs::path& temporary, std::string_view bytes,
                                               const std::optional<AtomicWriteStep>& injected,
                                               const char*& what, int& code) {
    auto refused = [&](AtomicWriteStep step) { return injected == step; };
    what = "creating";
    if (refused(AtomicWriteStep::Create)) {
        code = EACCES;
        return std::nullopt;
    }
    FileOperation();
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        code = errno;
        return std::nullopt;
    }
    auto fail = [&](int error) {
        what = "writing";
        code = error;
        ::unlink(temporary.c_str());
        return std::nullopt;
    };
    FileOperation();
    if (refused(AtomicWriteStep::Write)) {
        int ignored = 0;
        WriteAll(fd.get(), bytes.substr(0, bytes.size() / 2), ignored);
        return fail(ENOSPC);
    }
    int error = 0;
    if (!WriteAll(fd.get(), bytes, error)) return fail(error);
    // Only a head start: the flush of FlushTemporaries is what the save relies on.
    ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    return WrittenTemporary{temporary, std::move(fd)};
}

// Helper threads of the saves, started on first use. They flush the files of one commit at the
// same time, so that each flush joins the storage's commit the others wait for instead of starting
// one of its own after it, and they close descriptors off the saving thread: the close of the last
// reference to a replaced or removed file frees its blocks, which can cost more than the rest of
// a save. A close that never comes loses nothing: the file is already unreachable and the system
// closes what is left at exit.
class FileWorkers {
public:
    static FileWorkers& Get() {
        // Never destroyed: the workers may still wait on it while the process exits.
        static FileWorkers* workers = [] {
            auto* made = new FileWorkers;
            ::pthread_atfork([] { Get().mutex_.lock(); }, [] { Get().mutex_.unlock(); },
                             [] { Get().AfterForkInChild(); });
            return made;
        }();
        return *workers;
    }

    // Flushes every descriptor of `fds` to storage, this thread and the workers together.
    // errors[i] is left as the reason the flush of fds[i] failed, or 0.
    void FlushTogether(std::span<const int> fds, std::span<int> errors) {
        Flushes job{fds, errors, 0, fds.size()};
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return flushes_ == nullptr; });
        if (fds.size() > 1 && Start()) {
            flushes_ = &job;
            if (idle_ > 0) work_.notify_all();
        }
        while (job.next < fds.size())
            FlushOne(job, lock);
        done_.wait(lock, [&] { return job.left == 0; });
        if (flushes_ == &job) {
            flushes_ = nullptr;
            done_.notify_all();
        }
    }

    void CloseLater(int fd) {
        if (fd < 0) return;
        std::unique_lock lock(mutex_);
        if (!Start()) {
            lock.unlock();
            ::close(fd);
            return;
        }
        closes_.push_back(fd);
        if (idle_ > 0) work_.notify_all();
    }

    // Returns once every descriptor handed to CloseLater so far is closed.
    void WaitUntilClosed() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return closes_.empty() && !closing_; });
    }

private:
    // The flushes of one commit; lives on the stack of FlushTogether until `left` is 0.
    struct Flushes {
        std::span<const int> fds;
        std::span<int> errors;
        std::size_t next;
        std::size_t left;
    };

    // One for each file of a commit of all records but the first, which the saver flushes, and
    // one for the closes.
    static constexpr int kWorkers = 4;

    FileWorkers() = default;

    // True when the workers run. Called with the lock held.
    bool Start() {
        try {
            for (; started_ < kWorkers; ++started_)
                std::thread([this] { Run(); }).detach();
        } catch (const std::system_error&) {
            // Those started do the work; with none, the caller does it alone.
        }
        return started_ > 0;
    }

    // Takes the next flush of `job` and waits for it without the lock.
    void FlushOne(Flushes& job, std::unique_lock<std::mutex>& lock) {
        const std::size_t i = job.next++;
        lock.unlock();
        const int error = ::fsync(job.fds[i]) == 0 ? 0 : errno;
        lock.lock();
        job.errors[i] = error;
        if (--job.left == 0) done_.notify_all();
    }

    bool FlushWaiting() const {
        return flushes_ != nullptr && flushes_->next < flushes_->fds.size();
    }
    // One worker at a time closes, so that the others stay free for flushes.
    bool CloseWaiting() const { return !closes_.empty() && !closing_; }

    void Run() {
        std::unique_lock lock(mutex_);
        std::vector<int> batch;
        for (;;) {
            ++idle_;
            work_.wait(lock, [this] { return FlushWaiting() || CloseWaiting(); });
            --idle_;
            if (FlushWaiting()) {
                FlushOne(*flushes_, lock);
                continue;
            }
            batch.swap(closes_);
            closing_ = true;
            lock.unlock();
            for (int fd : batch)
                ::close(fd);
            batch.clear();
            lock.lock();
            closing_ = false;
            done_.notify_all();
        }
    }

    // The workers do not come along into a forked child, and the waits they were in would hold
    // up the child's first wake-up: the child starts afresh (with the lock the fork took free
    // again) and closes its copies of what was waiting to be closed.
    void AfterForkInChild() {
        new (&mutex_) std::mutex;
        new (&work_) std::condition_variable;
        new (&done_) std::condition_variable;
        for (int fd : closes_)
            ::close(fd);
        closes_.clear();
        closing_ = false;
        flushes_ = nullptr;
        started_ = 0;
        idle_ = 0;
    }

    std::mutex mutex_;
    std::condition_variable work_;  // what the idle workers wait on
    std::condition_variable done_;  // what the savers wait on
    Flushes* flushes_ = nullptr;
    std::vector<int> closes_;
    bool closing_ = false;
    int started_ = 0;
    int idle_ = 0;
};

// Waits until the written temporaries are on storage, their flushes issued together, and closes
// them. On failure gives back which one failed, with `what`/`code` saying why; removing the
// temporaries is left to the caller.
std::optional<std::size_t> FlushTemporaries(std::span<WrittenTemporary> written,
                                            const std::optional<AtomicWriteStep>& injected,
                                            const char*& what, int& code) {
    auto fail = [&](std::size_t i, const char* step, int error) {
        what = step;
        code = error;
        return std::optional(i);
    };
    std::vector<int> fds;
    fds.reserve(written.size());
    for (const WrittenTemporary& file : written) {
        FileOperation();
        fds.push_back(file.fd.get());
    }
    if (injected == AtomicWriteStep::Flush) return fail(0, "flushing", EIO);
    std::vector<int> errors(fds.size(), 0);
    FileWorkers::Get().FlushTogether(fds, errors);
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (errors[i] != 0) return fail(i, "flushing", errors[i]);
    }
    for (std::size_t i = 0; i < written.size(); ++i) {
        FileOperation();
        if (i == 0 && injected == AtomicWriteStep::Close) {
            written[i].fd.Close();
            return fail(i, "closing", EIO);
        }
        if (written[i].fd.Close() != 0) return fail(i, "closing", errno);
    }
    return std::nullopt;
}

// Renames `from` over `to`, holding the file it replaces open across the rename so that freeing
// that file falls to the file workers. A missing target is fine.
bool Rename(const fs::path& from, const fs::path& to, int& code) {
    FileOperation();
    const int replaced = ::open(to.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        code = errno;
        if (replaced >= 0) ::close(replaced);
        return false;
    }
    FileWorkers::Get().CloseLater(replaced);
    return true;
}

void Remove(const fs::path& path) {
    FileOperation();
    ::unlink(path.c_str());
}

bool ProcessIsGone(long long pid) {
    if (pid <= 0) return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The writing process of one of our temporaries (".<name>.tmp-<pid>-..."), or none.
std::optional<long long> TemporaryOwner(const std::string& name) {
    if (name.empty() || name[0] != '.') return std::nullopt;
    const auto at = name.rfind(".tmp-");
    if (at == std::string::npos) return std::nullopt;
    const char* first = name.data() + at + 5;
    const char* last = name.data() + name.size();
    long long pid = 0;
    const auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end == first || end == last || *end != '-') return std::nullopt;
    return pid;
}

}  // namespace

Result<> WriteFileAtomic(const fs::path& path, std::string_view bytes) {
    const auto injected = TakeInjectedFailure();
    if (path.empty() || !path.has_filename()) {
        return Fail(Format("Could not write \"{0}\": not a file path", path.string()));
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::path temporary = TemporaryFor(path);

    const char* what = nullptr;
    int code = 0;
    auto written = WriteTemporary(temporary, bytes, injected, what, code);
    const bool flushed =
        written && !FlushTemporaries(std::span(&*written, 1), injected, what, code);
    if (!flushed) {
        if (written) ::unlink(temporary.c_str());
        return Fail(Format("Could not write {0}: {1} the temporary file {2} failed: {3}",
                           path.string(), what, temporary.string(), SystemError(code)));
    }
    if (injected == AtomicWriteStep::Rename) code = EACCES;
    if (injected == AtomicWriteStep::Rename || !Rename(temporary, path, code)) {
        ::unlink(temporary.c_str());
        return Fail(Format("Could not write {0}: renaming the temporary file {1} failed: {2}",
                           path.string(), temporary.string(), SystemError(code)));
    }
    SyncFolderAfterRename(folder);
    return {};
}

Result<> CommitFiles(std::span<const FileWrite> files) {
    auto injected = TakeInjectedFailure();
    if (files.empty()) return {};
    const fs::path folder =
        files.front().path.has_parent_path() ? files.front().path.parent_path() : fs::path(".");
    for (const FileWrite& file : files) {
        const fs::path parent = file.path.has_parent_path() ? file.path.parent_path() : ".";
        if (!file.path.has_filename() || parent != folder) {
            return Fail(Format("Could not commit {0}: every file of a commit lies in {1}",
                               file.path.string(), folder.string()));
        }
    }

    // The temporaries carry the commit's id and the intent record is named after it; only that
    // name counts, so the record needs no flush of its own: the files' flushes, issued together
    // once every file is written, then one of the folder.
    const std::string id = TemporarySuffix();
    std::vector<WrittenTemporary> written;
    written.reserve(files.size());
    std::vector<fs::path> temporaries;
    auto removeTemporaries = [&] {
        for (const fs::path& temporary : temporaries)
            ::unlink(temporary.c_str());
    };
    auto failFile = [&](const FileWrite& file, const fs::path& temporary, const char* what,
                        int code) {
        written.clear();
        removeTemporaries();
        return Fail(Format("Could not write {0}: {1} the temporary file {2} failed: {3}",
                           file.path.string(), what, temporary.string(), SystemError(code)));
    };
    const auto flushInjected = injected;
    for (const FileWrite& file : files) {
        const fs::path temporary =
            folder /
            Format(".{0}.tmp-{1}{2}{3}", file.path.filename().string(), id, kCommitMark, id);
        const char* what = nullptr;
        int code = 0;
        auto temporaryWritten = WriteTemporary(temporary, file.bytes, injected, what, code);
        if (!temporaryWritten) return failFile(file, temporary, what, code);
        injected.reset();
        temporaries.push_back(temporary);
        written.push_back(std::move(*temporaryWritten));
    }
    {
        const char* what = nullptr;
        int code = 0;
        if (const auto failed = FlushTemporaries(written, flushInjected, what, code))
            return failFile(files[*failed], temporaries[*failed], what, code);
    }
    written.clear();

    const fs::path intentPath = folder / (std::string(kIntentPrefix) + id);
    // The intent record is a second name of the first temporary, since only its name counts and
    // a new file costs more; where the folder takes no hard links, an empty file.
    FileOperation();
    if (::link(temporaries.front().c_str(), intentPath.c_str()) != 0) {
        const int intent =
            ::open(intentPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (intent < 0) {
            const int code = errno;
            removeTemporaries();
            return Fail(Format("Could not commit {0} files in {1}: the intent record failed: {2}",
                               files.size(), folder.string(), SystemError(code)));
        }
        ::close(intent);
    }
    std::string reason;
    // Once the folder is flushed the commit is as good as done.
    if (!SyncFolder(folder, &reason)) {
        ::unlink(intentPath.c_str());
        removeTemporaries();
        return Fail(Format("Could not commit {0} files in {1}: flushing the folder failed: {2}",
                           files.size(), folder.string(), reason));
    }
    // From here on a failed rename is finished by the next start's recovery. The renames reach
    // storage with the folder's next flush; until then the intent record stands for them.
    for (std::size_t i = 0; i < files.size(); ++i) {
        int code = 0;
        if (!Rename(temporaries[i], files[i].path, code)) {
            return Fail(
                Format("Could not commit {0}: renaming {1} failed: {2}; the next start "
                       "finishes the commit",
                       files[i].path.string(), temporaries[i].string(), SystemError(code)));
        }
    }
    Remove(intentPath);
    return {};
}

int RecoverFileCommits(const fs::path& folder) {
    std::error_code ec;
    std::vector<std::string> intents;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kIntentPrefix, 0) == 0) {
            intents.push_back(name.substr(std::string_view(kIntentPrefix).size()));
        } else {
            names.push_back(name);
        }
    }
    int renamed = 0;
    for (const std::string& id : intents) {
        const std::string mark = kCommitMark + id;
        for (const std::string& name : names) {
            // ".<target>.tmp-<id>.c<id>": the target is between the dot and ".tmp-".
            if (name.size() <= mark.size() ||
                name.compare(name.size() - mark.size(), mark.size(), mark) != 0)
                continue;
            const auto tmp = name.rfind(".tmp-");
            if (name[0] != '.' || tmp == std::string::npos || tmp < 2) continue;
            const std::string target = name.substr(1, tmp - 1);
            if (fs::symlink_status(folder / name, ec).type() != fs::file_type::regular) continue;
            int code = 0;
            if (!Rename(folder / name, folder / target, code)) {
                Log::Error(
                    Format("An interrupted save in {0} could not be finished: renaming {1} "
                           "failed: {2}",
                           folder.string(), name, SystemError(code)));
                return renamed;
            }
            ++renamed;
        }
        SyncFolderAfterRename(folder);
        Remove(folder / (std::string(kIntentPrefix) + id));
        Log::Info(Format("An interrupted save in {0} was finished ({1} files)", folder.string(),
                         renamed));
    }
    return renamed;
}

int RemoveStaleTemporaries(const fs::path& folder, bool recursive) {
    int removed = 0;
    std::error_code ec;
    auto visit = [&](const fs::directory_entry& entry) {
        std::error_code entryError;
        if (!entry.is_regular_file(entryError)) return;
        const auto owner = TemporaryOwner(entry.path().filename().string());
        if (!owner || !ProcessIsGone(*owner)) return;
        if (fs::remove(entry.path(), entryError)) ++removed;
    };
    if (recursive) {
        for (fs::recursive_directory_iterator
                 it(folder, fs::directory_options::skip_permission_denied, ec),
             end;
             !ec && it != end; it.increment(ec))
            visit(*it);
    } else {
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            visit(*it);
    }
    if (removed > 0) {
        Log::Info(Format("{0} temporary files of interrupted saves were removed from {1}", removed,
                         folder.string()));
    }
    return removed;
}

Result<std::string> ReadFileBytes(const fs::path& path, std::size_t maxBytes) {
    auto fail = [&](const std::string& what) -> Result<std::string> {
        return Failure{Format("Could not read {0}: {1}", path.string(), what)};
    };
    // Non-blocking, so that a FIFO in the way cannot hold the open.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) return fail("opening failed: " + SystemError(errno));
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fail("reading failed: " + SystemError(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return fail(Format("{0} bytes is more than the {1} allowed",
                           static_cast<long long>(info.st_size), maxBytes));
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("reading failed: " + SystemError(errno));
        }
        // The file may grow while it is read.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            return fail(Format("more than the {0} bytes allowed", maxBytes));
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

int FailedWriteCount() {
    return State().failedWrites;
}

void CountRefusedWrite() {
    CountFailedWrite();
}

void KillAtFileOperation(long long n) {
    State().killCountdown = n > 0 ? n : 0;
}

void FailNextAtomicWrite(AtomicWriteStep step) {
    State().failNext = step;
}

namespace detail {
void ResetFiles() {
    // What a restart would have closed.
    FileWorkers::Get().WaitUntilClosed();
    State().failNext.reset();
    State().failedWrites = 0;
    State().killCountdown = 0;
}
}  // namespace detail

}  // namespace engine
