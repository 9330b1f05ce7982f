#include <benchmark/benchmark.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace {

// A battlefield of pawns, each with its hit collider on a grandchild on layer 9, spread over
// 100 x 100 tiles, and other colliders on the ground and group layers.
std::vector<engine::Transform*> BuildField(int pawns) {
    std::vector<engine::Transform*> roots;
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->SetLayer(8);
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 0.1f, 100});
    for (int i = 0; i < pawns; ++i) {
        engine::SceneObject* root = engine::SceneObject::Create("Pawn");
        root->transform()->SetPosition({static_cast<float>(i % 100), 0, (i * 37 % 100) * 1.0f});
        roots.push_back(root->transform());
        engine::SceneObject* body = engine::SceneObject::Create("Body", root->transform());
        engine::SceneObject* hit = engine::SceneObject::Create("Hit", body->transform());
        hit->SetLayer(9);
        hit->AddComponent<engine::BoxCollider>()->SetCenter({0, 0.5f, 0});
        if (i % 9 == 0) {
            engine::SceneObject* group = engine::SceneObject::Create("Group");
            group->SetLayer(10);
            group->AddComponent<engine::SphereCollider>()->SetRadius(3);
        }
    }
    return roots;
}

// One shot's step: a short segment against layer 9, every hit along it.
void BM_ShotStepRaycastAll(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine({.frameStep = 0.04f, .seed = 1u});
    BuildField(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const engine::Vector3 origin{static_cast<float>(i % 100), 0.5f,
                                     static_cast<float>(i * 13 % 100)};
        benchmark::DoNotOptimize(engine::Physics::RaycastAll(origin, {1, 0, 1}, 0.4f, 512u));
        ++i;
    }
}
BENCHMARK(BM_ShotStepRaycastAll)->Arg(128)->Arg(1024)->Unit(benchmark::kMicrosecond);

// A touch: a long ray from above onto the ground layer, first hit only.
void BM_GroundRaycast(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine({.frameStep = 0.04f, .seed = 1u});
    BuildField(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            engine::Physics::Raycast({10, 100, 10}, {0, -1, 0.3f}, 10000, 256u));
    }
}
BENCHMARK(BM_GroundRaycast)->Arg(1024)->Unit(benchmark::kMicrosecond);

// A battle frame: every pawn takes a step (so the shapes are placed anew), then 512 shots
// cast their steps.
void BM_FrameOfStepsAndShots(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine({.frameStep = 0.04f, .seed = 1u});
    const std::vector<engine::Transform*> pawns = BuildField(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        for (engine::Transform* pawn : pawns)
            pawn->SetPosition(pawn->position() + engine::Vector3(0, 0, frame % 2 ? 0.1f : -0.1f));
        for (int i = 0; i < 512; ++i) {
            const engine::Vector3 origin{static_cast<float>(i % 100), 0.5f,
                                         static_cast<float>(i * 13 % 100)};
            benchmark::DoNotOptimize(engine::Physics::RaycastAll(origin, {1, 0, 1}, 0.4f, 512u));
        }
        ++frame;
    }
}
BENCHMARK(BM_FrameOfStepsAndShots)->Arg(1024)->Unit(benchmark::kMicrosecond);

// A frame as an engaged battle has it: a few pawns step between each pair of the frame's 64
// shots (a sixth of them all in the frame), most stand.
void BM_FrameOfFewStepsBetweenShots(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine({.frameStep = 0.04f, .seed = 1u});
    const std::vector<engine::Transform*> pawns = BuildField(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    int frame = 0;
    for (auto _ : state) {
        const engine::Vector3 step(0, 0, frame % 2 ? 0.1f : -0.1f);
        for (int i = 0; i < 64; ++i) {
            for (std::size_t k = 0; k < pawns.size() / 6 / 64; ++k) {
                engine::Transform* pawn = pawns[next++ % pawns.size()];
                pawn->SetPosition(pawn->position() + step);
            }
            const engine::Vector3 origin{static_cast<float>(i % 100), 0.5f,
                                         static_cast<float>(i * 13 % 100)};
            benchmark::DoNotOptimize(engine::Physics::RaycastAll(origin, {1, 0, 1}, 0.4f, 512u));
        }
        ++frame;
    }
}
BENCHMARK(BM_FrameOfFewStepsBetweenShots)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
