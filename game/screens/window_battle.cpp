/*
 * Runs the battle screen from placing squads to the last loss. OpenWindow builds squads from the
 * saved placements and the stage's enemies; SelectSlot then makes a preview squad, which
 * ConfirmReserve turns into a saved placement and CancelSelected drops. One squad at a time is
 * selected, and selectedGroup with isReserve tells whether it is a preview or already placed; a
 * frame task keeps the arrows and buttons on it. playerGroups matches the saved records by index,
 * so both must change together. StartBattle settles the selection and starts both sides, and the
 * death callbacks count down to EndBattle.
 */
#include "game/screens/window_battle.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/assets/template.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "game/core/scene_key.h"
#include "game/core/sound_manager.h"
#include "game/localization/localizing_data.h"
#include "game/player/player_info.h"
#include "game/screens/window_message_box.h"
#include "game/tables/fighter_data.h"
#include "game/tables/stage_data.h"
#include "game/ui/gui_controller.h"
#include "game/ui/layout_parts.h"

namespace game {

namespace {

void Click() {
    SoundManager::Instance()->Play("Click1", 0.1f, false);
}

// This overload switches the object that carries the text. A label that was not bound, or is gone,
// is passed over.
void SetShown(const engine::Ref<engine::Text>& label, bool shown) {
    if (engine::Text* live = label.get()) live->gameObject()->SetActive(shown);
}

// Ends a squad and destroys its object.
void DropGroup(PawnGroup* group) {
    // Entries of playerGroups can be empty, so null is let through. RemovePawnGroup runs first,
    // while the group and its object still stand.
    if (!group) return;
    group->RemovePawnGroup();
    engine::Destroy(group->gameObject());
}

std::uint16_t Stage() {
    return PlayerInfo::Instance()->basicData.BattleStage;
}

}  // namespace

Window_Battle::Zone Window_Battle::ZoneOf(std::uint16_t battleStage) {
    // The bounds are cell centres 12 apart, so stage 19 gives 54, 66, 78 and 90, four cells on an
    // axis; stage 20 gives 42 to 102, six cells, and stage 200 gives 30 to 114, eight. New bounds
    // must stay centres as CellCentre makes them, or the outer cells could not be used.
    if (battleStage < 20) return {54, 90};
    if (battleStage < 200) return {42, 102};
    return {30, 114};
}

engine::Vector3 Window_Battle::CellCentre(engine::Vector3 point) {
    // Dividing and truncating gives the cell's number, and half a cell leads from its edge to its
    // centre: x = 50 gives 4 * 12 + 6 = 54, and x = 47 gives 3 * 12 + 6 = 42. The height is
    // dropped to 0.
    return {std::trunc(point.x / kCell) * kCell + kCell / 2, 0,
            std::trunc(point.z / kCell) * kCell + kCell / 2};
}

namespace {

// These strings are the lookup keys for the layout's nodes, so their spelling has to match the
// layout letter for letter. Init and BoundChildren share them, which keeps the checked list equal
// to what is really bound.
const ChildPath kInventory{"InventoryScroll"};
const ChildPath kReserve{"Reserve"};
const ChildPath kRemove{"Remove"};
const ChildPath kReward{"Reward"};
const ChildPath kRewardText{"Reward", "Text"};
const ChildPath kEnergy{"Energy"};
const ChildPath kReserveConfirm{"Reserve", "Confirm"};
const ChildPath kReserveCancel{"Reserve", "Cancle"};
const ChildPath kRemoveCancel{"Remove", "Cancle"};
const ChildPath kStart{"Start"};
const ChildPath kReset{"Reset"};
const ChildPath kBack{"Back"};

// The parts of the inventory slot n (1 on).
struct SlotPaths {
    ChildPath levelText, energyText, countText, lock, level, energy, disable, enable;
};

SlotPaths SlotPathsOf(int n) {
    // The node names count from 1 while slotItems and the pawn kinds count from 0: SlotItem1
    // belongs to index 0.
    const ChildPath at{"InventoryScroll", "Viewport", "Content", "SlotItem" + std::to_string(n)};
    return {Below(at, {"Level", "Text"}), Below(at, {"Energy", "Text"}), Below(at, {"Count"}),
            Below(at, {"Lock"}),          Below(at, {"Level"}),          Below(at, {"Energy"}),
            Below(at, {"Disable"}),       Below(at, {"Enable"})};
}

}  // namespace

std::vector<ChildPath> Window_Battle::BoundChildren() {
    // Twelve fixed children plus eight for each of the 22 slots, 188 paths in all. A child newly
    // bound in Init needs an entry here too.
    std::vector<ChildPath> children{kInventory,    kReserve, kRemove,         kReward,
                                    kRewardText,   kEnergy,  kReserveConfirm, kReserveCancel,
                                    kRemoveCancel, kStart,   kReset,          kBack};
    for (int n = 1; n <= kSlotCount; ++n) {
        const SlotPaths slot = SlotPathsOf(n);
        for (const ChildPath* path :
             {&slot.levelText, &slot.energyText, &slot.countText, &slot.lock, &slot.level,
              &slot.energy, &slot.disable, &slot.enable})
            children.push_back(*path);
    }
    return children;
}

void Window_Battle::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    const auto object = [this](const ChildPath& path) {
        return engine::Ref<engine::SceneObject>(FindControl<engine::SceneObject>(path));
    };
    inventory = object(kInventory);
    reserveButtons = object(kReserve);
    removeButtons = object(kRemove);
    rewardPanel = object(kReward);
    rewardText = FindControl<engine::Text>(kRewardText);
    energyText = FindControl<engine::Text>(kEnergy);
    BindButton(kReserveConfirm, &Window_Battle::ConfirmReserve);
    BindButton(kReserveCancel, &Window_Battle::CancelSelected);
    BindButton(kRemoveCancel, &Window_Battle::CancelSelected);
    startButton = BindButton(kStart, &Window_Battle::StartBattle);
    resetButton = BindButton(kReset, &Window_Battle::AskReset);
    backButton = BindButton(kBack, &Window_Battle::OnBack);

