#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/runtime/result.h"

namespace engine {

// Replaces the file at `path` with `bytes` so that a crash or failure never leaves half a file:
// the bytes go to a temporary file in the same folder, are flushed to storage and the temporary
// is renamed over the target. On failure the old file is untouched, the temporary is removed and
// the reason is given back (the caller logs it).
Result<> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// One file of a commit: its path and its new content.
struct FileWrite {
    std::filesystem::path path;
    std::string bytes;
};

// Replaces several files of one folder together, so that a crash leaves all of them new or all
// of them old: every temporary is written, then they are flushed together, an intent record
// standing for the renames is made durable with one flush of the folder, the temporaries are
// renamed over their targets and the record is removed. A start that finds the record finishes the
// renames (RecoverFileCommits). On a failure before the renames nothing changes and the reason is
// given back. Files of different folders are refused.
Result<> CommitFiles(std::span<const FileWrite> files);

// Finishes the commits of CommitFiles that a crash interrupted in `folder`: the temporaries of
// an intent record still there are renamed over their targets. A commit cut short before its
// record is discarded: its temporaries are left to RemoveStaleTemporaries. Returns the number of
// files renamed.
int RecoverFileCommits(const std::filesystem::path& folder);

// Removes the temporaries of WriteFileAtomic and CommitFiles in `folder` (and its subfolders
// when `recursive`) whose writing process is gone. Returns the number removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder, bool recursive);

// Reads above this size are refused unless the caller gives its own cap.
inline constexpr std::size_t kDefaultMaxReadBytes = 64u << 20;

// The whole content of a regular file of at most `maxBytes`, or the reason there is none.
// Anything but a regular file (a folder, a FIFO, a device) is refused without waiting on it.
Result<std::string> ReadFileBytes(const std::filesystem::path& path,
                                  std::size_t maxBytes = kDefaultMaxReadBytes);

// How many writes of WriteFileAtomic and CommitFiles have failed since the start (or the last
// ResetPlatform): what a run reports at its end.
int FailedWriteCount();
// Counts a save refused before it reached a file (one that would destroy what is there).
void CountRefusedWrite();

// The steps of WriteFileAtomic, in order.
enum class AtomicWriteStep { Create, Write, Flush, Close, Rename };

// Test hook: the process kills itself (SIGKILL) at its `n`th file operation from now (creating,
// writing, flushing, closing, renaming or removing a file of a save), 1 being the next; 0 turns
// it off. What the kill test of the save flows drives.
void KillAtFileOperation(long long n);

// Test hook: the next WriteFileAtomic (or CommitFiles, at its first file) fails at `step` as if the
// system had refused it (a failed write leaves part of the bytes in the temporary). Cleared by use
// and by ResetPlatform.
void FailNextAtomicWrite(AtomicWriteStep step);

}  // namespace engine
