#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/task.h"

namespace game {

class GamePawn;

// Runs one placed unit against placed targets, outside the game's flow, to watch a unit type
// and its weapons. Prepares the tables itself: the game's start-up does not run there.
class TestFighter : public engine::Component {
public:
    GamePawn* Pawn = nullptr;
    GamePawn* Target = nullptr;
    std::vector<GamePawn*> Targets;

    static void Register(engine::TypeBuilder<TestFighter>& t);

    // Whether the start task has started the unit under test.
    bool started() const { return started_; }
    // Frames in which the unit was ticked, and frames it was not because it had not started.
    std::int64_t tickedFrames() const { return tickedFrames_; }
    std::int64_t skippedFrames() const { return skippedFrames_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Task StartRoutine();

    bool started_ = false;
    std::int64_t tickedFrames_ = 0;
    std::int64_t skippedFrames_ = 0;
};

}  // namespace game
