#include "game/shop/window_reward.h"

#include "engine/runtime/text.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/ui/gui_controller.h"

namespace game {

void Window_Reward::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    BindButton({"OK"}, &Window_Reward::OnClose);
    ironText = FindControl<engine::Text>({"Iron", "Count"});
}

void Window_Reward::SetIron(std::uint64_t iron) {
    // The amount the caller gave, which is the amount credited.
    if (engine::Text* text = ironText.get()) text->text = engine::ToText(iron);
}

void Window_Reward::OnClose() {
    GUIController::Instance()->CloseWindow(WindowType::Reward);
}

}  // namespace game