    // Cleared first, so that a repeated Init does not double the slots and shift index and pawn
    // kind apart.
    slotItems.clear();
    for (int n = 1; n <= kSlotCount; ++n) {
        const SlotPaths paths = SlotPathsOf(n);
        SlotItem slot;
        slot.levelText = FindControl<engine::Text>(paths.levelText);
        slot.energyText = FindControl<engine::Text>(paths.energyText);
        slot.countText = FindControl<engine::Text>(paths.countText);
        slot.lock = object(paths.lock);
        slot.level = object(paths.level);
        slot.energy = object(paths.energy);
        slot.disable = object(paths.disable);
        slot.enable = object(paths.enable);
        // The "Disable" look stays on and carries the button; "Enable" is only switched on over a
        // selected slot by SelectSlot.
        SetShown(slot.disable, true);
        SetShown(slot.enable, false);
        if (engine::Button* button = FindControl<engine::Button>(paths.disable)) {
            // The listener holds a reference rather than a bare this, so a click after the window
            // is gone selects nothing. It carries the node number n, hence n - 1 for the index.
            button->onClick.AddListener([self = engine::Ref<Window_Battle>(this), n] {
                Click();
                if (Window_Battle* window = self.get()) window->SelectSlot(n - 1);
            });
        }
        slotItems.push_back(slot);
    }

    // The arrows are a layout of their own under the same parent, not a child of this window. They
    // start hidden until a squad is selected; if they cannot be made, both references stay empty
    // and the selection works without a marker.
    auto layout = GUIController::LoadGuiLayout(ArrowsLayout);
    engine::SceneObject* marker = layout ? engine::Instantiate(*layout, parent) : nullptr;
    if (marker) {
        marker->SetActive(false);
        arrows = marker;
        arrowController = marker->GetComponent<ArrowController>();
    } else {
        engine::Log::Error("Window_Battle: the gui bundle has no \"Arrows\"");
    }
}

