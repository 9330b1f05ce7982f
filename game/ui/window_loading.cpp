#include "game/ui/window_loading.h"

#include <string>

#include "engine/math/mathf.h"
#include "engine/runtime/text.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

namespace game {

namespace {
constexpr float kStepSeconds = 0.05f;
const ChildPath kSlider{"Slider"};
const ChildPath kProgressValue{"ProgressValue"};
}  // namespace

std::vector<ChildPath> Window_Loading::BoundChildren() {
    return {kSlider, kProgressValue};
}

void Window_Loading::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    progressSlider = FindControl<engine::Slider>(kSlider);
    progressText = FindControl<engine::Text>(kProgressValue);
}

void Window_Loading::OpenWindow() {
    WindowBase::OpenWindow();
    if (engine::Text* text = progressText.get()) text->text = "0%";
    if (engine::Slider* slider = progressSlider.get()) slider->SetValue(0.0f);
    isLoading = true;
    progressTask.Stop();
    progressTask = StartTask(UpdateProgress());
}

void Window_Loading::CloseWindow() {
    WindowBase::CloseWindow();
    progressTask.Stop();
    // Nobody sees the bar any more; the start-up must not wait for it to fill.
    isLoading = false;
}

void Window_Loading::Show(float amount) {
    if (engine::Text* text = progressText.get())
        text->text = engine::ToText(engine::Mathf::TruncToInt(amount * 100.0f)) + "%";
    if (engine::Slider* slider = progressSlider.get()) slider->SetValue(amount);
}

void Window_Loading::Finish() {
    if (engine::Text* text = progressText.get()) text->text = "Wait";
    isLoading = false;
}

engine::Task Window_Loading::UpdateProgress() {
    float amount = 0.0f;
    for (;;) {
        if (MaxTaskCount <= 0) {
            // Nothing to count: the load is over, and there is nothing to divide by.
            Show(1.0f);
            Finish();
            co_return;
        }
        const float max = static_cast<float>(MaxTaskCount);
        const float done = static_cast<float>(DoneTaskCount);
        if (MaxTaskCount == 1) {
            // One task: fill quickly up to what is done, then creep through the task under way.
            if (amount < done / max) {
                amount += 0.1f;
            } else if (amount < (done + 1.0f) / max) {
                amount += 0.005f;
            } else {
                amount += 0.001f;
            }
            if (amount > 1.0f) amount = 1.0f;
        } else {
            amount = done / max;
        }
        Show(amount);
        // At or past the count: a start-up that over-counts must not wait for ever.
        if (DoneTaskCount >= MaxTaskCount && amount >= 1.0f) {
            Finish();
            co_await engine::NextFrame{};
            co_return;
        }
        co_await engine::WaitForSeconds{kStepSeconds};
    }
}

}  // namespace game
