/*
 * Sells the iron pack that matches the player's stage. OpenWindow shows the pack's size, and OnBuy
 * credits the pack, swaps the shop for the reward notice and refreshes the lobby's iron. Both take
 * the size from PackSize, so the offer and the purchase follow the same rule.
 */
#include "game/shop/window_shop.h"

#include "engine/runtime/text.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/core/sound_manager.h"
#include "game/player/player_info.h"
#include "game/shop/iron_display.h"
#include "game/shop/window_reward.h"
#include "game/tables/fighter_data.h"
#include "game/ui/gui_controller.h"

namespace game {

namespace {

// The pack of the player's stage, read afresh each time.
std::uint64_t PackSize() {
    return FighterData::ShopIron(PlayerInfo::Instance()->basicData.BattleStage);
}

const ChildPath kAllBack{"AllBack"};
const ChildPath kClose{"Close"};
const ChildPath kBuy{"Buy"};
const ChildPath kAmount{"Text"};

}  // namespace

std::vector<ChildPath> Window_Shop::BoundChildren() {
    return {kAllBack, kClose, kBuy, kAmount};
}

void Window_Shop::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    BindButton(kAllBack, &Window_Shop::OnClose);
    BindButton(kClose, &Window_Shop::OnClose);
    BindButton(kBuy, &Window_Shop::OnBuy);
    amountText = FindControl<engine::Text>(kAmount);
}

void Window_Shop::OpenWindow() {
    WindowBase::OpenWindow();
    // Written at each opening and not in Init, since the stage, and with it the pack, may have
    // changed in between.
    if (engine::Text* text = amountText.get()) text->text = engine::ToGroupedText(PackSize());
}

void Window_Shop::OnBuy() {
    // Read once, so the credit and the notice carry the same amount.
    const std::uint64_t pack = PackSize();
    // Credited and saved before any window changes.
    PlayerInfo::Instance()->PurchasingIron(pack);
    GUIController* gui = GUIController::Instance();
    gui->CloseWindow(WindowType::Shop);
    if (auto* reward = dynamic_cast<Window_Reward*>(gui->OpenWindow(WindowType::Reward)))
        reward->SetIron(pack);
    // Casts across to the IronDisplay interface, so the shop needs no knowledge of the lobby's
    // class. With no open lobby the result is null and the refresh is skipped.
    if (auto* lobby = dynamic_cast<IronDisplay*>(gui->GetOpenWindow(WindowType::Lobby)))
        lobby->UpdateIron();
}

void Window_Shop::OnClose() {
    SoundManager::Instance()->Play("Click1", 0.1f, false);
    GUIController::Instance()->CloseWindow(WindowType::Shop);
}

}  // namespace game
