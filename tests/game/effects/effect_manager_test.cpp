/*
 * Checks how the effect manager pools instances, places them and steps them, by calling it
 * directly and reading its containers. ActiveEffect hands out an instance, DisableEffect returns
 * it to the pool of a name, UpdateEffects makes one pass over the running ones, and RemoveAll
 * clears instances but not templates. The list activeEffects holds idle instances as well as
 * running ones, so its size is not the number running. The pass tests use ProbeEffect, whose
 * callback changes the list while the manager is walking it. A deferred destroy takes effect at
 * the next Tick, which decides when a test may still read a released probe.
 */
#include "game/effects/effect_manager.h"

#include <functional>

#include "engine/assets/field_codec.h"
#include "engine/assets/template.h"
#include "engine/scene/scene.h"
#include "game/effects/game_effect.h"
#include "support/core_fixture.h"
#include "support/math_expect.h"

namespace core_test {
namespace {

using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;

using engine::LogLevel;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using game::EffectManager;
using game::GameEffect;
using Attach = EffectManager::EffectAttach;

// Counts its steps and runs what the test asks of it in its step.
class ProbeEffect : public GameEffect {
public:
    int steps = 0;
    // Read after onStep has run, so a callback that ends its own probe must leave the object in
    // memory for the rest of the step.
    bool result = true;
    // Runs on every step until it is cleared. A callback that clears itself does so in its last
    // statement, because assigning null destroys the closure that is running.
    std::function<void()> onStep;

    static void Register(engine::TypeBuilder<ProbeEffect>& t) { t.Inherit<GameEffect>(); }

    // The count goes up before the callback, so a step that releases its own effect still shows as
    // taken.
    bool MyUpdate() override {
        ++steps;
        if (onStep) onStep();
        return result;
    }
};

class EffectManagerTest : public CoreTest {
protected:
    // ProbeEffect is registered before the loader starts and the bundle opens, so that its name is
    // known when the Probe template is read. The log is cleared last, so the counts in the tests
    // leave out whatever set-up wrote.
    void SetUp() override {
        registry.Add<ProbeEffect>("ProbeEffect");
        InitializeLoader();
        LoadBundles({"effects"});
        pool = EffectManager::Instance();
        log.Clear();
    }
    // Uses the form that takes a position; the forms with a target and an attach mode are called
    // on the manager directly. Yields null when the hand-out fails.
    SceneObject* At(const std::string& name, Vector3 position = {}) {
        return pool->ActiveEffect(name, nullptr, position);
    }
    // For tests that know the Probe template loads: the instance is used without a null check.
    // Takes an idle probe if one is pooled, otherwise a new one.
    ProbeEffect* Probe() { return At("Probe")->GetComponent<ProbeEffect>(); }
    std::size_t Pooled(const std::string& name) { return pool->effectPools[name].size(); }

