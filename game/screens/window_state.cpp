/*
 * Shows five values of a unit kind at the player's upgrade level. Init binds one label per value,
 * and SetPawnType looks up the kind's base values and its level, scales each value by ScaledStat
 * and writes it through Show. Init has to run before SetPawnType, because Show skips a label that
 * isn't bound.
 */
#include "game/screens/window_state.h"

#include <cstddef>

#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/player/player_info.h"
#include "game/screens/screen_texts.h"
#include "game/tables/fighter_data.h"
#include "game/ui/gui_controller.h"

namespace game {

namespace {

// Takes a whole number, so a scaled value reaches its label without a fraction, attack speed
// included.
void Show(const engine::Ref<engine::Text>& label, std::int32_t value) {
    if (engine::Text* text = label.get()) text->text = engine::ToText(value);
}

const ChildPath kAllBack{"AllBack"};
const ChildPath kHitPoint{"State", "HitPoint", "Value"};
const ChildPath kDefensePower{"State", "DefensePower", "Value"};
const ChildPath kStrikingPower{"State", "StrikingPower", "Value"};
const ChildPath kAttackRange{"State", "AttackRange", "Value"};
const ChildPath kAttackSpeed{"State", "AttackSpeed", "Value"};

}  // namespace

std::vector<ChildPath> Window_State::BoundChildren() {
    return {kAllBack, kHitPoint, kDefensePower, kStrikingPower, kAttackRange, kAttackSpeed};
}

void Window_State::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    BindButton(kAllBack, &Window_State::OnClose);
    hitPointText = FindControl<engine::Text>(kHitPoint);
    defensePowerText = FindControl<engine::Text>(kDefensePower);
    strikingPowerText = FindControl<engine::Text>(kStrikingPower);
    attackRangeText = FindControl<engine::Text>(kAttackRange);
    attackSpeedText = FindControl<engine::Text>(kAttackSpeed);
}

void Window_State::SetPawnType(PawnKind kind) {
    // A negative kind would become a huge index here and fail the bound test below.
    const auto index = static_cast<std::size_t>(kind);
    const FighterInfo* info = FighterData::Find(kind);
    // Both tests come before the first write, so a kind without data or outside the level range
    // leaves the labels as they were, not half updated.
    if (!info || index >= LevelCount) return;
    // The kind's number is its place in Level, and the one level read here scales the five values
    // alike.
    const std::uint8_t level = PlayerInfo::Instance()->fighterUpgradeData.Level[index];
    Show(hitPointText, ScaledStat(static_cast<float>(info->hitPoint), level));
    Show(defensePowerText, ScaledStat(static_cast<float>(info->defensePower), level));
    Show(strikingPowerText, ScaledStat(static_cast<float>(info->strikingPower), level));
    Show(attackSpeedText, ScaledStat(info->attackSpeed, level));
    Show(attackRangeText, ScaledStat(static_cast<float>(info->attackRange), level));
}

void Window_State::OnClose() {
    GUIController::Instance()->CloseWindow(WindowType::State);
}

}  // namespace game
