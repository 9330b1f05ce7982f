/*
 * Answers queries about a stage number and routes it to the function that builds its formation.
 * Planet names and cap records live in one function-local Tables object that InitStageData fills,
 * so that call has to come before Planets or GetPawnCountInfo can give real content. The other
 * queries work from constants alone.
 */
#include "game/tables/stage_data.h"

#include "engine/runtime/log.h"

namespace game {
namespace {

struct Tables {
    std::vector<std::string> planets;
    std::vector<PawnCountInfo> pawnCountInfos;
};

Tables& Shared() {
    static Tables tables;
    return tables;
}

// Kinds below the given one get 16, the rest 12.
PawnCountInfo Caps(int firstKindAt12) {
    PawnCountInfo info;
    for (int kind = 0; kind < static_cast<int>(info.counts.size()); ++kind) {
        // Caps(1) gives 16 to kind 0 alone, Caps(12) to kinds 0 to 11.
        info.counts[static_cast<std::size_t>(kind)] = kind < firstKindAt12 ? 16 : 12;
    }
    return info;
}

}  // namespace

void StageData::InitStageData() {
    // Rebuilt rather than appended, so a second call cannot double the lists.
    Tables& tables = Shared();
    tables.planets = {"Sirius", "Canopus",   "Menkent",  "Arcturus",  "Vega",   "Capella",
                      "Rigel",  "Procyon",   "Achernar", "Belegeuse", "Hadar",  "Altair",
                      "Acrux",  "Aldebaran", "Antares",  "Spica",     "Pollux", "Fomalhaut",
                      "Deneb",  "Alhena",    "Regulus",  "Adhara",    "Wezen",  "Castor",
                      "Gacrux", "Alnilam"};
    // Records 3 and 4 hold the same caps but stay two records.
    tables.pawnCountInfos = {Caps(1), Caps(5), Caps(8), Caps(12), Caps(12)};
}

const std::vector<std::string>& StageData::Planets() {
    return Shared().planets;
}

// The reference points into the shared vector, so it must not be kept across another
// InitStageData, which replaces the records.
const PawnCountInfo& StageData::GetPawnCountInfo(int stage) {
    const auto& records = Shared().pawnCountInfos;
    if (records.size() < 5) {
        static const PawnCountInfo kNoCaps;
        engine::Log::Error("StageData.GetPawnCountInfo: the stage tables are not built");
        return kNoCaps;
    }
    if (stage <= 99) return records[0];
    if (stage <= 199) return records[1];
    if (stage <= 299) return records[2];
    if (stage <= 799) return records[3];
    return records[4];
}

Tuple<int, int> StageData::PlanetLevel(int stage) {
    int planet = 0;
    int rest = stage;
    // Stage 250 loses 100 twice and ends as (2, 50). The counts add up to 3000, so stage 3000 is
    // the first to run off the end. A negative stage stops at once as (0, stage).
    while (planet < kPlanetCount) {
        const int count = StageCount[static_cast<std::size_t>(planet)];
        if (rest < count) break;
        rest -= count;
        ++planet;
    }
    if (planet == kPlanetCount) {
        planet = kPlanetCount - 1;
        rest = StageCount[kPlanetCount - 1];
    }
    return Tuple<int, int>(planet, rest);
}

int StageData::FighterLock(int stage) {
    if (stage < 5) return 1;
    if (stage < 20) return 2;
    if (stage < 50) return 3;
    if (stage < 100) return 5;
    if (stage < 200) return 8;
    if (stage < 600) return 11;
    if (stage < 800) return 12;
    if (stage < 1600) return 18;
    if (stage < 2000) return 21;
    return 22;
}

std::uint32_t StageData::EnergyPoint(int stage) {
    if (stage < 10) return 10;
    if (stage < 20) return 8;
    if (stage < 100) return 6;
    if (stage < 400) return 4;
    if (stage < 1000) return 2;
    return 1;
}

void StageData::StageItems(int stage, std::vector<StageItem>& items) {
    // These limits are separate from the cap bands: stage 250 takes the third cap record but is
    // still built by Stage2Items. Moving one also means checking the stage arithmetic in the band
    // functions, which is fitted to these ranges.
    if (stage <= 99) {
        Stage1Items(stage, items);
    } else if (stage <= 263) {
        Stage2Items(stage, items);
    } else if (stage <= 799) {
        Stage3Items(stage, items);
    } else if (stage <= 1599) {
        Stage4Items(stage, items);
    } else {
        Stage5Items(stage, items);
    }
}

}  // namespace game