    EffectManager* pool = nullptr;
};

TEST_F(EffectManagerTest, ReturnedInstancesComeBackFirstInFirstOut) {
    SceneObject* a = At("Spark");
    ASSERT_TRUE(a);
    EXPECT_EQ(pool->activeEffects.size(), 1u);
    SceneObject* b = At("Spark");
    EXPECT_NE(a, b);
    EXPECT_EQ(pool->activeEffects.size(), 2u);
    // Returned in the order a, b. A pool that gave back the latest first would hand out b below
    // and fail.
    pool->DisableEffect("Spark", a);
    pool->DisableEffect("Spark", b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Pooled("Spark"), 2u);
    EXPECT_EQ(pool->activeEffects.size(), 2u);  // idle instances stay listed

    EXPECT_EQ(At("Spark"), a);
    EXPECT_EQ(At("Spark"), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(Pooled("Spark"), 0u);
    // Key still holds the name after a trip through the pool.
    EXPECT_EQ(a->GetComponent<GameEffect>()->Key, "Spark");
}

// Calls the form with a target and a mode, but with a null target: the offset {1, 2, 3} is then
// not applied and Follow has nothing to record.
TEST_F(EffectManagerTest, ANewInstanceIsListedBeforeItIsActivated) {
    // The owner, a pawn of the battle, is tested with the battle.
    SceneObject* effect = pool->ActiveEffect("Spark", nullptr, nullptr, {1, 2, 3}, Attach::Follow);
    ASSERT_TRUE(effect);
    EXPECT_EQ(pool->activeEffects.size(), 1u);
    // Without a target the template pose stays.
    ExpectNear(effect->transform()->position(), {0, 1, 0});
    EXPECT_EQ(effect->GetComponent<GameEffect>()->FollowTF, nullptr);
}

TEST_F(EffectManagerTest, PlacementFollowsTheAttachMode) {
    SceneObject* target = SceneObject::Create("Target");
    target->transform()->SetPosition({10, 0, 5});
    // A quarter turn about x here and one about y in the template do not commute, so the rotation
    // expected for StartTransform fixes the order of the product.
    target->transform()->SetRotation(Quaternion::Euler({90, 0, 0}));
    const Quaternion templateRotation = Quaternion::Euler({0, 90, 0});
    const Vector3 offset{1, 2, 3};

    struct Case {
        Attach mode;
        Vector3 position;
        Quaternion rotation;
        bool follows;
    };
    // The position is target plus offset plus the template's own position: {10, 0, 5} + {1, 2, 3}
    // + {0, 1, 0} = {11, 3, 8}. The offset is added along the world axes; turned with the target
    // it would give another point. Only StartTransform takes the target's rotation in.
    const Case cases[] = {
        {Attach::Follow, {11, 3, 8}, templateRotation, true},
        {Attach::StartPosition, {11, 3, 8}, templateRotation, false},
        {Attach::StartTransform,
         {11, 3, 8},
         templateRotation * target->transform()->rotation(),
         false},
    };
    // No instance is returned between the cases, so each one starts from a fresh copy of the
    // template and not from a pose left by the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SceneObject* effect =
            pool->ActiveEffect("Spark", nullptr, target->transform(), offset, c.mode);
        ASSERT_TRUE(effect);
        auto* component = effect->GetComponent<GameEffect>();
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_EQ(effect->parent(), nullptr);
        ExpectNear(effect->transform()->position(), c.position);
        ExpectSameRotation(effect->transform()->rotation(), c.rotation);
        EXPECT_EQ(component->FollowTF == target->transform(), c.follows);
        // The offset is kept on the component only for Follow, which needs it again on later
        // steps; the other modes use it once and leave zero.
        ExpectNear(component->Offset, c.follows ? offset : Vector3{});
    }
    // The order of the factors matters for these two rotations.
    const Quaternion reversed = target->transform()->rotation() * templateRotation;
    const Quaternion placed = templateRotation * target->transform()->rotation();
    // Both products have the same x and y, while z is 0.5 with opposite signs, so the sum is about
    // 1 and well over the limit. Were it near 0, the StartTransform case could not tell the two
    // orders apart.
    EXPECT_GT(std::abs(reversed.x - placed.x) + std::abs(reversed.y - placed.y) +
                  std::abs(reversed.z - placed.z),
              0.1f);

    SceneObject* child =
        pool->ActiveEffect("Spark", nullptr, target->transform(), offset, Attach::Child);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->parent(), target);
    // As a child the instance keeps the template pose as its local pose: the offset {1, 2, 3} is
    // not added, or this would read {1, 3, 3}.
    ExpectNear(child->transform()->localPosition(), {0, 1, 0});
    ExpectSameRotation(child->transform()->localRotation(), templateRotation);
    EXPECT_EQ(child->GetComponent<GameEffect>()->FollowTF, nullptr);