void Window_Battle::RefreshCount(int kind) {
    // The slot index doubles as the pawn kind, so a kind beyond the slots has no label to write.
    // The text reads placed/allowed, for example 2/5.
    if (kind < 0 || kind >= static_cast<int>(slotItems.size())) return;
    const auto& caps = StageData::GetPawnCountInfo(Stage());
    SetText(slotItems[static_cast<std::size_t>(kind)].countText,
            std::to_string(PlayerInfo::Instance()->FindPawnCount(static_cast<PawnKind>(kind))) +
                "/" + std::to_string(caps.counts[static_cast<std::size_t>(kind)]));
}

void Window_Battle::ShowStartButtons() {
    // Without a placement there is nothing to reset or to start, so both buttons follow the list.
    SetShown(resetButton, !playerGroups.empty());
    SetShown(startButton, !playerGroups.empty());
}

void Window_Battle::OpenWindow() {
    WindowBase::OpenWindow();
    // The controller sits on a scene object, not in the layout, so it is looked up at each
    // opening. It may be missing, which is why its users test it.
    engine::SceneObject* game = engine::SceneObject::Find("Game");
    playerController = game ? game->GetComponent<PlayerController>() : nullptr;
    PlayerInfo* player = PlayerInfo::Instance();
    // The squads are built from the records as the files hold them.
    player->LoadData(DataKey::MapData, nullptr, false);
    const std::uint16_t stage = Stage();
    const int unlocked = StageData::FighterLock(stage);
    const auto& table = FighterData::FighterDatas();
    for (int k = 0; k < static_cast<int>(slotItems.size()); ++k) {
        const SlotItem& slot = slotItems[static_cast<std::size_t>(k)];
        // FighterLock is used as a count of open slots: with 3, the indices 0, 1 and 2 are open
        // and the rest show the lock. SelectSlot later reads that same lock object to refuse a
        // slot.
        const bool open = k < unlocked;
        SetShown(slot.lock, !open);
        SetShown(slot.level, open);
        SetShown(slot.energy, open);
        if (open) {
            SetText(slot.levelText,
                    std::to_string(player->fighterUpgradeData.Level[static_cast<std::size_t>(k)]));
            const auto found = table.find(static_cast<PawnKind>(k));
            SetText(slot.energyText,
                    found != table.end() ? std::to_string(found->second.energy) : "");
        }
        RefreshCount(k);
    }
    UpdateEnergy();
    // The start and reset buttons are shown here for the moment only; ShowStartButtons decides on
    // them below, once the placed squads are known.
    for (const auto* shown : {&inventory, &backButton, &resetButton, &startButton})
        SetShown(*shown, true);
    SetShown(energyText, true);
    for (const auto* hidden : {&reserveButtons, &removeButtons, &rewardPanel, &arrows})
        SetShown(*hidden, false);

    std::vector<StageItem> items;
    StageData::StageItems(stage, items);
    enemyGroups.clear();
    enemyLevels.clear();
    for (const StageItem& item : items) {
        // An enemy without a squad is left out of both lists. Group and level are added as a pair,
        // because StartBattle reads enemyLevels by the index of the group. The table's y is the z
        // of the world, whose y is height.
        if (PawnGroup* group = FighterData::CreatePawnGroup(
                item.type, {static_cast<float>(item.x), 0, static_cast<float>(item.y)})) {
            enemyGroups.emplace_back(group);
            enemyLevels.push_back(item.level);
        }
    }
    playerGroups.clear();
    for (const PawnInfo& saved : player->mapData.Pawns) {
        // A record without a squad keeps its place, so index i stays the record i.
        playerGroups.emplace_back(FighterData::CreatePawnGroup(
            static_cast<PawnKind>(saved.Type),
            {static_cast<float>(saved.X), 0, static_cast<float>(saved.Y)}));
    }
    ShowStartButtons();
    // A selection left from an earlier opening is forgotten, not settled, so that it cannot move
    // one of the squads just built.
    selectedGroup = nullptr;
    engine::Log::Info(engine::Format("Deployment of stage {0}: {1} squads placed, {2} enemy squads",
                                     stage, playerGroups.size(), enemyGroups.size()));
}

