// A tween step's cost per frame: each ease type on a frame with a position, a Euler rotation
// and a scale track, and a player stepping a queue of such frames.
#include <benchmark/benchmark.h>

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "game/ui/animation/animation_frame.h"
#include "game/ui/animation/go_animation.h"

namespace {

void FrameApply(benchmark::State& state) {
    engine::Engine engine;
    engine::SceneObject* object = engine::SceneObject::Create("Target");
    const auto type = static_cast<game::EaseType>(state.range(0));
    game::AnimationFrame frame(object, 1.0f);
    frame.AddPositionTrack({4, 0, 2}, type);
    frame.AddEulerRotationTrack({0, 90, 0}, type);
    frame.AddScaleTrack({2, 2, 2}, type);
    frame.Begin();
    float elapsed = 0;
    for (auto _ : state) {
        frame.Apply(elapsed);
        elapsed = elapsed >= 1.0f ? 0.0f : elapsed + 0.001f;
    }
}
BENCHMARK(FrameApply)->Arg(0)->Arg(1)->Arg(2);

void PlayerFrames(benchmark::State& state) {
    engine::Engine engine(engine::EngineOptions{.frameStep = 0.04f, .seed = 1u});
    auto* player = engine::SceneObject::Create("Player")->AddComponent<game::GOAnimation>();
    for (auto _ : state) {
        state.PauseTiming();
        player->Clear();
        for (int i = 0; i < 25; ++i)
            player->AddTransform({1, 0, 0}, engine::Vector3{0, 10, 0}, {2, 2, 2}, 0.2f,
                                 game::EaseType::SmoothEnd);
        player->Play(0);
        state.ResumeTiming();
        engine.RunFrames(125);  // the whole queue, 5 s
    }
}
BENCHMARK(PlayerFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