    // Back in the pool it is detached and at its spawn pose again.
    pool->DisableEffect("Spark", child);
    EXPECT_EQ(child->parent(), nullptr);
    ExpectNear(child->transform()->position(), {0, 1, 0});
}

// The given position replaces the template's instead of being added to it: {4, 5, 6}, not {4, 6,
// 6}. The rotation stays the template's.
TEST_F(EffectManagerTest, ThePositionFormPlacesWithoutTurning) {
    SceneObject* effect = At("Spark", {4, 5, 6});
    ASSERT_TRUE(effect);
    ExpectNear(effect->transform()->position(), {4, 5, 6});
    ExpectSameRotation(effect->transform()->rotation(), Quaternion::Euler({0, 90, 0}));
}

TEST_F(EffectManagerTest, AnUnknownTemplateIsLoggedOnceAndYieldsNothing) {
    EXPECT_EQ(At("Nothing"), nullptr);
    // The second request uses the other form, so both are shown to return null and to log the
    // missing effect.
    EXPECT_EQ(pool->ActiveEffect("Nothing", nullptr, nullptr, {}, Attach::Follow), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "------------- AddEffect  key = Nothing"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "EffectManager.ActiveEffect Effect null Name = Nothing"),
              2u);
    // The failed name keeps an entry, which is why the second request reports no second failed
    // load.
    EXPECT_TRUE(pool->effectTemplates.contains("Nothing"));
    EXPECT_TRUE(pool->activeEffects.empty());

    // A template without the effect component is refused with a clear error.
    EXPECT_EQ(At("Bare"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "The effect template Bare has no GameEffect on its root"),
              1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "EffectManager.ActiveEffect Effect null Name = Bare"), 1u);
    EXPECT_TRUE(pool->activeEffects.empty());
}

TEST_F(EffectManagerTest, ADestroyedPooledInstanceYieldsNothingOnce) {
    SceneObject* spark = At("Spark");
    pool->DisableEffect("Spark", spark);
    // Destroyed behind the manager's back, so the pool still holds an entry for an object that is
    // gone. The next request uses up that entry and returns null instead of making a replacement.
    engine::DestroyImmediate(spark);
    EXPECT_EQ(At("Spark"), nullptr);
    EXPECT_EQ(log.Count("EffectManager.ActiveEffect Effect null Name = Spark"), 1u);
    EXPECT_NE(At("Spark"), nullptr);  // the stale entry has left the pool
    // After the pass only the new instance is listed; the destroyed one no longer counts.
    pool->UpdateEffects();
    EXPECT_EQ(pool->activeEffects.size(), 1u);
}

TEST_F(EffectManagerTest, ReturningTwiceListsTheInstanceOnce) {
    SceneObject* spark = At("Spark");
    pool->DisableEffect("Spark", spark);
    // A second return must change nothing. Pooled twice, the same object would go out to two
    // callers at once, which the two requests below would show.
    pool->DisableEffect("Spark", spark);
    EXPECT_EQ(Pooled("Spark"), 1u);
    SceneObject* first = At("Spark");
    SceneObject* second = At("Spark");
    EXPECT_EQ(first, spark);
    EXPECT_NE(second, spark);
    // Null and an object the manager never handed out are both ignored, so the list still holds
    // just first and second.
    pool->DisableEffect("Spark", nullptr);
    pool->RemoveEffect(nullptr);
    pool->RemoveEffect(SceneObject::Create("Stranger"));
    EXPECT_EQ(pool->activeEffects.size(), 2u);
}

TEST_F(EffectManagerTest, EachOfManyNamesFindsItsOwnPoolBeforeAndAfterRemoveAll) {
    // More names than the manager keeps found pools for, so that some share a place there.
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i)
        names.push_back("Pool" + std::to_string(i));
    for (int round = 0; round < 2; ++round) {
        // The instance goes into the pool of the name passed here, not of the name it was made
        // under. The Spark pool therefore stays empty and every request makes a new instance, one
        // for each of the 200 names.
        for (const std::string& name : names)
            pool->DisableEffect(name, At("Spark"));
        for (const std::string& name : names)
            EXPECT_EQ(Pooled(name), 1u) << name << " in round " << round;
        // The second round starts with all pools gone. A place remembered from the first round
        // would now lead nowhere, and the counts of 1 would not come out again.
        pool->RemoveAll();
    }
}