void Window_Battle::CloseWindow() {
    WindowBase::CloseWindow();
    // Only the references are let go; the squads are not destroyed through DropGroup, and the
    // saved records stay for the next opening.
    playerGroups.clear();
    enemyGroups.clear();
    StopFollow();
}

void Window_Battle::StopFollow() {
    follow_.Stop();
}

void Window_Battle::SelectSlot(int index) {
    // The index -1 is valid and means no slot: it skips the checks, takes the highlight off and
    // makes no squad.
    if (index < -1 || index >= static_cast<int>(slotItems.size())) return;
    if (index != -1) {
        if (IsShownSelf(slotItems[static_cast<std::size_t>(index)].lock)) return;
        const auto& caps = StageData::GetPawnCountInfo(Stage());
        // The limit is tested before anything changes, so a kind already at its cap leaves the
        // present selection as it was.
        if (PlayerInfo::Instance()->FindPawnCount(static_cast<PawnKind>(index)) >=
            caps.counts[static_cast<std::size_t>(index)])
            return;
    }
    if (selectedSlot >= 0 && selectedSlot < static_cast<int>(slotItems.size()))
        SetShown(slotItems[static_cast<std::size_t>(selectedSlot)].enable, false);
    selectedSlot = index;
    if (index == -1) return;
    SetShown(slotItems[static_cast<std::size_t>(index)].enable, true);
    // From here on the slot is already highlighted. If there is no camera, or the ray finds no
    // ground, it stays so without a preview squad.
    PlayerController* controller = playerController.get();
    engine::Camera* camera = controller ? controller->MainCamera : nullptr;
    if (!camera) return;
    // The viewport runs from 0 to 1, so 0.5, 0.5 is the middle of the screen: the preview appears
    // on the cell the player is looking at. The mask limits the ray to the ground's layer.
    const auto hit = engine::Physics::Raycast(camera->ViewportPointToRay({0.5f, 0.5f, 0}),
                                              kGroundRayLength, kGroundMask);
    if (!hit) return;
    PawnGroup* group =
        FighterData::CreatePawnGroup(static_cast<PawnKind>(index), CellCentre(hit->point));
    // The new squad is a preview: it is neither in playerGroups nor saved until ConfirmReserve.
    // Selecting it also drops an earlier preview.
    if (group) SelectedFighterGroup(group, true);
}

void Window_Battle::ShowSelection(bool shown) {
    SetShown(arrows, shown);
    // Confirming belongs to a preview and removing to a placed squad, so at most one of the two
    // sets shows. isReserve must therefore be set before this call.
    SetShown(reserveButtons, shown && isReserve);
    SetShown(removeButtons, shown && !isReserve);
    if (PlayerController* controller = playerController.get()) controller->OnMovement(shown);
}

