#pragma once

#include <cstdint>

#include "engine/scene/task.h"
#include "game/ui/window_base.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The window of the first load: a bar and a percentage that follow the class-wide task
// counters, which the start-up sets and counts up. It clears isLoading once every task is
// counted and the bar is full.
class Window_Loading : public WindowBase {
public:
    static inline std::int32_t MaxTaskCount = 0;
    static inline std::int32_t DoneTaskCount = 0;
    // Set while the window shows a load that has not ended.
    static inline bool isLoading = false;

    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();

    void Init(engine::Transform* parent) override;
    void OpenWindow() override;
    void CloseWindow() override;

private:
    engine::Task UpdateProgress();
    void Show(float amount);
    // The load is over: "Wait" on a full bar, and the start-up may go on.
    void Finish();

    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Slider> progressSlider;
    engine::TaskHandle progressTask;
};

}  // namespace game
