/*
 * Checks when the engine calls the steps of a component, in which order, and which components it
 * passes over. Recorder and the small component classes append marks to the fixture's journal; a
 * test changes the scene, calls Tick() for a frame and compares what Take() hands over. Taking
 * also empties the journal, so setup steps are dropped by a Take() whose result is ignored.
 * Time::SetFixedDeltaTime() decides whether fixed steps show up: 0.04 brings one per frame once a
 * component has started, 10 keeps them out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Writes every step it runs to a shared journal, as "name:Step".
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    bool disableOnEnable = false;

protected:
    void OnCreate() override { Note("Create"); }
    void OnEnable() override {
        Note("Enable");
        if (disableOnEnable) SetEnabled(false);
    }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override { Note("Update"); }
    void OnLateUpdate() override { Note("LateUpdate"); }
    void OnFixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    void Note(const char* step) { journal_->push_back(tag_ + ":" + step); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

class ComponentStepsTest : public EngineTest {
public:
    // The engine is ended here, while journal still exists: members of this class are destroyed
    // before the base, and recorders write through a pointer to journal when they are disabled or
    // destroyed.
    ~ComponentStepsTest() override { EndEngine(); }
    std::vector<std::string> journal;
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(ComponentStepsTest, StepsFollowTheLifeOfAComponent) {
    using V = std::vector<std::string>;
    SceneObject* object = SceneObject::Create("a");
    object->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(Take(), (V{"a:Create", "a:Enable"})) << "creation and enabling inside AddComponent";

    // A component that has not started gets no fixed step, so the first Tick() shows no
    // FixedUpdate and the second shows one.
    Time::SetFixedDeltaTime(0.04f);
    Tick();
    EXPECT_EQ(Take(), (V{"a:Start", "a:Update", "a:LateUpdate"}))
        << "fixed steps come before starts";
    Tick();
    EXPECT_EQ(Take(), (V{"a:FixedUpdate", "a:Update", "a:LateUpdate"})) << "start runs once";

    object->SetActive(false);
    EXPECT_EQ(Take(), (V{"a:Disable"}));
    Tick();
    EXPECT_EQ(Take(), V{});
    object->SetActive(true);
    EXPECT_EQ(Take(), (V{"a:Enable"}));

    // Destroy() only schedules the end: the next Tick() still gives the object a full frame and
    // then runs Disable and Destroy, in that order.
    Destroy(object);
    EXPECT_EQ(Take(), V{}) << "destroy waits for the end of the frame";
    Tick();
    EXPECT_EQ(Take(), (V{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:Disable", "a:Destroy"}));
}

TEST_F(ComponentStepsTest, ActivationCases) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(ComponentStepsTest&)> act;
        V want;
    };
    const Case cases[] = {
        {"created inactive: creation waits for the first activation",
         [](ComponentStepsTest& t) {
             SceneObject* o = SceneObject::CreateInactive("o");
             o->AddComponent<Recorder>(&t.journal, "o");
             // The mark splits the journal, showing that Create and Enable came from SetActive()
             // and not from AddComponent().
             t.journal.push_back("--");
             o->SetActive(true);
         },
         {"--", "o:Create", "o:Enable"}},
        {"a disabled component is created but not enabled",
         [](ComponentStepsTest& t) {
             SceneObject* o = SceneObject::CreateInactive("o");
             // Switched off before the object was ever active, so activation later brings Create
             // without Enable.
             o->AddComponent<Recorder>(&t.journal, "o")->SetEnabled(false);
             o->SetActive(true);
         },
         {"o:Create"}},
        {"deactivating a parent disables its descendants, and activating enables them",
         [](ComponentStepsTest& t) {
             SceneObject* p = SceneObject::Create("p");
             SceneObject* c = SceneObject::Create("c", p->transform());
             p->AddComponent<Recorder>(&t.journal, "p");
             c->AddComponent<Recorder>(&t.journal, "c");
             p->SetActive(false);
             p->SetActive(true);
         },
         {"p:Create", "p:Enable", "c:Create", "c:Enable", "p:Disable", "c:Disable", "p:Enable",
          "c:Enable"}},
        {"an inactive child stays out of its parent's activation",
         [](ComponentStepsTest& t) {
             SceneObject* p = SceneObject::Create("p");
             SceneObject* c = SceneObject::Create("c", p->transform());
             c->AddComponent<Recorder>(&t.journal, "c");
             // The child's own switch is off, so toggling the parent changes nothing for it and
             // the journal ends at c:Disable.
             c->SetActive(false);
             p->SetActive(false);
             p->SetActive(true);
         },
         {"c:Create", "c:Enable", "c:Disable"}},
        {"a component that switched itself off stays off after reactivation",
         [](ComponentStepsTest& t) {
             SceneObject* o = SceneObject::Create("o");
             auto* r = o->AddComponent<Recorder>(&t.journal, "o");
             r->SetEnabled(false);
             o->SetActive(false);
             o->SetActive(true);
             // Reactivation writes no step here, so the flag itself is recorded to show that it
             // stayed off.
             t.journal.push_back(r->enabled() ? "enabled" : "disabled");
         },
         {"o:Create", "o:Enable", "o:Disable", "disabled"}},
        {"immediate destruction of a parent runs disable then destroy for the whole tree",
         [](ComponentStepsTest& t) {
             SceneObject* p = SceneObject::Create("p");
             SceneObject* c = SceneObject::Create("c", p->transform());
             p->AddComponent<Recorder>(&t.journal, "p");
             c->AddComponent<Recorder>(&t.journal, "c");
             t.journal.push_back("--");
             // Runs at once, without a Tick(). All disable steps come before the first destroy
             // step, so no component is destroyed while another of the tree is still enabled.
             DestroyImmediate(p);
         },
         {"p:Create", "p:Enable", "c:Create", "c:Enable", "--", "p:Disable", "c:Disable",
          "p:Destroy", "c:Destroy"}},
        {"a never-activated component gets no destroy step",
         [](ComponentStepsTest& t) {
             SceneObject* o = SceneObject::CreateInactive("o");
             o->AddComponent<Recorder>(&t.journal, "o");
             // Destroy answers Create: since the object was never active, OnCreate() never ran and
             // OnDestroy() is left out too.
             DestroyImmediate(o);
         },
         {}},
    };
    for (const auto& c : cases) {
        // Objects of earlier cases may still be in the scene, but without a Tick() they write
        // nothing, so clearing the journal is enough to separate the cases.
        journal.clear();
        c.act(*this);
        EXPECT_EQ(journal, c.want) << c.name;
    }
}

TEST_F(ComponentStepsTest, StartRunsBeforeTheFirstFrameStepEvenWhenEnabledLate) {
    using V = std::vector<std::string>;
    SceneObject* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Recorder>(&journal, "o");
    r->SetEnabled(false);
    // Three frames pass while it is disabled, and they do not use up the pending start. Enabling
    // then brings Start ahead of Update in the next frame, with no FixedUpdate since that phase
    // came before the start.
    Tick(3);
    Take();
    r->SetEnabled(true);
    Tick();
    EXPECT_EQ(Take(), (V{"o:Enable", "o:Start", "o:Update", "o:LateUpdate"}));
}

// Each phase of the frame leaves a mark, to show their order.
class PhaseProbe : public Component {
public:
    explicit PhaseProbe(std::vector<std::string>* journal) : journal_(journal) {}

protected:
    // Besides its own mark it sets up one task, one delayed call and one render callback, so that
    // the frame after the start contains a mark from each of these phases.
    void OnStart() override {
        journal_->push_back("start");
        StartTask(Probe());
        Invoke("later", 0.01f, [this] { journal_->push_back("delayed call"); });
        Engine::Current().AddBeforeRender(this, [this] { journal_->push_back("render"); });
    }
    void OnFixedUpdate() override { journal_->push_back("fixed"); }
    void OnUpdate() override { journal_->push_back("update"); }
    void OnLateUpdate() override { journal_->push_back("late"); }
    void OnDestroy() override { journal_->push_back("destroy"); }

private:
    Task Probe() {
        co_await NextFrame{};
        journal_->push_back("task");
    }
    std::vector<std::string>* journal_;
};

TEST_F(ComponentStepsTest, TheFramePhasesRunInOrder) {
    Time::SetFixedDeltaTime(0.04f);
    SceneObject* o = SceneObject::Create("o");
    o->AddComponent<PhaseProbe>(&journal);
    Tick();
    Take();
    engine().Post([this] { journal.push_back("posted"); });
    // Destroyed before the frame begins, the object still goes through the other phases, and
    // "destroy" comes last, after rendering.
    Destroy(o);
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"fixed", "posted", "update", "task", "delayed call",
                                                "late", "render", "destroy"}));
}

TEST_F(ComponentStepsTest, FrameStepsFollowCreationOrderAndSkipNewcomers) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>* j) : j_(j) {}

    protected:
        void OnUpdate() override {
            j_->push_back("spawner");
            if (!spawned_) {
                spawned_ = true;
                SceneObject::Create("late")->AddComponent<Recorder>(j_, "late");
            }
        }

    private:
        std::vector<std::string>* j_;
        bool spawned_ = false;
    };
    Time::SetFixedDeltaTime(10.0f);
    // Created as b, then a, so an order by name would differ from the order of creation.
    SceneObject::Create("b")->AddComponent<Spawner>(&journal);
    SceneObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    // The newcomer is created and enabled at once, in the middle of the update phase, but neither
    // started nor updated in this frame, not even by the late phase that follows. Its Start opens
    // the next frame's journal.
    Tick();
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a:Create", "a:Enable", "a:Start", "spawner", "late:Create",
                                        "late:Enable", "a:Update", "a:LateUpdate"}));
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"late:Start", "spawner", "a:Update", "late:Update",
                                                "a:LateUpdate", "late:LateUpdate"}));
}

// Components that have only some of the frame steps, among others that have them all.
class OnlyUpdate : public Component {
public:
    explicit OnlyUpdate(std::vector<std::string>* j) : j_(j) {}

protected:
    void OnStart() override { j_->push_back("u:Start"); }
    void OnUpdate() override { j_->push_back("u:Update"); }
    std::vector<std::string>* j_;
};
// The late step comes from the class above it in the hierarchy, not from itself.
class UpdateThenLate : public OnlyUpdate {
public:
    using OnlyUpdate::OnlyUpdate;

protected:
    void OnLateUpdate() override { j_->push_back("u:LateUpdate"); }
};
class OnlyFixed : public Component {
public:
    explicit OnlyFixed(std::vector<std::string>* j) : j_(j) {}

protected:
    void OnEnable() override { j_->push_back("f:Enable"); }
    void OnFixedUpdate() override { j_->push_back("f:FixedUpdate"); }
    std::vector<std::string>* j_;
};
class NoFrameSteps : public Component {
public:
    explicit NoFrameSteps(std::vector<std::string>* j) : j_(j) {}

protected:
    void OnStart() override { j_->push_back("n:Start"); }
    std::vector<std::string>* j_;
};
// The empty override silences the update mark, while the late step is inherited and still writes
// u:LateUpdate. Its presence therefore shows as a second u:LateUpdate entry.
class LateOnlyChild : public UpdateThenLate {
public:
    using UpdateThenLate::UpdateThenLate;

protected:
    void OnUpdate() override {}
};

TEST_F(ComponentStepsTest, EachFrameStepReachesExactlyTheComponentsThatHaveIt) {
    using V = std::vector<std::string>;
    Time::SetFixedDeltaTime(0.04f);
    SceneObject* n = SceneObject::Create("n");
    n->AddComponent<NoFrameSteps>(&journal);
    SceneObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    SceneObject* f = SceneObject::Create("f");
    f->AddComponent<OnlyFixed>(&journal);
    SceneObject::Create("u")->AddComponent<UpdateThenLate>(&journal);
    SceneObject::Create("l")->AddComponent<LateOnlyChild>(&journal);
    SceneObject::Create("b")->AddComponent<Recorder>(&journal, "b");
    // Within each phase the order is that of creation: a, f, b for fixed steps, a, u, b for
    // updates and a, u, l, b for late steps, where l writes the u tag.
    const V frame = {"a:FixedUpdate", "f:FixedUpdate", "b:FixedUpdate", "a:Update",
                     "u:Update",      "b:Update",      "a:LateUpdate",  "u:LateUpdate",
                     "u:LateUpdate",  "b:LateUpdate"};
    Tick();
    Take();
    for (int i = 0; i < 3; ++i) {
        Tick();
        EXPECT_EQ(Take(), frame) << "frame " << i;
    }
    // Steps a component lacks stay lacking across deactivation; those it has come back.
    f->SetActive(false);
    n->SetActive(false);
    Tick();
    f->SetActive(true);
    n->SetActive(true);
    // Drops f:Enable and the marks of the frame in which f and n were off, so that the comparison
    // sees a plain frame.
    Take();
    Tick();
    EXPECT_EQ(Take(), frame);
    // A newcomer of a type already seen is stepped like the first one, in creation order.
    SceneObject::Create("n2")->AddComponent<NoFrameSteps>(&journal);
    SceneObject::Create("u2")->AddComponent<OnlyUpdate>(&journal);
    Tick();
    Take();
    Tick();
    V more = frame;
    // Index 6 lies just past the three fixed and three update entries, so u2 is updated last,
    // after b. n2 adds no entry.
    more.insert(more.begin() + 6, "u:Update");
    EXPECT_EQ(Take(), more);
}

TEST_F(ComponentStepsTest, AStepThatDisablesOrEnablesOthersTakesEffectInTheSameFrame) {
    class Toggler : public Component {
    public:
        Component* off = nullptr;
        Component* on = nullptr;

    protected:
        void OnUpdate() override {
            if (off) off->SetEnabled(false);
            if (on) on->SetEnabled(true);
        }
    };
    using V = std::vector<std::string>;
    Time::SetFixedDeltaTime(10.0f);
    auto* toggler = SceneObject::Create("t")->AddComponent<Toggler>();
    auto* b = SceneObject::Create("b")->AddComponent<Recorder>(&journal, "b");
    auto* c = SceneObject::Create("c")->AddComponent<Recorder>(&journal, "c");
    // Both pointers are still null in this frame, so the toggler does nothing while b and c get
    // their starts out of the way.
    Tick();
    c->SetEnabled(false);
    Take();
    toggler->off = b;
    toggler->on = c;
    // The toggler was created first and so updates first: b loses its update in this very frame,
    // and c, switched on just before its turn, gets its own. c had started already, so no Start
    // appears.
    Tick();
    EXPECT_EQ(Take(), (V{"b:Disable", "c:Enable", "c:Update", "c:LateUpdate"}));
}

TEST_F(ComponentStepsTest, RunsOfDisabledComponentsAreSkippedButOneEnabledAmongThemRuns) {
    class Waker : public Component {
    public:
        std::vector<Component*> wake;

    protected:
        void OnUpdate() override {
            for (Component* c : wake)
                c->SetEnabled(true);
        }
    };
    using V = std::vector<std::string>;
    Time::SetFixedDeltaTime(10.0f);
    auto* waker = SceneObject::Create("w")->AddComponent<Waker>();
    // Off runs of 1, 7, 8, 9, 17, 63, 64, 65 and 130 between lone enabled ones, and an off tail.
    std::string layout = "1";
    // Each run of zeros is closed by a one, which gives 383 characters with the tail. The run of
    // 17 covers indexes 30 to 46 and the run of 130 covers 243 to 372.
    for (int run : {1, 7, 8, 9, 17, 63, 64, 65, 130})
        layout += std::string(static_cast<std::size_t>(run), '0') + "1";
    layout += std::string(9, '0');
    std::vector<Recorder*> all;
    for (std::size_t i = 0; i < layout.size(); ++i)
        all.push_back(
            SceneObject::Create("r")->AddComponent<Recorder>(&journal, std::to_string(i)));
    // All start while enabled, before the zeros are switched off, so a later wake brings an update
    // without a pending start.
    Tick();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i] == '0') all[i]->SetEnabled(false);
    }
    // Woken from inside the step: one in the run of 17, one deep in the longest run, and the
    // last of the tail.
    const std::size_t woken[] = {36, layout.size() - 70, layout.size() - 1};
    // The indexes are 36, 313 and 382. The waker was created before the recorders, so each is
    // woken before the update phase reaches it.
    for (std::size_t i : woken)
        waker->wake.push_back(all[i]);
    const auto updates = [&] {
        V out;
        for (const std::string& entry : Take()) {
            // The colon matters: LateUpdate and FixedUpdate entries end in Update too, but not in
            // :Update.
            if (entry.ends_with(":Update")) out.push_back(entry);
        }
        return out;
    };
    // Builds the expected updates in index order, which is creation order: the ones of the layout
    // and the woken indexes, without those marked gone.
    const auto wanted = [&](const std::vector<bool>& gone) {
        V out;
        for (std::size_t i = 0; i < layout.size(); ++i) {
            if (gone[i]) continue;
            if (layout[i] == '1' ||
                std::find(std::begin(woken), std::end(woken), i) != std::end(woken))
                out.push_back(std::to_string(i) + ":Update");
        }
        return out;
    };
    Take();
    Tick();
    std::vector<bool> gone(layout.size(), false);
    EXPECT_EQ(updates(), wanted(gone));

    // Destroying every third closes the holes at the frame's end; the rest keep their order.
    waker->wake.clear();
    // Index 36 is among those destroyed, while 313 and 382 remain. The wake list is emptied before
    // and refilled after, so that the waker holds no pointer to a destroyed component.
    for (std::size_t i = 0; i < layout.size(); i += 3) {
        gone[i] = true;
        DestroyImmediate(all[i]->gameObject());
    }
    for (std::size_t i : woken) {
        if (!gone[i]) waker->wake.push_back(all[i]);
    }
    Tick();
    Take();
    Tick();
    EXPECT_EQ(updates(), wanted(gone));
}

// Leaves the enable and disable steps to the base; one of its kind comes first below.
class NoToggleSteps : public Component {};
// Has them through the type it derives from.
class InheritedRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

TEST_F(ComponentStepsTest, EnableAndDisableStepsRunAtEveryToggleBesideComponentsWithout) {
    using V = std::vector<std::string>;
    SceneObject* object = SceneObject::Create("a");
    object->AddComponent<NoToggleSteps>();
    object->AddComponent<Recorder>(&journal, "r");
    object->AddComponent<NoToggleSteps>();
    object->AddComponent<InheritedRecorder>(&journal, "i");
    SceneObject* child = SceneObject::Create("c", object->transform());
    child->AddComponent<NoToggleSteps>();
    child->AddComponent<Recorder>(&journal, "c");
    Tick();
    Take();
    // Repeated toggling would show a component that is lost or doubled after its first round. The
    // object's own components come in the order added, then the child's.
    for (int round = 0; round < 3; ++round) {
        object->SetActive(false);
        EXPECT_EQ(Take(), (V{"r:Disable", "i:Disable", "c:Disable"})) << round;
        object->SetActive(true);
        EXPECT_EQ(Take(), (V{"r:Enable", "i:Enable", "c:Enable"})) << round;
    }
    Destroy(object);
    Tick();
    // This frame holds update steps as well, so the wanted entries are counted and not compared as
    // a whole list: the tree's end must bring each of them once.
    const auto steps = Take();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "c:Disable"), 1);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "r:Destroy"), 1);
}

TEST_F(ComponentStepsTest, AComponentOfAnotherEngineLeavesThisEnginesStepsAlone) {
    // Each engine's first stepped component sits in the same slots of its own lists.
    auto* outer = SceneObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    Tick();
    {
        Engine inner(EngineOptions{.frameStep = 0.04f, .seed = 1u});
        SceneObject::Create("b")->AddComponent<Recorder>(&journal, "b");
        inner.Tick();
        // Toggled while the inner engine is in force and left off. If this changed the inner
        // engine's list at the outer component's slot, b would lose its steps, since it sits at
        // the same position.
        outer->SetEnabled(false);
        outer->SetEnabled(true);
        outer->SetEnabled(false);
        Take();
        inner.Tick();
        const auto steps = Take();
        EXPECT_NE(std::find(steps.begin(), steps.end(), "b:Update"), steps.end());
        EXPECT_NE(std::find(steps.begin(), steps.end(), "b:LateUpdate"), steps.end());
    }
    outer->SetEnabled(true);
    Take();
    Tick();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a:Update"), journal.end());
}

TEST_F(ComponentStepsTest, AComponentOutlivingOrLeavingItsEngineIsInNoOtherEnginesLists) {
    auto* holder = SceneObject::Create("holder");
    auto* kept = SceneObject::Create("kept")->AddComponent<Recorder>(&journal, "kept");
    Tick();
    // Engines made one after the other in the same place, as the game's scenes can be.
    std::optional<Engine> inner;
    // Building the second engine in the same storage later gives it the address of the first, so
    // an address alone cannot tell the two apart.
    inner.emplace(EngineOptions{.frameStep = 0.04f, .seed = 1u});
    for (int i = 0; i < 200; ++i)
        SceneObject::Create("pad")->AddComponent<Recorder>(&journal, "pad");
    // Added while the inner engine runs, on an object of this one's scene: the inner engine's
    // lists hold it, past the pads, and it lives on after that engine ends.
    auto* stray = holder->AddComponent<Recorder>(&journal, "stray");
    inner->Tick();
    // Destroyed while the inner engine runs, it must still leave this engine's lists.
    DestroyImmediate(kept);
    inner.reset();
    inner.emplace(EngineOptions{.frameStep = 0.04f, .seed = 1u});
    // One more than the 200 pads, so the new list has an entry at the position stray held in the
    // old one. If SetEnabled() on stray used that position, one of these would stop and the count
    // would be 200.
    for (int i = 0; i < 201; ++i)
        SceneObject::Create("next")->AddComponent<Recorder>(&journal, "next");
    inner->Tick();
    stray->SetEnabled(false);
    Take();
    inner->Tick();
    const auto next = Take();
    EXPECT_EQ(std::count(next.begin(), next.end(), "next:Update"), 201);
    inner.reset();
    // Back on the fixture's engine: kept was destroyed while another engine was in force, and its
    // update must not run here.
    Tick();
    const auto outer = Take();
    EXPECT_EQ(std::find(outer.begin(), outer.end(), "kept:Update"), outer.end());
}

TEST_F(ComponentStepsTest, AThrowingStepIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
    protected:
        void OnUpdate() override { throw std::runtime_error("broken step"); }
        void OnLateUpdate() override { throw 7; }
    };
    // Created before the recorder, so the throw comes first and the recorder's marks prove that
    // the phase went on to the next component.
    SceneObject::Create("t")->AddComponent<Thrower>();
    SceneObject::Create("a")->AddComponent<Recorder>(&journal, "a");
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a:Create", "a:Enable", "a:Start", "a:Update",
                                                "a:LateUpdate"}));
    EXPECT_TRUE(log.Contains("A frame step failed: broken step"));
    EXPECT_TRUE(log.Contains("A late step failed"));
}

}  // namespace
}  // namespace engine
