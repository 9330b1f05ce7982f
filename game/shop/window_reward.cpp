/*
 * Tells the player how much iron was received; SetIron writes the amount into the label that Init
 * bound, and OK closes the notice.
 */
#include "game/shop/window_reward.h"

#include "engine/runtime/text.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/ui/gui_controller.h"

namespace game {

namespace {
const ChildPath kOK{"OK"};
const ChildPath kIronCount{"Iron", "Count"};
}  // namespace

std::vector<ChildPath> Window_Reward::BoundChildren() {
    return {kOK, kIronCount};
}

void Window_Reward::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    BindButton(kOK, &Window_Reward::OnClose);
    ironText = FindControl<engine::Text>(kIronCount);
}

// Needs Init first: without a bound label the amount is dropped. It changes the text and credits
// nothing itself.
void Window_Reward::SetIron(std::uint64_t iron) {
    // The amount the caller gave, which is the amount credited.
    if (engine::Text* text = ironText.get()) text->text = engine::ToText(iron);
}

void Window_Reward::OnClose() {
    GUIController::Instance()->CloseWindow(WindowType::Reward);
}

}  // namespace game
