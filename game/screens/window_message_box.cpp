/*
 * Asks the player a question in one shared box and runs the callback of the button pressed. Ask
 * opens the box through GUIController and passes the question to MessageBox, which stores both
 * callbacks, writes the text and picks the buttons. OnOK and OnClose then close the box and hand
 * their own callback to RunOnce.
 */
#include "game/screens/window_message_box.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/core/sound_manager.h"
#include "game/ui/gui_controller.h"
#include "game/ui/layout_parts.h"

namespace game {

namespace {

// Takes the callback out before it runs, so that a callback asking a new question keeps the
// new question's callback, and no callback runs twice.
void RunOnce(Window_MessageBox::Action& action) {
    Window_MessageBox::Action taken = std::exchange(action, nullptr);
    // Calling an empty std::function throws, so this test is what lets a question leave out either
    // callback.
    if (taken) taken();
}

const ChildPath kAllBack{"AllBack"};
const ChildPath kMessage{"Message"};
const ChildPath kOK{"BottomLayout", "OK"};
const ChildPath kCancel{"BottomLayout", "Cancle"};

}  // namespace

std::vector<ChildPath> Window_MessageBox::BoundChildren() {
    return {kAllBack, kMessage, kOK, kCancel};
}

void Window_MessageBox::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    IsClose = true;
    IsDestroy = false;
    BindButton(kAllBack, &Window_MessageBox::OnClose);
    messageText = FindControl<engine::Text>(kMessage);
    okButton = BindButton(kOK, &Window_MessageBox::OnOK);
    cancelButton = BindButton(kCancel, &Window_MessageBox::OnClose);
}

void Window_MessageBox::MessageBox(const std::string& text, MessageBoxType type, Action onOK,
                                   Action onCancel) {
    onOKAction = std::move(onOK);
    onCancelAction = std::move(onCancel);
    if (engine::Text* label = messageText.get()) label->text = text;
    // OK_Cancle is 3, so 3 & 1 and 3 & 2 are both nonzero and both buttons show. OK is 1, so 1 & 2
    // gives 0 and Cancel is hidden.
    const int bits = static_cast<int>(type);
    SetShown(okButton, (bits & static_cast<int>(MessageBoxType::OK)) != 0);
    SetShown(cancelButton, (bits & static_cast<int>(MessageBoxType::Cancle)) != 0);
}

Window_MessageBox* Window_MessageBox::Ask(const std::string& text, MessageBoxType type, Action onOK,
                                          Action onCancel) {
    auto* box = dynamic_cast<Window_MessageBox*>(
        GUIController::Instance()->OpenWindow(WindowType::MessageBox));
    if (box) box->MessageBox(text, type, std::move(onOK), std::move(onCancel));
    return box;
}

void Window_MessageBox::OnOK() {
    SoundManager::Instance()->Play("Click1", 0.1f, false);
    // The close comes before the callback: a callback that asks a new question opens the box
    // again, and a close after it would shut that question.
    GUIController::Instance()->CloseWindow(WindowType::MessageBox);
    RunOnce(onOKAction);
}

void Window_MessageBox::OnClose() {
    SoundManager::Instance()->Play("Click1", 0.1f, false);
    // While Cancel is hidden, a press on the background gives the click sound and nothing more, so
    // it can't dismiss an OK-only question.
    if (!IsShownSelf(cancelButton)) return;
    GUIController::Instance()->CloseWindow(WindowType::MessageBox);
    RunOnce(onCancelAction);
}

}  // namespace game
