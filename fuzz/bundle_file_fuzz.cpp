// The bundle file reader: a file it accepts is written again to the same bytes' meaning.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/bundle_file.h"
#include "fuzz/records_fuzz.h"

// Reads the input, writes the result and reads that back. The two readings are compared, not the
// bytes, since the written form may differ from the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto contents = engine::ReadBundleFile(bytes);
    if (!contents) {
        // Refusing an input is a normal outcome, but it must come with a reason.
        if (contents.Error().empty()) fuzz::Broken("refused without a reason", "");
        return 0;
    }
    const std::string written = engine::WriteBundleFile(*contents);
    const auto again = engine::ReadBundleFile(written);
    if (!again) fuzz::Broken("written bundle not read back", again.Error());
    // Compares the name and the number of entries, not what the entries hold. Reading `again` here
    // relies on Broken not returning.
    if (again->name != contents->name || again->entries.size() != contents->entries.size()) {
        fuzz::Broken("bundle changed on the way round", contents->name);
    }
    return 0;
}
