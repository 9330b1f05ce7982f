/*
 * Checks which component Manager::Instance() returns as instances in the scenes come and go. The
 * tests follow one path: ask for the instance, unload the scenes or destroy an object, then ask
 * again and compare the pointer or the object's name. The name "(singleton) Manager" tells an
 * instance that Instance() made for itself from one it adopted.
 */
#include "game/core/singleton.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace game {
namespace {

class Manager : public Singleton<Manager> {};

using SingletonTest = engine::testing::EngineTest;

TEST_F(SingletonTest, CreatesOneInstanceKeptAcrossSceneLoads) {
    Manager* first = Manager::Instance();
    EXPECT_EQ(first->gameObject()->name(), "(singleton) Manager");
    EXPECT_EQ(Manager::Instance(), first);
    engine().UnloadScenesForSingleLoad();
    EXPECT_EQ(Manager::Instance(), first);
}

TEST_F(SingletonTest, AdoptsAnExistingActiveComponent) {
    // The inactive object is made first, so a search that counted inactive components would return
    // it instead of the scene manager.
    engine::SceneObject* hidden = engine::SceneObject::Create("hidden");
    hidden->AddComponent<Manager>();
    hidden->SetActive(false);
    Manager* existing = engine::SceneObject::Create("scene manager")->AddComponent<Manager>();
    engine::SceneObject::Create("second")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), existing) << "the first active one, without error";
    engine().UnloadScenesForSingleLoad();
    Manager* again = Manager::Instance();
    EXPECT_EQ(again->gameObject()->name(), "(singleton) Manager")
        << "an adopted one dies with its scene";
}

TEST_F(SingletonTest, RecreatedAfterDestruction) {
    // A Ref reads as null once its object is destroyed, so the comparison below is possible after
    // the raw pointer has gone stale.
    engine::Ref<Manager> first(Manager::Instance());
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(first, nullptr);
    Manager* again = Manager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->gameObject()->name(), "(singleton) Manager") << "a fresh object of its own";
    EXPECT_TRUE(again->gameObject()->activeInHierarchy());
    EXPECT_EQ(Manager::Instance(), again) << "and it is the one kept";
    EXPECT_EQ(engine::SceneObject::Find("(singleton) Manager"), again->gameObject());
}

TEST_F(SingletonTest, AdoptsAnotherOneStillThereWhenTheFirstIsDestroyed) {
    engine::Ref<Manager> first(Manager::Instance());
    Manager* other = engine::SceneObject::Create("other")->AddComponent<Manager>();
    engine::SceneObject* third = engine::SceneObject::Create("third");
    third->AddComponent<Manager>();
    // With third and then first destroyed, other is the one Manager left to adopt.
    engine::DestroyImmediate(third);
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(Manager::Instance(), other);
}

}  // namespace
}  // namespace game
