#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/runtime/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "game/effects/effect_manager.h"
#include "game/effects/game_effect.h"
#include "support/battle_fixture.h"

namespace units_test {

using namespace battle_test;

// Units made by code on a grid, each with its hit volume two levels below it, and frames of a
// chosen length: effects first, then the units, as the battle controller steps them.
class UnitsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        grid = MakeGrid(144, 256);
    }

    // A hit volume of the given radius at height 0.5 on a grandchild of the unit; the default
    // reaches down to the ground, where the rammers cast.
    static engine::SphereCollider* HitVolume(GamePawn* pawn, float radius = 0.8f) {
        SceneObject* model = SceneObject::Create("Model", pawn->transform());
        SceneObject* hit = SceneObject::Create("Hit", model->transform());
        hit->SetLayer(9);
        hit->transform()->SetLocalPosition({0, 0.5f, 0});
        auto* sphere = hit->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        return sphere;
    }

    // A started unit of type T at column x, row y, with its hit volume, listed on the grid.
    template <class T = GamePawn>
    T* Unit(int x, int y, ActorSide side, std::int32_t hitPoint = 1000, bool air = false) {
        SceneObject* object = SceneObject::CreateInactive("Unit");
        T* pawn = object->AddComponent<T>();
        pawn->ActorType = side;
        pawn->IsAir = air;
        pawn->HitPoint = hitPoint;
        HitVolume(pawn);
        object->SetActive(true);
        pawn->Init();
        pawn->transform()->SetPosition(grid->GetCenterPosition(x, y));
        pawn->StartGame();
        grid->AddActor(pawn, true);
        return pawn;
    }

    // Every later hit takes its damage exactly (the random factor's middle draw).
    static void SteadyHits(std::size_t count = 4000) {
        engine::Random::Script(std::vector<double>(count, 20.0));
    }

    // One frame of dt seconds: the time advances, effects step, then the given units.
    template <class... Units>
    void Frame(float dt, Units*... units) {
        engine().Tick(dt);
        game::EffectManager::Instance()->UpdateEffects();
        (units->MyUpdate(), ...);
    }

    WorldManager* grid = nullptr;
};

}  // namespace units_test
