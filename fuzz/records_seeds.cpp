// records_seeds BINARY_DIR CLOUD_DIR: writes sound records of every layout in both forms.

#include <cstdio>
#include <fstream>
#include <string>

#include "game/player/player_records.h"

namespace {

// Files whose stream was still good after the write call; main compares it with the total it
// expects.
int written = 0;

// Takes any container with data() and size() over one-byte elements, so binary bytes and JSON text
// share it. The directory must exist already: an ofstream creates none, and a failed open leaves
// the stream bad, so the file is not counted.
template <class Bytes>
void Put(const std::string& dir, const std::string& name, const Bytes& bytes) {
    std::ofstream out(dir + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (out) ++written;
}

// A form that cannot be produced is passed over without a message and shows only as a lower count
// at the end.
template <game::SavedRecord Record>
void Seed(const char* binaryDir, const char* cloudDir, const std::string& name,
          const Record& record) {
    if (auto bytes = game::ToBinary(record)) Put(binaryDir, name, bytes.Value());
    if (auto text = game::ToJson(record)) Put(cloudDir, name, text.Value());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s BINARY_DIR CLOUD_DIR\n", argv[0]);
        return 2;
    }
    const char* binary = argv[1];
    const char* cloud = argv[2];
    Seed(binary, cloud, "version", game::NewPlayerVersionData());
    Seed(binary, cloud, "uid", game::UUID{"5f2c0b6e-device"});
    Seed(binary, cloud, "uid-none", game::UUID{});
    Seed(binary, cloud, "basic", game::NewPlayerBasicData());
    Seed(binary, cloud, "basic-max", game::BasicData{3001, UINT64_MAX, UINT32_MAX, 255, true});
    Seed(binary, cloud, "map", game::NewPlayerMapData());
    Seed(binary, cloud, "map-three", game::MapData{{{1, -2, 3}, {22, 114, 246}, {5, 42, 174}}});
    Seed(binary, cloud, "map-empty", game::MapData{});
    // Each level equals its own index, so two levels swapped or shifted by a layout would show.
    game::FighterUpgradeData levels;
    for (std::size_t i = 0; i < levels.Level.size(); ++i)
        levels.Level[i] = static_cast<std::uint8_t>(i);
    Seed(binary, cloud, "levels", levels);
    std::printf("records_seeds: %d seed files\n", written);
    // Nine records in two forms make 18 files; a single one missing turns the exit code to 1.
    return written == 18 ? 0 : 1;
}
