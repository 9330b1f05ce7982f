// Every local record layout over the same bytes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/records_fuzz.h"

namespace {

// The first read happens before CheckRecord is called; the lambdas go along so that it can write
// the record and read those new bytes back with the same layout.
template <game::SavedRecord Record>
void Check(std::span<const std::uint8_t> bytes) {
    const auto read = [](std::span<const std::uint8_t> b) { return game::FromBinary<Record>(b); };
    const auto write = [](const Record& r) { return game::ToBinary(r); };
    fuzz::CheckRecord<Record>(read(bytes), read, write);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // A refusal by one layout returns normally, so the layouts after it still get the input.
    Check<game::VersionData>(bytes);
    Check<game::UUID>(bytes);
    Check<game::BasicData>(bytes);
    Check<game::MapData>(bytes);
    Check<game::FighterUpgradeData>(bytes);
    return 0;
}