void Window_Battle::SelectedFighterGroup(PawnGroup* group, bool reserve) {
    // The outgoing squad is settled first. Here isReserve still describes that squad and not the
    // new one, so it may only be overwritten afterwards.
    if (PawnGroup* current = selectedGroup.get()) {
        if (isReserve) {
            DropGroup(current);
        } else if (IsAddPawnGroup(current)) {
            for (std::size_t i = 0; i < playerGroups.size(); ++i) {
                if (playerGroups[i].get() != current) continue;
                const engine::Vector3 at = current->transform()->position();
                // A placed squad on a free cell keeps its new place, and the record with the same
                // index is moved along. The coordinates are narrowed to whole numbers, which cell
                // centres already are.
                PlayerInfo::Instance()->MovePawnGroup(static_cast<std::int32_t>(i),
                                                      static_cast<std::int16_t>(at.x),
                                                      static_cast<std::int16_t>(at.z));
                break;
            }
        } else {
            // Outside the zone or on top of another squad, the squad goes back to the position
            // last given through SetBackupPosition, and its record is not touched.
            current->SetPosition(BackupPosition);
        }
        selectedGroup = nullptr;
        StopFollow();
    }
    selectedGroup = group;
    isReserve = reserve;
    ShowSelection(group != nullptr);
    // One task follows one selection. With a null group this method is simply the way to settle
    // and deselect, as StartBattle uses it.
    if (group) follow_ = StartTask(SelectedPawnUpdate());
}

bool Window_Battle::IsAddPawnGroup(PawnGroup* group) {
    if (!group) return false;
    const Zone zone = ZoneOf(Stage());
    const engine::Vector3 at = group->transform()->position();
    // Both bounds are allowed: at stage 5 a squad may stand at 54 and at 90, but not at 42 or 102.
    if (at.z < zone.lowest || at.x < zone.lowest || at.x > zone.highest || at.z > zone.highest)
        return false;
    const int x = static_cast<int>(at.x);
    const int z = static_cast<int>(at.z);
    for (const auto& other : playerGroups) {
        const PawnGroup* placed = other.get();
        // The squad must not block itself: a placed one being moved is in the list too. Empty
        // entries take up no cell.
        if (!placed || placed == group) continue;
        const engine::Vector3 p = placed->transform()->position();
        // Neighbouring centres are 12 apart, so 11 or less on both axes means the same cell.
        // Squads at (54, 54) and (66, 54) may stand side by side, since 12 on one axis is enough.
        if (std::abs(static_cast<int>(p.x) - x) <= 11 && std::abs(static_cast<int>(p.z) - z) <= 11)
            return false;
    }
    return true;
}

void Window_Battle::ConfirmReserve() {
    Click();
    PawnGroup* group = selectedGroup.get();
    if (!group || !isReserve || !IsAddPawnGroup(group)) return;
    const engine::Vector3 at = group->transform()->position();
    // The record comes first: if it is refused, the squad remains a selected preview and no list
    // has changed.
    if (!PlayerInfo::Instance()->AddPawnGroup(group->PawnType, static_cast<std::int16_t>(at.x),
                                              static_cast<std::int16_t>(at.z)))
        return;
    const int kind = static_cast<int>(group->PawnType);
    RefreshCount(kind);
    const auto& caps = StageData::GetPawnCountInfo(Stage());
    // The highlight goes off only when the kind has reached its cap. Below it, the slot remains
    // marked after the squad is placed.
    if (kind < static_cast<int>(slotItems.size()) &&
        PlayerInfo::Instance()->FindPawnCount(group->PawnType) >=
            caps.counts[static_cast<std::size_t>(kind)])
        SetShown(slotItems[static_cast<std::size_t>(kind)].enable, false);
    // The squad now pairs with the record just added. Clearing selectedGroup directly, and not
    // through SelectedFighterGroup, matters because isReserve is still true and that call would
    // destroy the squad.
    playerGroups.emplace_back(group);
    UpdateEnergy();
    selectedGroup = nullptr;
    StopFollow();
    SetShown(arrows, false);
    SetShown(reserveButtons, false);
    if (PlayerController* controller = playerController.get()) controller->OnMovement(false);
    SetShown(resetButton, true);
    SetShown(startButton, true);
}

