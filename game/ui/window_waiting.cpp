/*
 * Shows a caption with trailing dots while other code waits. Open stores the text first and then
 * has the GUI controller open the window; opening starts a coroutine that rewrites the label, and
 * closing stops it.
 */
#include "game/ui/window_waiting.h"

#include "engine/ui/graphic.h"
#include "game/ui/gui_controller.h"

namespace game {

namespace {
const ChildPath kText{"Text"};
}

std::vector<ChildPath> Window_Waiting::BoundChildren() {
    return {kText};
}

void Window_Waiting::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    label = FindControl<engine::Text>(kText);
}

Window_Waiting* Window_Waiting::Open(std::string message) {
    GUIController* gui = GUIController::Instance();
    auto* waiting = dynamic_cast<Window_Waiting*>(gui->GetWindow(WindowType::Waiting));
    if (!waiting) return nullptr;
    waiting->SetMessage(std::move(message));
    gui->OpenWindow(WindowType::Waiting);
    return waiting;
}

void Window_Waiting::OpenWindow() {
    WindowBase::OpenWindow();
    // Stopping first keeps a single loop on the label when the window is opened twice without a
    // close.
    dotsTask.Stop();
    dotsTask = StartTask(AnimateDots());
}

void Window_Waiting::CloseWindow() {
    WindowBase::CloseWindow();
    dotsTask.Stop();
}

engine::Task Window_Waiting::AnimateDots() {
    // One dot at first, then 2, 3, 0 and round again.
    for (int count = 1;; count = count + 1 >= 4 ? 0 : count + 1) {
        if (engine::Text* text = label.get()) {
            text->text = messageText.value_or("");
            text->text.append(static_cast<std::size_t>(count), '.');
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}

}  // namespace game
