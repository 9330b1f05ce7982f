// seeds OUT PACKED SOURCES: writes a starting corpus for every fuzz target under OUT/<target>:
// sound records in both forms, settings files, saved-game and scores files, the packed bundles
// and manifest of PACKED (StreamingAssets), and the template and scene sources of SOURCES.

#include <xxhash.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/bundle_file.h"
#include "engine/platform/files.h"
#include "game/player/player_records.h"

namespace {

namespace fs = std::filesystem;

// Counts the files written and also numbers the settings seeds, so its value shows up in file
// names.
int written = 0;

// Makes the target's directory on first use, so OUT may start out empty. A directory that cannot
// be made throws and ends the program, while a file that cannot be written is merely left out of
// the count.
template <class Bytes>
void Put(const fs::path& dir, const std::string& name, const Bytes& bytes) {
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (out) ++written;
}

// Both forms keep the same file name and are told apart by their directory alone.
template <game::SavedRecord Record>
void Seed(const fs::path& out, const std::string& name, const Record& record) {
    if (auto bytes = game::ToBinary(record)) Put(out / "records-binary", name, bytes.Value());
    if (auto text = game::ToJson(record)) Put(out / "records-cloud", name, text.Value());
}

// Builds one line of JSON metadata, a newline, then the data as it is. The hash and size are
// worked out from the data, so the two parts agree: SavedGame("", 1) ends its line with
// "revision":1,"size":0} and nothing follows the newline. Changing the data after this call would
// break that agreement.
std::string SavedGame(const std::string& data, int revision) {
    // Sixteen hex digits for the 64-bit hash, zero-padded by %016llx, and the terminator.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(XXH3_64bits(data.data(), data.size())));
    return "{\"description\":\"Saved game at 2026-01-02 03:04:05\",\"hash\":\"" +
           std::string(hash) +
           "\",\"modified\":\"2026-01-02 03:04:05\",\"playedTime\":11045.0,\"revision\":" +
           std::to_string(revision) + ",\"size\":" + std::to_string(data.size()) + "}\n" + data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUT PACKED SOURCES\n", argv[0]);
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path packed = argv[2];
    const fs::path sources = argv[3];
    Seed(out, "version", game::NewPlayerVersionData());
    Seed(out, "uid", game::UUID{"5f2c0b6e-device"});
    Seed(out, "uid-none", game::UUID{});
    Seed(out, "basic", game::NewPlayerBasicData());
    Seed(out, "basic-max", game::BasicData{3001, UINT64_MAX, UINT32_MAX, 255, true});
    Seed(out, "map", game::NewPlayerMapData());
    Seed(out, "map-three", game::MapData{{{1, -2, 3}, {22, 114, 246}, {5, 42, 174}}});
    Seed(out, "map-empty", game::MapData{});
    game::FighterUpgradeData levels;
    for (std::size_t i = 0; i < levels.Level.size(); ++i)
        levels.Level[i] = static_cast<std::uint8_t>(i);
    Seed(out, "levels", levels);

    // Two whole files, the second with a string among its values, and one cut off in the middle of
    // a key to start the fuzzer on damaged input.
    for (const std::string& text :
         {std::string("{\n  \"Guest\": 1,\n  \"Language\": 3,\n  \"Login\": 0\n}\n"),
          std::string("{\n  \"Guest\": 0,\n  \"Login\": 1,\n  \"LoginID\": \"alice\",\n  "
                      "\"Sound\": 1\n}\n"),
          std::string("{\n  \"Guest\": 1,\n  \"Lang")}) {
        // The name is built before Put raises the count. With all 18 record files written, these
        // become settings-18, settings-19 and settings-20.
        Put(out / "settings", "settings-" + std::to_string(written), text);
    }

    // Large inputs too: a settings file of 20000 keys, a saved game of 1 MiB of data.
    std::string many = "{\n";
    for (int i = 0; i < 20000; ++i)
        many += "  \"Key" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
    // Each key in the loop ends with a comma, so this last one, without a comma, is what keeps the
    // object valid JSON.
    many += "  \"Guest\": 1\n}\n";
    Put(out / "settings", "settings-large", many);
    // 1 << 20 is 1048576 bytes of data after the metadata line.
    Put(out / "saved-games", "large", SavedGame(std::string(1 << 20, 'x'), 2));

    // Here the data is itself JSON, so the file holds a second object after the metadata line.
    if (auto basic = game::ToJson(game::NewPlayerBasicData())) {
        Put(out / "saved-games", "basic", SavedGame(basic.Value(), 3));
    }
    Put(out / "saved-games", "empty", SavedGame("", 1));
    Put(out / "saved-games", "scores", std::string("{\n  \"starsquad.battlestage\": 12\n}\n"));

    // The packed bundles as they are, and the manifest's own JSON.
    const fs::path bundles = packed / "AssetBundles" / "Linux";
    // The iterator throws when the directory is not there, so PACKED must contain
    // AssetBundles/Linux even if it is empty.
    for (const auto& entry : fs::recursive_directory_iterator(bundles)) {
        if (!entry.is_regular_file()) continue;
        const auto bytes = engine::ReadFileBytes(entry.path());
        if (!bytes) continue;
        // Turns the path below bundles into a flat name, such as ui/icons into ui-icons, so that
        // files of the same name in different folders stay apart and Put needs no subdirectories.
        std::string name = fs::relative(entry.path(), bundles).string();
        for (char& c : name)
            if (c == '/') c = '-';
        Put(out / "bundle-file", name, *bytes);
        // The raw bytes are already stored by now, so a file that does not read as a bundle still
        // serves as a seed for the bundle reader; it just yields no manifest.
        if (const auto contents = engine::ReadBundleFile(*bytes)) {
            for (const auto& item : contents->entries) {
                if (item.kind == engine::AssetKind::Manifest)
                    Put(out / "manifest", name, item.payload);
            }
        }
    }
    // Every template and scene source of the pack.
    for (const auto& entry : fs::recursive_directory_iterator(sources)) {
        const std::string name = entry.path().filename().string();
        // Only these two endings are taken; other files under SOURCES are passed over before they
        // are read.
        if (!entry.is_regular_file() ||
            (!name.ends_with(".template.json") && !name.ends_with(".scene.json"))) {
            continue;
        }
        if (const auto bytes = engine::ReadFileBytes(entry.path())) {
            std::string seed = fs::relative(entry.path(), sources).string();
            for (char& c : seed)
                if (c == '/') c = '-';
            // Templates and scenes share one directory because the target behind it hands each
            // input to both readers.
            Put(out / "templates", seed, *bytes);
        }
    }
    std::printf("seeds: %d seed files\n", written);
    // Unlike the record seeds there is no fixed total, since the number of bundles and sources
    // depends on the directories given.
    return written > 0 ? 0 : 1;
}
