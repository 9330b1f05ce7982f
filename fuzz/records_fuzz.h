#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/player/player_records.h"

namespace fuzz {

[[noreturn]] inline void Broken(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

// A refusal must say why; what is accepted must be written again and read back the same.
template <game::SavedRecord Record, class Read, class Write>
void CheckRecord(const engine::Result<Record>& read, Read reread, Write write) {
    if (!read.Ok()) {
        if (read.Error().empty()) Broken("refused without a reason", "");
        return;
    }
    const auto written = write(read.Value());
    if (!written.Ok()) Broken("accepted record not written again", written.Error());
    const auto again = reread(written.Value());
    if (!again.Ok()) Broken("written record not read back", again.Error());
    if (!(again.Value() == read.Value())) Broken("record changed on the way round", "");
}

}  // namespace fuzz