TEST_F(EffectManagerTest, ReturningThroughAnEffectNotTheObjectsOwnListsTheInstanceOnce) {
    // Put straight into the template table, so no bundle has to hold an object with two effect
    // components.
    pool->effectTemplates["Twin"] = engine::ReadTemplate(
        R"({"components": [{"type": "GameEffect"}, {"type": "GameEffect"}]})", "Twin");
    SceneObject* twin = At("Twin");
    ASSERT_TRUE(twin);
    const std::vector<GameEffect*> both = twin->GetComponents<GameEffect>();
    ASSERT_EQ(both.size(), 2u);
    // Returned first through its second component, then as an object. Both must be recognised as
    // the same instance, so one pool entry results: the first request gets twin and the next a new
    // object.
    pool->DisableEffect("Twin", *both[1]);
    pool->DisableEffect("Twin", twin);
    EXPECT_EQ(Pooled("Twin"), 1u);
    EXPECT_EQ(At("Twin"), twin);
    EXPECT_NE(At("Twin"), twin);
}

TEST_F(EffectManagerTest, RemoveAllDestroysEveryInstanceAndKeepsTheTemplates) {
    SceneObject* idle = At("Spark");
    pool->DisableEffect("Spark", idle);
    // A Ref reads as null once its object is destroyed, so it can be compared after the Tick where
    // a plain pointer could not.
    const engine::Ref<SceneObject> idleRef = idle;
    const engine::Ref<SceneObject> live = At("Steady");
    At("Nothing");
    pool->RemoveAll();
    EXPECT_TRUE(pool->activeEffects.empty());
    EXPECT_TRUE(pool->effectPools.empty());
    // Spark, Steady and the null entry left by the failed request for Nothing.
    EXPECT_EQ(pool->effectTemplates.size(), 3u);
    pool->RemoveAll();  // twice is harmless
    Tick();
    EXPECT_EQ(idleRef, nullptr);
    EXPECT_EQ(live, nullptr);

    log.Clear();
    SceneObject* fresh = At("Spark");
    ASSERT_TRUE(fresh);
    // An empty log shows that the kept template was used, with no new load reported.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(pool->activeEffects.size(), 1u);
}

TEST_F(EffectManagerTest, ThePassStepsEachRunningEffectOnce) {
    std::vector<ProbeEffect*> probes;
    for (int i = 0; i < 5; ++i)
        probes.push_back(Probe());
    SceneObject* idle = At("Spark");
    pool->DisableEffect("Spark", idle);

    // The third destroys itself; the fourth is still stepped.
    probes[2]->onStep = [&] { engine::Destroy(probes[2]->gameObject()); };
    probes[2]->result = false;
    pool->UpdateEffects();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(probes[i]->steps, 1) << i;
    EXPECT_EQ(pool->activeEffects.size(), 5u);  // four probes and the idle spark
    // Carries out the deferred destroy, so the steps of the third probe had to be read before it.
    // With its pointer erased, indexes 0 to 3 stand for the former probes 0, 1, 3 and 4.
    Tick();
    probes.erase(probes.begin() + 2);

    // The first releases itself for good and the third destroys the first of the rest: the list
    // shrinks before later entries, which are neither skipped nor stepped twice.
    probes[0]->IsDelete = true;
    probes[0]->onStep = [&] { probes[0]->DeleteEffect(); };
    probes[2]->onStep = [&] {
        probes[1]->IsDelete = true;
        probes[1]->DeleteEffect();
        probes[2]->onStep = nullptr;
    };
    pool->UpdateEffects();
    EXPECT_EQ(probes[0]->steps, 2);
    EXPECT_EQ(probes[1]->steps, 2);
    EXPECT_EQ(probes[2]->steps, 2);
    EXPECT_EQ(probes[3]->steps, 2);
    // Five entries less the two deleted: probes 2 and 3 and the idle spark.
    EXPECT_EQ(pool->activeEffects.size(), 3u);
}

