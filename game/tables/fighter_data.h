#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/math/vector.h"
#include "game/tables/pawn_kind.h"

namespace game {

class GamePawn;
class PawnGroup;

// The record of one unit kind; never changed once the table is built.
struct FighterInfo {
    // Parameters in this order, not the field order; hitPoint is stored eight times over.
    FighterInfo(std::int32_t hitPoint, std::int32_t strikingPower, std::int32_t defensePower,
                float attackSpeed, float aimTime, std::int32_t attackRange, std::uint32_t energy,
                std::string bundleName, std::string templateName, std::uint32_t size);

    std::string bundleName;
    std::string templateName;
    std::int32_t hitPoint;
    std::int32_t strikingPower;
    std::int32_t defensePower;
    std::int32_t attackRange;
    float attackSpeed;
    float aimTime;
    std::uint32_t energy;
    std::uint32_t size;
};

// The unit-kind table and the economy formulas built on it.
class FighterData {
public:
    FighterData() = delete;

    // Fills both maps; calling it again leaves the same entries.
    static void InitFighterData();

    // PawnKind to record: the 46 kinds 0 to 45 once built; None has no entry.
    static const std::map<PawnKind, FighterInfo>& FighterDatas();
    // Each player kind 0 to 21 to the enemy kind the demo fight sets against it.
    static const std::map<PawnKind, PawnKind>& FighterGood();

    // The record of a kind, or null (logged) when the kind has none or the table is not built.
    static const FighterInfo* Find(PawnKind kind);

    // One unit of the kind from the unit registry at a world position, facing index 0, with the
    // kind's table statistics; none when the registry has no unit of the kind. Built with the
    // registry, on the battle's floor.
    static GamePawn* CreatePawn(PawnKind kind, engine::Vector3 position);
    // A squad of the kind from the group template of its size class; none (logged) when the
    // template or its PawnGroup is missing.
    static PawnGroup* CreatePawnGroup(PawnKind kind, engine::Vector3 position);
    // "PawnGroup" followed by the kind's size class; empty when the kind has no record.
    static std::string GroupTemplateName(PawnKind kind);

    // Iron price of the next upgrade of a kind that stands at the given upgrade level.
    static std::uint32_t UpgradePrice(PawnKind kind, std::uint8_t level);
    // Iron left by one destroyed enemy unit; draws one number from the shared random source.
    static std::uint32_t DropIron(PawnKind kind, std::uint8_t level, std::uint16_t battleStage);
    // Iron of the shop's pack.
    static std::uint64_t ShopIron(std::uint16_t battleStage);

    // The stage bracket shared by the drop and the shop.
    static std::uint32_t DropFactor(std::uint16_t battleStage);
    static std::uint64_t ShopBase(std::uint16_t battleStage);
};

}  // namespace game
