/*
 * Holds the unit-kind table and computes the upgrade prices, iron drops and shop packs of the
 * game. InitFighterData copies its literal rows into two maps kept in one function-local static,
 * and the lookups read those maps, so it has to run before them. UpgradePrice, DropIron and
 * GroupTemplateName go through Find, which logs a kind without a record, and then fall back to 0
 * or an empty string. The stage-dependent amounts come from a separate constant bracket table, so
 * ShopIron, DropFactor and ShopBase do not depend on the maps.
 */
#include "game/tables/fighter_data.h"

#include <array>
#include <utility>

#include "engine/math/mathf.h"
#include "engine/runtime/log.h"
#include "engine/runtime/random.h"
#include "engine/runtime/text.h"

namespace game {
namespace {

struct Tables {
    std::map<PawnKind, FighterInfo> fighterDatas;
    // Not invertible: Berserker2, Marauder2 and Hercules2 each stand against two player kinds.
    // Interceptor1 has no entry.
    std::map<PawnKind, PawnKind> fighterGood;
};

// The static is constructed on the first call, so code that runs during static initialisation can
// reach it too. Until InitFighterData has run, both maps are empty.
Tables& Shared() {
    static Tables tables;
    return tables;
}

// Pairs a record with its map key, so that InitFighterData can write the table as one braced list.
struct Row {
    PawnKind kind;
    FighterInfo info;
};

// clang-format off
constexpr std::pair<PawnKind, PawnKind> kGood[] = {
    {PawnKind::Berserker1, PawnKind::Marauder2},
    {PawnKind::Marauder1, PawnKind::Berserker2},
    {PawnKind::Ghost1, PawnKind::Berserker2},
    {PawnKind::Golem1, PawnKind::Marauder2},
    {PawnKind::Raptor1, PawnKind::Golem2},
    {PawnKind::Spirit1, PawnKind::Raptor2},
    {PawnKind::Hunter1, PawnKind::Spirit2},
    {PawnKind::Goliath1, PawnKind::Ghost2},
    {PawnKind::Titan1, PawnKind::Hunter2},
    {PawnKind::Viking1, PawnKind::Titan2},
    {PawnKind::Raven1, PawnKind::Scourge2},
    {PawnKind::Scourge1, PawnKind::Viking2},
    {PawnKind::Valkyrie1, PawnKind::Zeus2},
    {PawnKind::Reaper1, PawnKind::Thor2},
    {PawnKind::Wasp1, PawnKind::Hercules2},
    {PawnKind::Thor1, PawnKind::Inferno2},
    {PawnKind::Inferno1, PawnKind::Valkyrie2},
    {PawnKind::Aegis1, PawnKind::Wasp2},
    {PawnKind::Zeus1, PawnKind::Reaper2},
    {PawnKind::Hercules1, PawnKind::Odin2},
    {PawnKind::Odin1, PawnKind::Aegis2},
    {PawnKind::Infinity1, PawnKind::Hercules2},
};
// clang-format on

// One step of the formulas: the integer as a float, times the factor in single precision,
// truncated back (saturated) and used as unsigned.
std::uint32_t Scale(std::uint32_t value, float factor) {
    // A float holds every integer exactly only up to 2^24, so larger values are rounded before the
    // multiplication. Integer or double arithmetic would give other prices for some inputs.
    return static_cast<std::uint32_t>(
        engine::Mathf::TruncToInt(static_cast<float>(value) * factor));
}

// Goes through float like Scale, so it rounds and saturates the same way; doubling the integer
// itself would wrap around past 32 bits.
std::uint32_t Double(std::uint32_t value) {
    const float f = static_cast<float>(value);
    return static_cast<std::uint32_t>(engine::Mathf::TruncToInt(f + f));
}

// A row applies from stage "from" up to the stage before the next row's "from".
struct Bracket {
    std::uint16_t from;
    std::uint32_t dropFactor;
    std::uint64_t shopBase;
};

// Rows must start at 0 and ascend, because BracketOf takes the last row that matches. In these
// rows shopBase is 20000 times dropFactor, for example 12 and 240000.
constexpr Bracket kBrackets[] = {
    {0, 8, 160000},       {500, 12, 240000},    {750, 16, 320000},    {1000, 20, 400000},
    {1250, 28, 560000},   {1500, 36, 720000},   {1750, 52, 1040000},  {2000, 68, 1360000},
    {2250, 100, 2000000}, {2500, 132, 2640000}, {2750, 196, 3920000},
};

// Scans all rows without stopping early: stage 600 passes 0 and 500, fails 750 and the rest, and
// ends on the 500 row. Stages from 2750 up share the last row.
const Bracket& BracketOf(std::uint16_t battleStage) {
    const Bracket* found = &kBrackets[0];
    for (const Bracket& bracket : kBrackets) {
        if (battleStage >= bracket.from) found = &bracket;
    }
    return *found;
}

}  // namespace

// In the initialisers the name in parentheses is the parameter, so the factor applies to the table
// figure: Berserker1's 100 is stored as 800.
FighterInfo::FighterInfo(std::int32_t hitPoint, std::int32_t strikingPower,
                         std::int32_t defensePower, float attackSpeed, float aimTime,
                         std::int32_t attackRange, std::uint32_t energy, std::string bundleName,
                         std::string templateName, std::uint32_t size)
    : bundleName(std::move(bundleName)),
      templateName(std::move(templateName)),
      hitPoint(hitPoint * 8),
      strikingPower(strikingPower),
      defensePower(defensePower),
      attackRange(attackRange),
      attackSpeed(attackSpeed),
      aimTime(aimTime),
      energy(energy),
      size(size) {}

// A repeated call assigns over the existing entries and leaves the map nodes in place, so pointers
// from Find stay valid. The enemy rows repeat the player's figures except for Golem2, which has
// hitPoint 420 and defensePower 80 where Golem1 has 430 and 100. Nothing links the two halves, so
// a change meant for both sides must be made twice.
void FighterData::InitFighterData() {
    // clang-format off
    // hitPoint (before the factor 8), strikingPower, defensePower, attackSpeed, aimTime, attackRange,
    // energy, bundleName, templateName, size.
    const Row rows[] = {
        {PawnKind::Berserker1, {100, 120, 20, 2.0f, 0.0f, 10, 10, "pawns", "Berserker1", 1}},
        {PawnKind::Marauder1, {140, 100, 30, 1.0f, 0.0f, 10, 15, "pawns", "Marauder1", 1}},
        {PawnKind::Ghost1, {70, 330, 20, 1.0f, 0.0f, 12, 15, "pawns", "Ghost1", 1}},
        {PawnKind::Golem1, {430, 220, 100, 2.0f, 0.0f, 10, 20, "pawns", "Golem1", 2}},
        {PawnKind::Raptor1, {300, 205, 40, 2.0f, 0.0f, 10, 20, "pawns", "Raptor1", 2}},
        {PawnKind::Spirit1, {120, 1820, 30, 0.0f, 0.0f, 2, 30, "pawns", "Spirit1", 1}},
        {PawnKind::Hunter1, {270, 980, 50, 1.0f, 0.0f, 12, 30, "pawns", "Hunter1", 2}},
        {PawnKind::Goliath1, {360, 420, 50, 1.0f, 0.0f, 11, 30, "pawns", "Goliath1", 2}},
        {PawnKind::Titan1, {850, 800, 160, 1.0f, 0.0f, 10, 40, "pawns", "Titan1", 2}},
        {PawnKind::Viking1, {510, 740, 100, 1.0f, 0.0f, 10, 40, "pawns", "Viking1", 2}},
        {PawnKind::Raven1, {390, 360, 80, 2.0f, 0.0f, 12, 40, "pawns", "Raven1", 2}},
        {PawnKind::Scourge1, {230, 4800, 60, 0.0f, 0.0f, 2, 50, "pawns", "Scourge1", 1}},
        {PawnKind::Valkyrie1, {870, 340, 130, 1.0f, 0.0f, 10, 60, "pawns", "Valkyrie1", 2}},
        {PawnKind::Reaper1, {600, 1020, 120, 2.0f, 0.0f, 12, 60, "pawns", "Reaper1", 2}},
        {PawnKind::Wasp1, {400, 620, 80, 2.0f, 0.0f, 10, 60, "pawns", "Wasp1", 1}},
        {PawnKind::Thor1, {520, 850, 100, 2.0f, 0.0f, 13, 60, "pawns", "Thor1", 2}},
        {PawnKind::Inferno1, {1190, 30, 160, 2.0f, 0.0f, 10, 60, "pawns", "Inferno1", 2}},
        {PawnKind::Aegis1, {800, 570, 150, 1.0f, 0.0f, 10, 60, "pawns", "Aegis1", 2}},
        {PawnKind::Zeus1, {1300, 0, 180, 1.0f, 0.0f, 14, 80, "pawns", "Zeus1", 3}},
        {PawnKind::Hercules1, {1700, 1800, 240, 2.0f, 0.0f, 12, 80, "pawns", "Hercules1", 3}},
        {PawnKind::Odin1, {1680, 2150, 220, 2.0f, 0.0f, 12, 80, "pawns", "Odin1", 3}},
        {PawnKind::Infinity1, {1320, 1700, 200, 2.0f, 0.0f, 10, 100, "pawns", "Infinity1", 2}},
        {PawnKind::Interceptor1, {230, 350, 70, 2.0f, 0.0f, 5, 0, "pawns", "Interceptor1", 1}},
        {PawnKind::Berserker2, {100, 120, 20, 2.0f, 0.0f, 10, 10, "pawns", "Berserker2", 1}},
        {PawnKind::Marauder2, {140, 100, 30, 1.0f, 0.0f, 10, 15, "pawns", "Marauder2", 1}},
        {PawnKind::Ghost2, {70, 330, 20, 1.0f, 0.0f, 12, 15, "pawns", "Ghost2", 1}},
        {PawnKind::Golem2, {420, 220, 80, 2.0f, 0.0f, 10, 20, "pawns", "Golem2", 2}},
        {PawnKind::Raptor2, {300, 205, 40, 2.0f, 0.0f, 10, 20, "pawns", "Raptor2", 2}},
        {PawnKind::Spirit2, {120, 1820, 30, 0.0f, 0.0f, 2, 30, "pawns", "Spirit2", 1}},
        {PawnKind::Hunter2, {270, 980, 50, 1.0f, 0.0f, 12, 30, "pawns", "Hunter2", 2}},
        {PawnKind::Goliath2, {360, 420, 50, 1.0f, 0.0f, 11, 30, "pawns", "Goliath2", 2}},
        {PawnKind::Titan2, {850, 800, 160, 1.0f, 0.0f, 10, 40, "pawns", "Titan2", 2}},
        {PawnKind::Viking2, {510, 740, 100, 1.0f, 0.0f, 10, 40, "pawns", "Viking2", 2}},
        {PawnKind::Raven2, {390, 360, 80, 2.0f, 0.0f, 12, 40, "pawns", "Raven2", 2}},
        {PawnKind::Scourge2, {230, 4800, 60, 0.0f, 0.0f, 2, 50, "pawns", "Scourge2", 1}},
        {PawnKind::Valkyrie2, {870, 340, 130, 1.0f, 0.0f, 10, 60, "pawns", "Valkyrie2", 2}},
        {PawnKind::Reaper2, {600, 1020, 120, 2.0f, 0.0f, 12, 60, "pawns", "Reaper2", 2}},
        {PawnKind::Wasp2, {400, 620, 80, 2.0f, 0.0f, 10, 60, "pawns", "Wasp2", 1}},
        {PawnKind::Thor2, {520, 850, 100, 2.0f, 0.0f, 13, 60, "pawns", "Thor2", 2}},
        {PawnKind::Inferno2, {1190, 30, 160, 2.0f, 0.0f, 10, 60, "pawns", "Inferno2", 2}},
        {PawnKind::Aegis2, {800, 570, 150, 1.0f, 0.0f, 10, 60, "pawns", "Aegis2", 2}},
        {PawnKind::Zeus2, {1300, 0, 180, 1.0f, 0.0f, 14, 80, "pawns", "Zeus2", 3}},
        {PawnKind::Hercules2, {1700, 1800, 240, 2.0f, 0.0f, 12, 80, "pawns", "Hercules2", 3}},
        {PawnKind::Odin2, {1680, 2150, 220, 2.0f, 0.0f, 12, 80, "pawns", "Odin2", 3}},
        {PawnKind::Infinity2, {1320, 1700, 200, 2.0f, 0.0f, 10, 100, "pawns", "Infinity2", 2}},
        {PawnKind::Interceptor2, {230, 350, 70, 2.0f, 0.0f, 5, 0, "pawns", "Interceptor2", 1}},
    };
    // clang-format on

    Tables& tables = Shared();
    // A second row with the same kind would silently replace the first.
    for (const Row& row : rows)
        tables.fighterDatas.insert_or_assign(row.kind, row.info);
    for (const auto& [player, enemy] : kGood)
        tables.fighterGood.insert_or_assign(player, enemy);
}

const std::map<PawnKind, FighterInfo>& FighterData::FighterDatas() {
    return Shared().fighterDatas;
}

const std::map<PawnKind, PawnKind>& FighterData::FighterGood() {
    return Shared().fighterGood;
}

// The pointer leads into a map node, which std::map does not move on later insertions, so a caller
// may keep it.
const FighterInfo* FighterData::Find(PawnKind kind) {
    const auto& datas = Shared().fighterDatas;
    const auto it = datas.find(kind);
    if (it == datas.end()) {
        engine::Log::Error(engine::Format("FighterData: no unit record for kind {0}", kind));
        return nullptr;
    }
    return &it->second;
}

// The name depends on the size alone, so kinds share templates: Titan1 and Golem2 both have size 2
// and give "PawnGroup2".
std::string FighterData::GroupTemplateName(PawnKind kind) {
    const FighterInfo* info = Find(kind);
    if (!info) return std::string();
    return "PawnGroup" + engine::ToText(info->size);
}

// Replays the steps from level 0 up to the given level. Levels 1 to 18 double the base on every
// second step, 19 to 36 on every third and higher ones on every fourth. With energy 10, level 0
// costs 1000, level 2 costs 2000, level 18 costs 512000 and level 36 costs 32768000. A kind with
// energy 0, such as Interceptor1, costs 0 at any level.
std::uint32_t FighterData::UpgradePrice(PawnKind kind, std::uint8_t level) {
    const FighterInfo* info = Find(kind);
    if (!info) return 0;
    // Only the doubling steps move the base; the steps between price from the current base.
    std::uint32_t base = info->energy * 100u;
    // At level 0 no loop runs and this is the result.
    std::uint32_t price = base;
    const int first = level < 18 ? level : 18;
    for (int i = 1; i <= first; ++i) {
        // Odd steps leave the base alone, so they do not compound: with energy 10, level 3 costs
        // 3000 from a base of 2000, and level 4 costs 4000.
        if (i % 2 == 1) {
            price = Scale(base, 1.5f);
        } else {
            base = Double(base);
            price = base;
        }
    }
    if (level <= 18) return price;
    // Counts from level 18, so the cycle of three starts afresh at level 19. A base of 512000
    // gives 614400, 768000 and 1024000 for levels 19 to 21.
    const int second = level - 18 < 18 ? level - 18 : 18;
    for (int j = 1; j <= second; ++j) {
        switch (j % 3) {
            case 1:
                price = Scale(base, 1.2f);
                break;
            case 2:
                price = Scale(base, 1.5f);
                break;
            default:
                base = Double(base);
                price = base;
                break;
        }
    }
    // Up to level 36 the bound is zero or negative and the loop is skipped. Level 255, the largest
    // the parameter holds, takes 219 steps.
    for (int k = 1; k <= level - 36; ++k) {
        switch (k % 4) {
            case 1:
                price = Scale(base, 1.1f);
                break;
            case 2:
                price = Scale(base, 1.3f);
                break;
            case 3:
                price = Scale(base, 1.6f);
                break;
            default:
                base = Double(base);
                price = base;
                break;
        }
    }
    return price;
}

// Multiplies a tenth of the energy, the stage factor weighted by size, a bonus of a tenth per
// level and a random whole number. Titan2 (energy 40, size 2) at level 5 and stage 600 has factor
// 12 * 2 = 24; 4 * 24 = 96, times 1.5 is 144, and a draw of 2 gives 288.
std::uint32_t FighterData::DropIron(PawnKind kind, std::uint8_t level, std::uint16_t battleStage) {
    const FighterInfo* info = Find(kind);
    // Returns before the draw, so a kind without a record leaves the random sequence untouched.
    if (!info) return 0;
    std::uint32_t factor = DropFactor(battleStage);
    switch (info->size) {
        case 1:
            break;
        case 2:
            factor *= 2;
            break;
        case 3:
            factor *= 4;
            break;
        // Any other size discards the stage factor as well; the rows of the table use sizes 1 to
        // 3.
        default:
            factor = 1;
            break;
    }
    const int r = engine::Random::Range(1, 4);
    const float a = static_cast<float>(info->energy) / 10.0f;
    const float b = static_cast<float>(level) / 10.0f + 1.0f;
    // The order of these float products is part of the result: another grouping can round
    // differently and shift the truncated amount.
    const float c = a * static_cast<float>(factor);
    const float d = b * c;
    const float e = d * static_cast<float>(r);
    return static_cast<std::uint32_t>(engine::Mathf::TruncToInt(e));
}

// The stage counts from one here, so stage 0 still gives one base amount, 160000, and stage 600
// gives 240000 * 601 = 144240000. The result needs 64 bits: at stage 2750 it is already
// 10783920000.
std::uint64_t FighterData::ShopIron(std::uint16_t battleStage) {
    return ShopBase(battleStage) * (static_cast<std::uint64_t>(battleStage) + 1u);
}

std::uint32_t FighterData::DropFactor(std::uint16_t battleStage) {
    return BracketOf(battleStage).dropFactor;
}

std::uint64_t FighterData::ShopBase(std::uint16_t battleStage) {
    return BracketOf(battleStage).shopBase;
}

}  // namespace game
