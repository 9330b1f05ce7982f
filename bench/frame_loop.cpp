/*
 * Times engine ticks over many scene objects whose sole added component does one float addition,
 * so the engine's own per-object cost dominates.
 */
#include <benchmark/benchmark.h>

#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;

protected:
    void OnUpdate() override { angle += 1.0f; }
};

// One frame over 10,000 objects with one component each; the figure is per component.
void BM_FramePerComponent(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine({.frameStep = 0.04f, .seed = 1u});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        engine::SceneObject::Create("o")->AddComponent<Spinner>();
    // Runs one frame untimed, so first-frame work on the new components stays out of the figure.
    engine.Tick();
    for (auto _ : state)
        engine.Tick();
    state.SetItemsProcessed(state.iterations() * count);
    // Rate plus invert gives seconds per update: 1,000,000 updates in 5 ms show as 5n.
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerComponent)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