TEST_F(EffectManagerTest, EffectsHandedOutDuringThePassStartWithTheNext) {
    ProbeEffect* first = Probe();
    ProbeEffect* second = Probe();
    ProbeEffect* third = Probe();
    ProbeEffect* made = nullptr;
    ProbeEffect* reused = nullptr;
    // The second returns the third to the pool, takes it straight back and makes a new one.
    second->onStep = [&] {
        // The third has not had its turn yet. Its pool then holds only it, so the next request
        // gets it back and the one after finds the pool empty and makes a new probe.
        pool->DisableEffect("Probe", third->gameObject());
        reused = Probe();
        made = Probe();
        second->onStep = nullptr;
    };
    pool->UpdateEffects();
    ASSERT_EQ(reused, third);
    ASSERT_TRUE(made);
    EXPECT_EQ(first->steps, 1);
    EXPECT_EQ(second->steps, 1);
    // Being ahead in the list is not enough: a hand-out during the pass costs the third its turn,
    // exactly as for the new probe.
    EXPECT_EQ(third->steps, 0);
    EXPECT_EQ(made->steps, 0);

    pool->UpdateEffects();
    EXPECT_EQ(first->steps, 2);
    EXPECT_EQ(second->steps, 2);
    EXPECT_EQ(third->steps, 1);
    EXPECT_EQ(made->steps, 1);
}

TEST_F(EffectManagerTest, ClearingEveryEffectDuringThePassEndsIt) {
    std::vector<ProbeEffect*> probes;
    for (int i = 0; i < 4; ++i)
        probes.push_back(Probe());
    ProbeEffect* made = nullptr;
    probes[1]->onStep = [&] {
        // Empties the list from inside the pass, then adds one entry. The pass must neither go on
        // to probes 2 and 3 nor mistake the new probe for one of its own.
        pool->RemoveAll();
        made = Probe();
        probes[1]->onStep = nullptr;
    };
    pool->UpdateEffects();
    ASSERT_TRUE(made);
    // No Tick has run since RemoveAll, so the removed probes can still be read here.
    EXPECT_EQ(probes[0]->steps, 1);
    EXPECT_EQ(probes[1]->steps, 1);
    EXPECT_EQ(probes[2]->steps, 0);
    EXPECT_EQ(probes[3]->steps, 0);
    EXPECT_EQ(made->steps, 0);
    EXPECT_EQ(pool->activeEffects.size(), 1u);
    pool->UpdateEffects();
    EXPECT_EQ(made->steps, 1);
}

TEST_F(EffectManagerTest, IdleAndGoneEntriesAreNotStepped) {
    ProbeEffect* riding = Probe();
    ProbeEffect* idle = Probe();
    pool->DisableEffect("Probe", idle->gameObject());
    SceneObject* holder = SceneObject::Create("Holder");
    riding->transform()->SetParent(holder->transform());
    engine::DestroyImmediate(holder);  // takes the effect with it
    pool->UpdateEffects();
    EXPECT_EQ(idle->steps, 0);
    // Only the idle probe is left; the entry whose object went with its holder is dropped. Riding
    // is not read again, as its object is gone.
    EXPECT_EQ(pool->activeEffects.size(), 1u);
}

TEST_F(EffectManagerTest, EntriesRemovedBetweenPassesLeaveEachOtherToldByItsOwnObject) {
    std::vector<ProbeEffect*> probes;
    for (int i = 0; i < 6; ++i)
        probes.push_back(Probe());
    pool->DisableEffect("Probe", probes[2]->gameObject());
    pool->DisableEffect("Probe", probes[4]->gameObject());
    // Gone for good between passes, from the front and between the idle ones.
    for (int gone : {0, 3}) {
        probes[gone]->IsDelete = true;
        probes[gone]->DeleteEffect();
    }
    ASSERT_EQ(pool->activeEffects.size(), 4u);
    pool->UpdateEffects();
    // Probes 2 and 4 are idle, so only 1 and 5 are stepped. The zeros at 0 and 3 just fill the
    // places of the deleted probes, which the loop leaves out.
    const int steps[] = {0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 6; ++i) {
        if (i != 0 && i != 3) EXPECT_EQ(probes[i]->steps, steps[i]) << i;
    }
}

