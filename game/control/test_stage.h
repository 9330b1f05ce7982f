#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/task.h"
#include "game/tables/pawn_kind.h"

namespace engine {
class Text;
}

namespace game {

class PawnGroup;
struct StageItem;

// Shows the enemy squads of any stage with their energy sum, and tallies the enemy kinds that
// the squad templates of the late stages use. Prepares the tables itself: the game's start-up
// does not run there.
class TestStage : public engine::Component {
public:
    static constexpr std::size_t kCounterCount = 22;
    static constexpr int kStartStage = 2550;
    // The template numbers the late stages are built from.
    static constexpr int kFirstSet = 1;
    static constexpr int kLastSet = 32;

    std::int32_t stageNo = 0;
    engine::Text* tStage = nullptr;
    engine::Text* tEnergy = nullptr;
    std::vector<engine::Ref<PawnGroup>> pawnGroups;
    std::vector<engine::Text*> tFighterCount;
    std::array<std::int32_t, kCounterCount> fighterCounts{};

    static void Register(engine::TypeBuilder<TestStage>& t);

    void OnNext();
    void OnPriv();
    void SettingStage();

    // Whether the start task has shown the first stage and the tallies.
    bool ready() const { return ready_; }

    // The counter's label and the kind it counts.
    static std::string_view CounterLabel(std::size_t counter);
    static PawnKind CounterKind(std::size_t counter);
    // Adds 1 to the counter of each placement's kind; other kinds count nowhere.
    static void Tally(const std::vector<StageItem>& items,
                      std::array<std::int32_t, kCounterCount>& counts);
    // The energy of the placements, each raised by a tenth per level.
    static float EnergySum(const std::vector<StageItem>& items);

protected:
    void OnStart() override;

private:
    engine::Task StartRoutine();

    bool ready_ = false;
};

}  // namespace game
