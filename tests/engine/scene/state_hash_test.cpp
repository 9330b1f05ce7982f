/*
 * Checks that the hash of a scene moves whenever its state does and comes back when the change is
 * undone. The fixture builds a root with one child; a test takes a hash, changes something and
 * compares a new hash with the earlier one. All of it runs through one shared hasher, so the tests
 * depend on Finish() leaving it ready for a new run.
 */
#include "engine/scene/state_hash.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class StateHashTest : public EngineTest {
protected:
    StateHashTest() {
        root = SceneObject::Create("Root");
        child = SceneObject::Create("Child", root->transform());
        Tick();
    }
    std::uint64_t Hash() {
        AddSceneState(hasher);
        return hasher.Finish();
    }

    StateHasher hasher;
    SceneObject* root = nullptr;
    SceneObject* child = nullptr;
};

TEST_F(StateHashTest, TheSameStateGivesTheSameHashAndFinishStartsOver) {
    const std::uint64_t first = Hash();
    EXPECT_EQ(Hash(), first);
    // One loose value with no scene behind it. Finishing it on the next line also clears it, or
    // the following Hash() would contain the extra 1.
    hasher.Add(1u);
    EXPECT_NE(hasher.Finish(), first);
    EXPECT_EQ(Hash(), first);
}

// Each change of an object's state, undone again, moves the hash and brings it back.
TEST_F(StateHashTest, EveryPartOfAnObjectsStateCounts) {
    struct Case {
        std::string what;
        std::function<void()> change, undo;
    };
    const Case cases[] = {
        {"active flag", [&] { child->SetActive(false); }, [&] { child->SetActive(true); }},
        {"position",
         [&] {
             // A millionth of a unit must count: the hash works without a tolerance.
             child->transform()->SetLocalPosition({0, 0, 1e-6f});
         },
         [&] { child->transform()->SetLocalPosition({}); }},
        {"rotation", [&] { root->transform()->SetLocalRotation(Quaternion::Euler(0, 1, 0)); },
         [&] { root->transform()->SetLocalRotation({}); }},
        {"scale",
         [&] {
             child->transform()->SetLocalScale({1, 2, 1});
         },
         [&] {
             child->transform()->SetLocalScale({1, 1, 1});
         }},
        {"sign of zero",
         [&] {
             // -0.0f == 0.0f holds, so comparing values would miss this change; the hash has to
             // tell the two representations apart.
             child->transform()->SetLocalPosition({-0.0f, 0, 0});
         },
         [&] { child->transform()->SetLocalPosition({}); }},
    };
    const std::uint64_t start = Hash();
    for (const Case& c : cases) {
        c.change();
        EXPECT_NE(Hash(), start) << c.what;
        c.undo();
        EXPECT_EQ(Hash(), start) << c.what;
    }
}

TEST_F(StateHashTest, TheTreeAndTheClockCount) {
    const std::uint64_t start = Hash();
    // The same objects under another parent are another state.
    child->transform()->SetParent(nullptr);
    const std::uint64_t moved = Hash();
    EXPECT_NE(moved, start);
    SceneObject::Create("Another");
    EXPECT_NE(Hash(), moved);
    const std::uint64_t before = Hash();
    // No object is touched here, so the difference has to come from the clock.
    Tick();
    EXPECT_NE(Hash(), before);
}

}  // namespace
}  // namespace engine
