// The hangar: the Fighter content of the lobby window.

#include <cstddef>

#include "engine/math/color.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/battle/game_pawn.h"
#include "game/battle/pawn_manager.h"
#include "game/core/sound_manager.h"
#include "game/localization/localizing_data.h"
#include "game/player/player_info.h"
#include "game/screens/screen_texts.h"
#include "game/screens/window_lobby.h"
#include "game/screens/window_state.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"
#include "game/ui/gui_controller.h"
#include "game/ui/layout_parts.h"

namespace game {

namespace {

// Shows the kinds as slots and presents the selected one with its stats, upgrade price and a model
// on the stand. InitHangar binds the controls once; UpdateHangar then refreshes the locks and ends
// in SelectFighter, which slot clicks and upgrades also go through. SelectFighter relies on the
// lock objects that RefreshSlots has set, so the refresh must come first. The model keeps a local
// scale of one, and ZoomFighter changes the scale of the stand's point instead. selectedSlot
// outlives the model, so the same kind returns when the hangar is refreshed, and the demo reads it
// too.
constexpr float kClickVolume = 0.1f;
constexpr engine::Color kPriceShort{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kPriceMet{0.847f, 0.929f, 1.0f, 1.0f};
constexpr int kZoomSteps = 60;
constexpr float kZoomStepSeconds = 0.025f;

// There is no range check here: callers pass an index they have already held against the slots.
std::uint8_t LevelOf(int kind) {
    return PlayerInfo::Instance()->fighterUpgradeData.Level[static_cast<std::size_t>(kind)];
}

const ChildPath kUpgrade{"Upgrade"};
const ChildPath kUpgradePrice{"Upgrade", "PriceGroup", "Text"};
const ChildPath kPanel{"Panel"};
const ChildPath kName{"Panel", "Name"};
const ChildPath kDescription{"Panel", "Describtion", "Text"};
const ChildPath kStrikingPowerRow{"Panel", "StrikingPower"};
const ChildPath kInterceptorRow{"Panel", "Interceptor"};
const ChildPath kHitPoint{"Panel", "HitPoint", "Value"};
const ChildPath kDefensePower{"Panel", "DefensePower", "Value"};
const ChildPath kStrikingPower{"Panel", "StrikingPower", "Value"};
const ChildPath kAttackSpeed{"Panel", "AttackSpeed", "Value"};
const ChildPath kAttackRange{"Panel", "AttackRange", "Value"};
const ChildPath kEnergy{"Panel", "Energy", "Value"};
const ChildPath kInfo{"Panel", "Info"};
const ChildPath kInterceptorTip{"Panel", "Interceptor", "Tip"};
// Below each inventory slot.
const ChildPath kSlotLevelText{"Level", "Text"};
const ChildPath kSlotEnergyText{"Energy", "Text"};
const ChildPath kSlotLock{"Lock"};
const ChildPath kSlotLevel{"Level"};
const ChildPath kSlotEnergy{"Energy"};
const ChildPath kSlotDisable{"Disable"};
const ChildPath kSlotEnable{"Enable"};

// The layout counts slots from 1 and the kinds count from 0: SlotItem1 shows kind 0 and SlotItem22
// shows kind 21.
ChildPath SlotItemPath(int n) {
    return {"InventoryScroll", "Viewport", "Content", "SlotItem" + engine::ToText(n)};
}

}  // namespace

// Has to name what InitHangar looks up: 13 panel controls, 8 paths for each of the 22 slots (the
// slot and seven children) and two buttons, 191 in all. A control added there needs its path here
// as well.
std::vector<ChildPath> Window_Lobby::HangarChildren() {
    std::vector<ChildPath> children{kUpgrade,      kUpgradePrice,     kPanel,          kName,
                                    kDescription,  kStrikingPowerRow, kInterceptorRow, kHitPoint,
                                    kDefensePower, kStrikingPower,    kAttackSpeed,    kAttackRange,
                                    kEnergy};
    for (int i = 1; i <= kSlotCount; ++i) {
        const ChildPath slot = SlotItemPath(i);
        children.push_back(slot);
        for (const ChildPath* below : {&kSlotLevelText, &kSlotEnergyText, &kSlotLock, &kSlotLevel,
                                       &kSlotEnergy, &kSlotDisable, &kSlotEnable})
            children.push_back(Below(slot, *below));
    }
    children.push_back(kInfo);
    children.push_back(kInterceptorTip);
    return children;
}

void Window_Lobby::InitHangar(engine::Transform* root) {
    auto text = [&](const std::vector<std::string>& path) {
        return engine::Ref<engine::Text>(FindControl<engine::Text>(root, path));
    };
    auto node = [&](const std::vector<std::string>& path) {
        return engine::Ref<engine::SceneObject>(FindControl<engine::SceneObject>(root, path));
    };
    upgradePanel = BindButton(root, kUpgrade, &Window_Lobby::OnUpgrade);
    upgradePriceText = text(kUpgradePrice);
    statPanel = node(kPanel);
    nameText = text(kName);
    descriptionText = text(kDescription);
    strikingPowerRow = node(kStrikingPowerRow);
    interceptorRow = node(kInterceptorRow);
    hitPointText = text(kHitPoint);
    defensePowerText = text(kDefensePower);
    strikingPowerText = text(kStrikingPower);
    attackSpeedText = text(kAttackSpeed);
    attackRangeText = text(kAttackRange);
    energyText = text(kEnergy);
    // The row has no path of its own. It is taken as the parent of the value text, so moving that
    // text in the layout changes what gets hidden for kinds that never attack.
    if (engine::Text* speed = attackSpeedText.get())
        attackSpeedRow = speed->transform()->parent()->gameObject();

    // Binding again must not append a second set, because a slot's position in the vector is its
    // kind.
    slotItems.clear();
    for (int i = 1; i <= kSlotCount; ++i) {
        SlotItem slot;
        // A slot missing from the layout is still pushed, with empty references, so that the slots
        // after it keep their index.
        if (engine::Transform* slotRoot = FindControl<engine::Transform>(root, SlotItemPath(i))) {
            slot.levelText = FindControl<engine::Text>(slotRoot, kSlotLevelText);
            slot.energyText = FindControl<engine::Text>(slotRoot, kSlotEnergyText);
            slot.lock = FindControl<engine::SceneObject>(slotRoot, kSlotLock);
            slot.level = FindControl<engine::SceneObject>(slotRoot, kSlotLevel);
            slot.energy = FindControl<engine::SceneObject>(slotRoot, kSlotEnergy);
            slot.disable = FindControl<engine::SceneObject>(slotRoot, kSlotDisable);
            slot.enable = FindControl<engine::SceneObject>(slotRoot, kSlotEnable);
            SetShown(slot.disable, true);
            SetShown(slot.enable, false);
            if (engine::SceneObject* disable = slot.disable.get()) {
                if (auto* button = disable->GetComponent<engine::Button>()) {
                    // The button sits on the face shown while the slot is not selected, so the
                    // selected slot offers nothing to click. The counter i is copied into the
                    // listener, and i - 1 turns the layout's number into the kind.
                    button->onClick.AddListener([self = engine::Ref<Window_Lobby>(this), i] {
                        Window_Lobby* window = self.get();
                        if (!window) return;
                        SoundManager::Instance()->Play("Click1", kClickVolume, false);
                        window->SelectFighter(i - 1);
                    });
                }
            }
        }
        slotItems.push_back(slot);
    }
    BindButton(root, kInfo, &Window_Lobby::OnInfo);
    BindButton(root, kInterceptorTip, &Window_Lobby::OnInterceptorTip);
}

void Window_Lobby::RefreshSlots() {
    // Used as a count from kind 0 upwards: with 5, kinds 0 to 4 are open and kind 5 is the first
    // locked one.
    const int unlocked = StageData::FighterLock(PlayerInfo::Instance()->basicData.BattleStage);
    for (int k = 0; k < static_cast<int>(slotItems.size()); ++k) {
        const SlotItem& slot = slotItems[static_cast<std::size_t>(k)];
        const bool open = k < unlocked;
        SetShown(slot.lock, !open);
        SetShown(slot.level, open);
        SetShown(slot.energy, open);
        // Locked slots keep whatever text they had, which does not matter while their level and
        // energy are hidden.
        if (!open) continue;
        SetText(slot.levelText, engine::ToText(LevelOf(k)));
        if (const FighterInfo* info = FighterData::Find(static_cast<PawnKind>(k)))
            SetText(slot.energyText, engine::ToText(info->energy));
    }
}

void Window_Lobby::UpdateHangar() {
    RefreshSlots();
    float scale = showcaseScale;
    // Outside the demo everything is reset to "nothing selected" first. SelectFighter shows the
    // panels again, but if it refuses the slot they stay hidden rather than show another kind's
    // figures.
    if (currentContent != ViewDetails) {
        SetShown(statPanel, false);
        SetShown(upgradePanel, false);
        for (const SlotItem& slot : slotItems) {
            SetShown(slot.enable, false);
            SetShown(slot.disable, true);
        }
        scale = selectedSlot == 0 ? 1.5f : showcaseScale;
    }
    // Set before SelectFighter, because the zoom starts from whatever scale the point has at that
    // moment.
    if (LobbyInfo* info = Info()) {
        if (engine::Transform* point = info->FighterPoint.get())
            point->SetLocalScale({scale, scale, scale});
    }
    SelectFighter(selectedSlot);
}

void Window_Lobby::SelectFighter(int k) {
    // All refusals come before the first change, so a locked or unknown kind leaves the current
    // selection, model and running zoom as they are.
    if (k < 0 || k >= static_cast<int>(slotItems.size())) return;
    if (IsShownSelf(slotItems[static_cast<std::size_t>(k)].lock)) return;
    const auto kind = static_cast<PawnKind>(k);
    const FighterInfo* info = FighterData::Find(kind);
    if (!info) return;
    zoomTask.Stop();
    // The old slot is switched off before the new one is switched on. In this order, selecting the
    // same slot again, as an upgrade does, still ends with it highlighted.
    if (selectedSlot >= 0 && selectedSlot < static_cast<int>(slotItems.size())) {
        SetShown(slotItems[static_cast<std::size_t>(selectedSlot)].enable, false);
        SetShown(slotItems[static_cast<std::size_t>(selectedSlot)].disable, true);
    }
    selectedSlot = k;
    SetShown(slotItems[static_cast<std::size_t>(k)].enable, true);
    SetShown(slotItems[static_cast<std::size_t>(k)].disable, false);

    ClearShowcase();
    // Sizes 1 and 2 are shown at 1.5 and size 3 at 1.0; any other size keeps the scale of the kind
    // selected before.
    if (info->size == 1 || info->size == 2) {
        showcaseScale = 1.5f;
    } else if (info->size == 3) {
        showcaseScale = 1.0f;
    }
    MakeShowcase(kind);

    const std::uint8_t level = LevelOf(k);
    SetText(hitPointText, engine::ToText(ScaledStat(static_cast<float>(info->hitPoint), level)));
    SetText(defensePowerText,
            engine::ToText(ScaledStat(static_cast<float>(info->defensePower), level)));
    SetText(strikingPowerText,
            engine::ToText(ScaledStat(static_cast<float>(info->strikingPower), level)));
    // Kinds that never attack hide the row: no time between attacks to write there.
    const bool attacks = kind != PawnKind::Spirit1 && kind != PawnKind::Scourge1;
    // The text is the time from one attack to the next, not a rate: an attackSpeed of 2 with an
    // aimTime of 0.3 gives 1 / 2 + 0.3 = 0.8.
    if (attacks)
        SetText(attackSpeedText, engine::ToGeneralText(1.0f / info->attackSpeed + info->aimTime));
    SetText(attackRangeText, engine::ToText(info->attackRange));
    SetText(energyText, engine::ToText(info->energy));
    SetText(nameText, std::string(LocalizingData::FighterName(kind)));
    SetText(descriptionText, std::string(LocalizingData::FighterDesc(kind)));

    if (IsShown()) zoomTask = StartTask(ZoomFighter());
    SetShown(statPanel, true);
    SetShown(upgradePanel, true);

    const std::uint32_t price = FighterData::UpgradePrice(kind, level);
    if (engine::Text* priceText = upgradePriceText.get()) {
        priceText->text = engine::ToGroupedText(price);
        // Iron equal to the price counts as enough: at a price of 500, 499 is shown in the short
        // colour and 500 in the met one.
        priceText->color = PlayerInfo::Instance()->basicData.Iron < price ? kPriceShort : kPriceMet;
    }
    if (engine::SceneObject* panel = upgradePanel.get()) {
        // The highest level has no next one.
        if (auto* button = panel->GetComponent<engine::Button>())
            button->interactable = level < kMaxLevel;
    }
    SetShown(attackSpeedRow, attacks);
    // Zeus1 shows the interceptor row, with its tip button, in place of striking power.
    const bool zeus = kind == PawnKind::Zeus1;
    SetShown(strikingPowerRow, !zeus);
    SetShown(interceptorRow, zeus);
}

engine::Task Window_Lobby::ZoomFighter() {
    for (int step = 0; step < kZoomSteps; ++step) {
        if (step > 0) co_await engine::WaitForSeconds{kZoomStepSeconds};
        // Looked up again at each step, because the lobby scene can go away during the wait; the
        // zoom then simply ends.
        LobbyInfo* info = Info();
        engine::Transform* point = info ? info->FighterPoint.get() : nullptr;
        if (!point) co_return;
        const engine::Vector3 scale = point->localScale();
        const engine::Vector3 target{showcaseScale, showcaseScale, showcaseScale};
        // Each step covers a sixth of the remaining distance, fast at first and then slower. From
        // 1.0 towards 1.5 it gives 1.083, then 1.153; after 60 steps the rest is too small to see,
        // so no final snap is needed.
        point->SetLocalScale(scale + (target - scale) / 6.0f);
    }
}

void Window_Lobby::OnUpgrade() {
    const int k = selectedSlot;
    if (k < 0 || k >= kSlotCount) return;
    if (!PlayerInfo::Instance()->UpgradeFighter(static_cast<PawnKind>(k))) return;
    // Selecting the same kind again rewrites the stats, the next price and its colour from the new
    // level and the iron left. It does not touch the slot's own level text, which is why that is
    // written separately below.
    SelectFighter(k);
    UpdateIron();
    SetText(slotItems[static_cast<std::size_t>(k)].levelText, engine::ToText(LevelOf(k)));
    SoundManager::Instance()->Play("Collection", kClickVolume, false);
}

void Window_Lobby::OnInfo() {
    SoundManager::Instance()->Play("Click1", kClickVolume, false);
    OnContent(ViewDetails);
}

void Window_Lobby::OnInterceptorTip() {
    SoundManager::Instance()->Play("Click1", kClickVolume, false);
    auto* state =
        dynamic_cast<Window_State*>(GUIController::Instance()->OpenWindow(WindowType::State));
    // The tip is about the interceptor, so the window gets that kind and not the selected one.
    if (state) state->SetPawnType(PawnKind::Interceptor1);
}

// Call ClearShowcase first: showcasePawn is overwritten here, and an earlier model would stay on
// the stand with nothing left to remove it.
void Window_Lobby::MakeShowcase(PawnKind kind) {
    LobbyInfo* info = Info();
    engine::Transform* point = info ? info->FighterPoint.get() : nullptr;
    if (!point) return;
    GamePawn* pawn = FighterData::CreatePawn(kind, point->position());
    if (!pawn) return;
    pawn->transform()->SetParent(point, true);
    // Set after parenting, so the model's size on the stand comes from the point's scale alone.
    pawn->transform()->SetLocalScale(engine::Vector3::one());
    showcasePawn = pawn;
}

void Window_Lobby::ClearShowcase() {
    GamePawn* pawn = showcasePawn.get();
    showcasePawn = nullptr;
    if (!pawn) return;
    // The pawn goes back to PawnManager instead of being destroyed, so it is first taken off the
    // stand and put back to a scale of one; otherwise it would remain a child of the scaled point.
    pawn->transform()->SetParent(nullptr, true);
    pawn->transform()->SetLocalScale(engine::Vector3::one());
    PawnManager::Instance()->DisableActor(pawn);
}

// selectedSlot and showcaseScale are kept on purpose of the next UpdateHangar, which selects the
// same kind again and builds a new model.
void Window_Lobby::ClearHangarFighter() {
    ClearShowcase();
    zoomTask.Stop();
}

}  // namespace game
