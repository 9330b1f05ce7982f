#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/runtime/result.h"

namespace engine {

// Replaces the file at `path` with `bytes` so that a crash or failure never leaves half a file:
// the bytes go to a temporary file in the same folder, are flushed to storage and the temporary
// is renamed over the target. On failure the old file is untouched, the temporary is removed and
// the reason is given back (the caller logs it).
Result<> WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a file, or the reason there is none.
Result<std::string> ReadFileBytes(const std::filesystem::path& path);

// The steps of WriteFileAtomic, in order.
enum class AtomicWriteStep { Create, Write, Flush, Close, Rename };

// Test hook: the next WriteFileAtomic fails at `step` as if the system had refused it (a failed
// write leaves part of the bytes in the temporary). Cleared by use and by ResetPlatform.
void FailNextAtomicWrite(AtomicWriteStep step);

}  // namespace engine