TEST_F(EffectManagerTest, ALongPassStepsWhatIsStillThereWhenEntriesAheadGoOrTheListGrows) {
    // Long enough that the pass reaches well past each entry it is at; run under the sanitizers
    // this also tells that nothing gone is read.
    std::vector<ProbeEffect*> probes;
    for (int i = 0; i < 24; ++i)
        probes.push_back(Probe());
    for (int idle : {3, 7, 12})
        pool->DisableEffect("Probe", probes[idle]->gameObject());
    // The second destroys entries four and eight places on at once; the eleventh hands out
    // enough new ones that the list moves; the last but one destroys the last.
    probes[1]->onStep = [&] {
        engine::DestroyImmediate(probes[5]->gameObject());
        engine::DestroyImmediate(probes[9]->gameObject());
    };
    std::vector<ProbeEffect*> made;
    probes[10]->onStep = [&] {
        for (int i = 0; i < 40; ++i)
            made.push_back(Probe());
    };
    probes[22]->onStep = [&] { engine::DestroyImmediate(probes[23]->gameObject()); };
    pool->UpdateEffects();
    for (int i = 0; i < 24; ++i) {
        // These three were destroyed at once, not at the end of the frame, so their pointers must
        // not be used.
        if (i == 5 || i == 9 || i == 23) continue;
        const bool idle = i == 3 || i == 7 || i == 12;
        EXPECT_EQ(probes[i]->steps, idle ? 0 : 1) << i;
    }
    // The first three handed out are the idle ones, taken back; the rest are new.
    ASSERT_EQ(made.size(), 40u);
    // The pool gives back in the order of return: 3, 7, 12.
    EXPECT_EQ(made[0], probes[3]);
    EXPECT_EQ(made[1], probes[7]);
    EXPECT_EQ(made[2], probes[12]);
    for (ProbeEffect* p : made)
        EXPECT_EQ(p->steps, 0);
    // 24 at first, less the destroyed 5, 9 and 23, plus 37 new ones: of the 40 requests, 3 were
    // met from the pool and those instances were already listed. That makes 58.
    EXPECT_EQ(pool->activeEffects.size(), 24u - 3u + 37u);
    // Cleared before the second pass, or the callbacks would destroy objects already gone and hand
    // out 40 more probes.
    for (int i : {1, 10, 22})
        probes[i]->onStep = nullptr;
    pool->UpdateEffects();
    for (ProbeEffect* p : made)
        EXPECT_EQ(p->steps, 1);
}

TEST_F(EffectManagerTest, CreateEffectsLoadsTheTemplatesOverOneFrame) {
    engine::TaskHandle task = host->StartTask(pool->CreateEffects({"Spark", "Aura", "Missing"}));
    // The templates are there as soon as StartTask returns, before any frame has run; the task
    // itself ends with the next Tick.
    EXPECT_TRUE(task.IsRunning());
    EXPECT_TRUE(pool->effectTemplates["Spark"]);
    EXPECT_TRUE(pool->effectTemplates["Aura"]);
    EXPECT_EQ(pool->effectTemplates["Missing"], nullptr);
    EXPECT_EQ(log.Count("------------- AddEffect  key = Missing"), 1u);
    Tick();
    EXPECT_FALSE(task.IsRunning());
}

}  // namespace
}  // namespace core_test

namespace core_test {
namespace {

// The template's stored inactive state must not carry over to what is handed out, whether by the
// form with a target, here null, or by the one with a position.
TEST_F(EffectManagerTest, ATemplateStoredInactiveIsHandedOutAndTicks) {
    SceneObject* effect =
        pool->ActiveEffect("Dormant", nullptr, nullptr, Vector3{2, 0, 0}, Attach::StartPosition);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->activeSelf());
    SceneObject* placed = At("Dormant", Vector3{5, 0, 0});
    ASSERT_TRUE(placed);
    ExpectNear(placed->transform()->position(), Vector3{5, 0, 0});
    Tick();
    pool->UpdateEffects();
    // Both are still listed after a frame and a pass, so neither was dropped for having started
    // inactive.
    EXPECT_EQ(pool->activeEffects.size(), 2u);
}

}  // namespace
}  // namespace core_test
