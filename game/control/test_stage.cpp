/*
 * Shows the units of one stage at a time and the energy they cost. StartRoutine prepares the
 * tables, shows the first stage, then counts the unit kinds over a range of sets and writes the
 * totals to labels. OnNext and OnPriv change the stage number and rebuild through SettingStage.
 * The totals are computed once and do not follow the shown stage.
 */
#include "game/control/test_stage.h"

#include <utility>

#include "engine/assets/field_codec.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_group.h"
#include "game/tables/anim_data.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"
#include "game/ui/animation/sprite_animation.h"

namespace game {

namespace {

// The position in this table is also the index into fighterCounts and tFighterCount, so reordering
// the rows moves the texts to other labels. A list shorter than kCounterCount still compiles and
// leaves empty rows at the end.
constexpr std::pair<std::string_view, PawnKind> kCounters[TestStage::kCounterCount] = {
    {"Infinity = ", PawnKind::Infinity2}, {"Aegis = ", PawnKind::Aegis2},
    {"Inferno = ", PawnKind::Inferno2},   {"Thor = ", PawnKind::Thor2},
    {"Valkyrie = ", PawnKind::Valkyrie2}, {"Wasp = ", PawnKind::Wasp2},
    {"Reaper = ", PawnKind::Reaper2},     {"Odin = ", PawnKind::Odin2},
    {"Zeus = ", PawnKind::Zeus2},         {"Hercules = ", PawnKind::Hercules2},
    {"Scourge = ", PawnKind::Scourge2},   {"Raven = ", PawnKind::Raven2},
    {"Titan = ", PawnKind::Titan2},       {"Viking = ", PawnKind::Viking2},
    {"Spirit = ", PawnKind::Spirit2},     {"Hunter = ", PawnKind::Hunter2},
    {"Goliath = ", PawnKind::Goliath2},   {"Raptor = ", PawnKind::Raptor2},
    {"Golem = ", PawnKind::Golem2},       {"Ghost = ", PawnKind::Ghost2},
    {"Marauder = ", PawnKind::Marauder2}, {"Berserker = ", PawnKind::Berserker2},
};

void SetText(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

void TestStage::Register(engine::TypeBuilder<TestStage>& t) {
    t.Field("stageNo", &TestStage::stageNo)
        .Field("tStage", &TestStage::tStage)
        .Field("tEnergy", &TestStage::tEnergy)
        .Field("tFighterCount", &TestStage::tFighterCount);
}

std::string_view TestStage::CounterLabel(std::size_t counter) {
    return counter < kCounterCount ? kCounters[counter].first : std::string_view();
}

PawnKind TestStage::CounterKind(std::size_t counter) {
    // An index past the table gives None instead of reading beyond it, as CounterLabel gives an
    // empty text.
    return counter < kCounterCount ? kCounters[counter].second : PawnKind::None;
}

// Adds to the counts without clearing them, so the caller passes zeros for a fresh total. Kinds
// that are not in the table are skipped.
void TestStage::Tally(const std::vector<StageItem>& items,
                      std::array<std::int32_t, kCounterCount>& counts) {
    for (const StageItem& item : items) {
        for (std::size_t k = 0; k < kCounterCount; ++k) {
            if (kCounters[k].second == item.type) {
                ++counts[k];
                break;
            }
        }
    }
}

float TestStage::EnergySum(const std::vector<StageItem>& items) {
    float sum = 0;
    for (const StageItem& item : items) {
        const FighterInfo* info = FighterData::Find(item.type);
        // A kind without a table entry costs nothing.
        const std::uint32_t energy = info ? info->energy : 0;
        // Each level adds a tenth of the base cost: 25 energy at level 3 gives 25 + 7.5 = 32.5.
        // The division is done in float to keep the fraction.
        sum += static_cast<float>(energy) +
               static_cast<float>(energy * std::uint32_t{item.level}) / 10.0f;
    }
    return sum;
}

void TestStage::OnStart() {
    StartTask(StartRoutine());
}

void TestStage::OnNext() {
    ++stageNo;
    SettingStage();
}

void TestStage::OnPriv() {
    --stageNo;
    SettingStage();
}

void TestStage::SettingStage() {
    SetText(tStage, std::to_string(stageNo));
    for (const engine::Ref<PawnGroup>& ref : pawnGroups) {
        PawnGroup* group = ref.get();
        if (!group) continue;
        // The units are reached through their group's list, so they are destroyed before the
        // group.
        for (const engine::Ref<GamePawn>& pawn : group->pawns) {
            if (GamePawn* unit = pawn.get()) engine::Destroy(unit->gameObject());
        }
        engine::Destroy(group->gameObject());
    }
    // Without this the next call would go through the old groups again.
    pawnGroups.clear();

    std::vector<StageItem> items;
    StageData::StageItems(stageNo, items);
    for (const StageItem& item : items) {
        // The item's y becomes the world's z. An item that yields no group is not kept, but its
        // energy still counts below.
        if (PawnGroup* group = FighterData::CreatePawnGroup(
                item.type,
                engine::Vector3(static_cast<float>(item.x), 0.0f, static_cast<float>(item.y))))
            pawnGroups.emplace_back(group);
    }
    // The fraction is cut only after summing, so two units of 27.5 show as 55 and not 54.
    SetText(tEnergy, std::to_string(static_cast<std::int64_t>(EnergySum(items))));
}

engine::Task TestStage::StartRoutine() {
    SAnimationController::InitRotation();
    FighterData::InitFighterData();
    // The groups are created only after the tables are initialised and this wait is over.
    co_await AnimData::InitAnimData();

    // Replaces the stage number set in the scene.
    stageNo = kStartStage;
    SettingStage();

    std::vector<StageItem> items;
    for (int set = kFirstSet; set <= kLastSet; ++set)
        StageData::Set5Items(set, items, 0);
    Tally(items, fighterCounts);
    // Stops at the shorter of the two, so a scene with fewer labels shows the first counters only.
    for (std::size_t k = 0; k < kCounterCount && k < tFighterCount.size(); ++k)
        SetText(tFighterCount[k],
                std::string(kCounters[k].first) + std::to_string(fighterCounts[k]));
    // Set last, once the stage and the counters are in place.
    ready_ = true;
}

}  // namespace game
