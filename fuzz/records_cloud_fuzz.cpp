// Every cloud record over the same text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/records_fuzz.h"

namespace {

template <game::SavedRecord Record>
void Check(std::string_view text) {
    // Fixes the record type, so that text written from an accepted record is read back as that
    // same type.
    const auto read = [](std::string_view t) { return game::FromJson<Record>(t); };
    const auto write = [](const Record& r) { return game::ToJson(r); };
    fuzz::CheckRecord<Record>(read(text), read, write);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view is bounded by size alone: the bytes carry no terminator and may include zeros or
    // text that is not JSON.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check<game::VersionData>(text);
    Check<game::UUID>(text);
    Check<game::BasicData>(text);
    Check<game::MapData>(text);
    Check<game::FighterUpgradeData>(text);
    return 0;
}
