#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/tuple.h"
#include "game/tables/pawn_kind.h"

namespace game {

// One enemy group of a stage's formation: its kind, the world X and Z of its cell centre (it
// stands at (x, 0, y)) and its upgrade level.
struct StageItem {
    StageItem() = default;
    StageItem(PawnKind type, std::int32_t x, std::int32_t y, std::uint8_t level)
        : type(type), x(x), y(y), level(level) {}

    PawnKind type = PawnKind::None;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t level = 0;

    friend bool operator==(const StageItem&, const StageItem&) = default;
};

// The deploy caps of the player's kinds 0 (Berserker1) to 21 (Infinity1) for a band of stages.
struct PawnCountInfo {
    std::array<std::int32_t, 22> counts{};
};

// The stage model: planets, caps, the queries by stage number and the enemy formations.
class StageData {
public:
    StageData() = delete;

    static constexpr int kPlanetCount = 26;
    // Stages of each planet: 100 on planets 0 to 24, 500 on the last.
    static constexpr std::array<std::uint16_t, kPlanetCount> StageCount = {
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100,
        100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 500};

    // Builds the planet names and the cap records; calling it again rebuilds the same content.
    static void InitStageData();

    // Planet names in planet order, also the asset names of the planet models.
    static const std::vector<std::string>& Planets();

    // The cap record of the stage's band. Before InitStageData it logs an error and gives a
    // record of zero caps.
    static const PawnCountInfo& GetPawnCountInfo(int stage);
    // (planet index, 0-based stage within the planet); past the last stage (25, 500).
    static Tuple<int, int> PlanetLevel(int stage);
    // The number N of player kinds available: kinds 0 to N - 1.
    static int FighterLock(int stage);
    // Energy points of a win that reaches the stage.
    static std::uint32_t EnergyPoint(int stage);

    // Appends the enemy formation of the stage. From stage 264 on the formation is drawn from
    // the shared random source, so each call may give another one.
    static void StageItems(int stage, std::vector<StageItem>& items);
    // One per composition band: up to 99, 100-263, 264-799, 800-1599, 1600 on.
    static void Stage1Items(int stage, std::vector<StageItem>& items);
    static void Stage2Items(int stage, std::vector<StageItem>& items);
    static void Stage3Items(int stage, std::vector<StageItem>& items);
    static void Stage4Items(int stage, std::vector<StageItem>& items);
    static void Stage5Items(int stage, std::vector<StageItem>& items);

    // Squad templates: append the placements of one numbered template (1-10, 1-19, 1-28,
    // 1-38) with levels derived from the given one; another number appends nothing.
    static void Set2Items(int set, std::vector<StageItem>& items, std::uint8_t level);
    static void Set3Items(int set, std::vector<StageItem>& items, std::uint8_t level);
    static void Set4Items(int set, std::vector<StageItem>& items, std::uint8_t level);
    static void Set5Items(int set, std::vector<StageItem>& items, std::int32_t level);
};

}  // namespace game