void Window_Battle::CancelSelected() {
    Click();
    if (isReserve) {
        // Settling a preview destroys it. It was never saved, so no record, count or energy text
        // has to follow.
        SelectedFighterGroup(nullptr, false);
    } else if (PawnGroup* group = selectedGroup.get()) {
        // The kind is read before SubPawnGroup, which destroys the squad; the count can only be
        // refreshed after the record is gone.
        const int kind = static_cast<int>(group->PawnType);
        SubPawnGroup(group);
        RefreshCount(kind);
        selectedGroup = nullptr;
        UpdateEnergy();
        StopFollow();
        ShowSelection(false);
        ShowStartButtons();
    }
    SelectSlot(-1);
}

void Window_Battle::SubPawnGroup(PawnGroup* group) {
    for (std::size_t i = 0; i < playerGroups.size(); ++i) {
        if (playerGroups[i].get() != group) continue;
        // Record i and entry i are removed together. Taking away only one would shift the later
        // pairs, and moving a squad would then change another squad's record.
        PlayerInfo::Instance()->RemovePawnGroup(static_cast<std::int32_t>(i));
        DropGroup(group);
        playerGroups.erase(playerGroups.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void Window_Battle::AskReset() {
    Click();
    Window_MessageBox::Ask(
        std::string(LocalizingData::Localize(TextKey::Reset)),
        Window_MessageBox::MessageBoxType::OK_Cancle,
        [self = engine::Ref<Window_Battle>(this)] {
            if (Window_Battle* window = self.get()) window->ResetDeployment();
        },
        nullptr);
}

void Window_Battle::ResetDeployment() {
    // A selected placed squad goes with the rest: drop the selection first, so nothing follows
    // or settles a destroyed squad.
    if (selectedGroup && !isReserve) {
        selectedGroup = nullptr;
        StopFollow();
        ShowSelection(false);
    }
    // A preview is not in this list, so it survives the reset and can still be confirmed.
    for (const auto& group : playerGroups)
        DropGroup(group.get());
    playerGroups.clear();
    PlayerInfo::Instance()->RemoveAllPawnGroup();
    UpdateEnergy();
    for (int k = 0; k < static_cast<int>(slotItems.size()); ++k)
        RefreshCount(k);
}

void Window_Battle::UpdateEnergy() {
    SetText(energyText, std::to_string(PlayerInfo::Instance()->basicData.Energy));
}

engine::Task Window_Battle::SelectedPawnUpdate() {
    for (;;) {
        // The squad is read anew in every frame, because it may have been destroyed or deselected
        // during the wait; the task then ends by itself.
        PawnGroup* group = selectedGroup.get();
        if (!group) co_return;
        const engine::Vector3 p = group->transform()->position();
        PlayerController* controller = playerController.get();
        if (engine::Camera* camera = controller ? controller->MainCamera : nullptr) {
            const auto& buttons = isReserve ? reserveButtons : removeButtons;
            if (engine::SceneObject* live = buttons.get()) {
                // The buttons belong to the screen and the squad to the world, so a point at
                // height 10 over the squad is projected each frame. This keeps them in place while
                // the camera or the squad moves.
                const engine::Vector3 screen = camera->WorldToScreenPoint({p.x, 10, p.z});
                live->transform()->SetPosition(screen);
                // The finger finds the buttons where they are drawn, above the squad.
                if (auto* rect = live->GetComponent<engine::RectTransform>())
                    rect->PlacePivotAt({screen.x, screen.y});
            }
        }
        if (engine::SceneObject* marker = arrows.get()) marker->transform()->SetPosition(p);
        // The arrows' colour uses the same test as ConfirmReserve and the settling of a move, so
        // it shows in advance whether the cell will be accepted.
        if (ArrowController* colour = arrowController.get())
            colour->SetColor(IsAddPawnGroup(group));
        co_await engine::NextFrame{};
    }
}

void Window_Battle::StartBattle() {
    Click();
    // Tested before the settling, so a press without placements leaves a preview alone.
    if (playerGroups.empty()) return;
    // Settled first: every squad is started, and registered on the grid, where it stands.
    SelectedFighterGroup(nullptr, false);
    // The counters restart before any squad does, since the callbacks passed to StartGame count
    // them down and add to the iron.
    playerPawnCount = 0;
    enemyPawnCount = 0;
    earnedIron = 0;
    PlayerInfo* player = PlayerInfo::Instance();
    std::size_t squads = 0;
    for (const auto& ref : playerGroups) {
        PawnGroup* group = ref.get();
        if (!group) continue;
        const auto kind = static_cast<std::size_t>(group->PawnType);
        const auto& levels = player->fighterUpgradeData.Level;
        group->StartGame(
            [self = engine::Ref<Window_Battle>(this)](PawnKind k, std::uint8_t l) {
                if (Window_Battle* window = self.get()) window->OnPlayerDeath(k, l);
            },
            kind < levels.size() ? levels[kind] : 0);
        playerPawnCount += group->PawnCount();
        ++squads;
    }
    for (std::size_t i = 0; i < enemyGroups.size(); ++i) {
        PawnGroup* group = enemyGroups[i].get();
        if (!group) continue;
        group->StartGame(
            [self = engine::Ref<Window_Battle>(this)](PawnKind k, std::uint8_t l) {
                if (Window_Battle* window = self.get()) window->OnEnemyDeath(k, l);
            },
            enemyLevels[i]);
        enemyPawnCount += group->PawnCount();
    }
    for (const auto* hidden : {&inventory, &backButton, &resetButton, &startButton})
        SetShown(*hidden, false);
    SetShown(energyText, false);
    engine::Log::Info(engine::Format(
        "Battle of stage {0}: {1} squads placed, {2} player units against {3} enemy units",
        player->basicData.BattleStage, squads, playerPawnCount, enemyPawnCount));
    if (PlayerController* controller = playerController.get()) controller->OnStart();
    // A side that has no unit at all has lost already; no death would ever end the battle.
    if (enemyPawnCount == 0) {
        EndBattle(true);
    } else if (playerPawnCount == 0) {
        EndBattle(false);
    }
}

void Window_Battle::OnPlayerDeath(PawnKind, std::uint8_t) {
    // The counter is unsigned: a death reported after it reached 0 would wrap it to a huge number,
    // so it is ignored.
    if (playerPawnCount == 0) return;
    if (--playerPawnCount == 0) EndBattle(false);
}

void Window_Battle::OnEnemyDeath(PawnKind kind, std::uint8_t level) {
    if (enemyPawnCount == 0) return;
    // The iron is added before the countdown, so the drop of the last enemy is part of the sum
    // that EndBattle hands on.
    earnedIron += FighterData::DropIron(kind, level, Stage());
    if (--enemyPawnCount == 0) EndBattle(true);
}

void Window_Battle::EndBattle(bool win) {
    // The controller keeps the one mark of a requested end: a later request does nothing.
    if (PlayerController* controller = playerController.get())
        controller->StartTask(controller->OnResult(earnedIron, win));
}

void Window_Battle::OnBack() {
    Click();
    Window_MessageBox::Ask(
        std::string(LocalizingData::Localize(TextKey::BattleClose)),
        Window_MessageBox::MessageBoxType::OK_Cancle,
        [] {
            // The callback uses nothing of the window and finds the controller again itself. The
            // camera is switched off before the change to the lobby is asked for, and an unset
            // sceneChanger means no change.
            if (engine::SceneObject* game = engine::SceneObject::Find("Game")) {
                auto* controller = game->GetComponent<PlayerController>();
                if (controller && controller->MainCamera)
                    controller->MainCamera->gameObject()->SetActive(false);
            }
            if (const auto& change = PlayerInfo::Instance()->sceneChanger) change(SceneKey::Lobby);
        },
        nullptr);
}

}  // namespace game
