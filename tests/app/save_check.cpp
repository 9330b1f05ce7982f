// save-check DATA_DIR [IRON]: reads the player's record files of a data folder as the game does
// and checks that they agree with each other, for the kill test of the save flows. Prints one
// line and exits 1 when a file present does not load or the records disagree. IRON is the
// player's iron before any upgrade (a new player's 500 by default).
// save-check --seed DATA_DIR IRON: writes a new player's records with IRON iron.
// save-check --credits DATA_DIR COUNT [ad-skip]: sets the battle credits of the folder's saved
// player, and buys the ad skip when asked, for the scripts that play the advert.
//
// Without battles won or iron bought, every operation keeps two sums: the energy free plus the
// cost of the placed groups, and the iron plus what the upgrade levels cost.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/files.h"
#include "engine/runtime/log.h"
#include "game/player/player_records.h"
#include "game/tables/fighter_data.h"

namespace {

namespace fs = std::filesystem;

int failures = 0;

void Fail(const std::string& what) {
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
}

template <game::SavedRecord Record>
bool Load(const fs::path& folder, const char* name, Record& record) {
    const fs::path path = folder / (std::string(name) + ".FI");
    if (!fs::exists(path)) return false;
    const auto bytes = engine::ReadFileBytes(path);
    if (!bytes) {
        Fail(bytes.Error());
        return false;
    }
    auto read = game::FromBinary<Record>(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!read) {
        Fail(path.string() + ": " + read.Error());
        return false;
    }
    record = std::move(read).Value();
    return true;
}

}  // namespace

template <game::SavedRecord Record>
bool Write(const fs::path& folder, const char* name, const Record& record) {
    const auto bytes = game::ToBinary(record);
    if (!bytes) return false;
    return engine::WriteFileAtomic(
               folder / (std::string(name) + ".FI"),
               std::string_view(reinterpret_cast<const char*>(bytes.Value().data()),
                                bytes.Value().size()))
        .Ok();
}

int main(int argc, char** argv) {
    engine::Log::SetConsoleEnabled(false);
    game::FighterData::InitFighterData();
    if (argc == 4 && std::string(argv[1]) == "--seed") {
        const fs::path folder = argv[2];
        fs::create_directories(folder);
        game::BasicData basic = game::NewPlayerBasicData();
        basic.Iron = std::stoull(argv[3]);
        const bool ok = Write(folder, "VersionData", game::NewPlayerVersionData()) &&
                        Write(folder, "BasicData", basic) &&
                        Write(folder, "MapData", game::NewPlayerMapData()) &&
                        Write(folder, "FighterUpgradeData", game::NewPlayerFighterUpgradeData());
        return ok ? 0 : 1;
    }
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "--credits") {
        const fs::path folder = argv[2];
        game::BasicData basic;
        if (!Load(folder, "BasicData", basic)) {
            std::fprintf(stderr, "%s: no saved player to change\n", argv[2]);
            return 1;
        }
        const std::string_view text = argv[3];
        unsigned count = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (error != std::errc{} || end != text.data() + text.size() || count > 255 ||
            (argc == 5 && std::string(argv[4]) != "ad-skip")) {
            std::fprintf(stderr, "usage: %s --credits DATA_DIR 0-255 [ad-skip]\n", argv[0]);
            return 2;
        }
        basic.AdCount = static_cast<std::uint8_t>(count);
        basic.IsAdSkip = argc == 5;
        return Write(folder, "BasicData", basic) ? 0 : 1;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr,
                     "usage: %s DATA_DIR [IRON] | --seed DATA_DIR IRON | --credits DATA_DIR COUNT "
                     "[ad-skip]\n",
                     argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    // A commit cut short by a kill is the next start's to finish: until then only each file
    // is checked, not whether they agree.
    bool commitPending = false;
    for (const auto& entry : fs::directory_iterator(folder))
        commitPending =
            commitPending || entry.path().filename().string().rfind(".commit-intent-", 0) == 0;
    const std::uint64_t startIron = argc == 3 ? std::stoull(argv[2]) : 500;
    game::VersionData version;
    game::BasicData basic = game::NewPlayerBasicData();
    game::MapData map = game::NewPlayerMapData();
    game::FighterUpgradeData levels = game::NewPlayerFighterUpgradeData();
    const int present = Load(folder, "VersionData", version) + Load(folder, "BasicData", basic) +
                        Load(folder, "MapData", map) + Load(folder, "FighterUpgradeData", levels);
    if (commitPending) {
        std::printf("%s %d files load; a commit waits for the next start\n",
                    failures == 0 ? "ok" : "FAIL", present);
        return failures == 0 ? 0 : 1;
    }
    if (present != 0 && present != 4) Fail(std::to_string(present) + " of the 4 record files");
    if (present == 4 && version.Version != 1) Fail("version " + std::to_string(version.Version));

    const game::BasicData fresh = game::NewPlayerBasicData();
    std::uint64_t energy = basic.Energy;
    for (const game::PawnInfo& pawn : map.Pawns) {
        if (const auto* info = game::FighterData::Find(static_cast<game::PawnKind>(pawn.Type)))
            energy += info->energy;
    }
    std::uint64_t startEnergy = fresh.Energy;
    for (const game::PawnInfo& pawn : game::NewPlayerMapData().Pawns)
        startEnergy += game::FighterData::Find(static_cast<game::PawnKind>(pawn.Type))->energy;
    if (present == 4 && basic.BattleStage == 0 && energy != startEnergy) {
        Fail("torn: energy and groups sum to " + std::to_string(energy) + ", not " +
             std::to_string(startEnergy));
    }
    std::uint64_t iron = basic.Iron;
    for (int kind = 0; kind < game::PlayerPawnKindCount; ++kind) {
        for (int level = 0; level < levels.Level[static_cast<std::size_t>(kind)]; ++level)
            iron += game::FighterData::UpgradePrice(static_cast<game::PawnKind>(kind),
                                                    static_cast<std::uint8_t>(level));
    }
    if (present == 4 && basic.BattleStage == 0 && iron != startIron) {
        Fail("torn: iron and upgrades sum to " + std::to_string(iron) + ", not " +
             std::to_string(startIron));
    }
    if (failures == 0) {
        std::printf("ok %d files, iron %llu, energy %u, %zu groups, credits %d%s\n", present,
                    static_cast<unsigned long long>(basic.Iron), basic.Energy, map.Pawns.size(),
                    basic.AdCount, basic.IsAdSkip ? ", ad-skip" : "");
    }
    return failures == 0 ? 0 : 1;
}
