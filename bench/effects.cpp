#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "game/effects/effect_manager.h"
#include "game/flow/process.h"

namespace {

const char* const kEffects[] = {"HitSpark", "MuzzleFlash", "Explosion"};

std::string ReadSource(const std::string& name) {
    std::ifstream in(std::string(STARSQUAD_SOURCE_ASSETS) + "/effects/" + name + ".template.json");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The template as the pack has it, or with its root's GameEffect alone (no visual parts).
std::string Source(const std::string& name, bool behaviours) {
    std::string text = ReadSource(name);
    if (behaviours) return text;
    nlohmann::json json = nlohmann::json::parse(text);
    json.erase("children");
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& c : json["components"])
        if (c["type"] == "GameEffect") kept.push_back(c);
    json["components"] = kept;
    return json.dump();
}

// A battle's worth of pooled hits, muzzle flashes and explosions: every frame hands out
// `range(0)` of each of the three, which keeps about 10 × range(0) effects running; the figure
// is one frame of the pool's pass (and the engine steps of the effects' behaviours).
void EffectsFrame(benchmark::State& state, bool behaviours) {
    engine::Log::SetConsoleEnabled(false);
    engine::TypeRegistry registry;
    game::RegisterTypes(registry);
    {
        engine::Engine engine({.frameStep = 0.04f, .seed = 1u});
        auto* pool = game::EffectManager::Instance();
        for (const char* name : kEffects)
            pool->effectTemplates[name] = engine::ReadTemplate(Source(name, behaviours), name);
        const int perFrame = static_cast<int>(state.range(0));
        float x = 0;
        auto frame = [&] {
            for (int i = 0; i < perFrame; ++i) {
                for (const char* name : kEffects) {
                    x = x > 50 ? 0 : x + 0.7f;
                    pool->ActiveEffect(name, nullptr, engine::Vector3(x, 0, x * 0.5f));
                }
            }
            engine.Tick();
            pool->UpdateEffects();
        };
        for (int i = 0; i < 50; ++i)
            frame();  // the pools fill up
        for (auto _ : state)
            frame();
        state.counters["effects"] = static_cast<double>(pool->activeEffects.size());
        pool->RemoveAll();
    }
}

// One template at a time: range(1) is its index in kEffects.
void BM_OneEffectKind(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::TypeRegistry registry;
    game::RegisterTypes(registry);
    engine::Engine engine({.frameStep = 0.04f, .seed = 1u});
    auto* pool = game::EffectManager::Instance();
    const char* name = kEffects[state.range(0)];
    pool->effectTemplates[name] = engine::ReadTemplate(Source(name, true), name);
    auto frame = [&] {
        pool->ActiveEffect(name, nullptr, engine::Vector3(1, 0, 1));
        engine.Tick();
        pool->UpdateEffects();
    };
    for (int i = 0; i < 50; ++i)
        frame();
    for (auto _ : state)
        frame();
    state.SetLabel(name);
    state.counters["effects"] = static_cast<double>(pool->activeEffects.size());
    pool->RemoveAll();
}
BENCHMARK(BM_OneEffectKind)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_EffectsFrameWithBehaviours(benchmark::State& state) {
    EffectsFrame(state, true);
}
void BM_EffectsFrameBare(benchmark::State& state) {
    EffectsFrame(state, false);
}
BENCHMARK(BM_EffectsFrameWithBehaviours)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EffectsFrameBare)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
