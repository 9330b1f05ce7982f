/*
 * Destroys objects and components from inside their own lifecycle steps and compares the exact
 * order of the steps that follow. Hooked components append each step to a journal owned by the
 * fixture, then run the hook a test gave them, so steps caused by a hook appear after the step it
 * belongs to. The table tests pass Case entries to the fixture's Run, which clears the journal,
 * performs the act and compares. An act that builds active objects clears the journal again before
 * its real action, because adding a component already notes steps. Cases of one table share an
 * engine, so objects may outlive their case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

// A component whose steps run whatever the test hands it, and note themselves as "tag:Step".
class Hooked : public Component {
public:
    // The journal is borrowed and must outlive the component, because disabling and destroying
    // write to it as well.
    Hooked(std::vector<std::string>* journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}
    // Hooks are assigned after AddComponent returns. On an active object Create and Enable have
    // run by then, so tests that hook those steps start from an inactive object.
    std::function<void(Hooked&)> onCreate, onEnable, onUpdate, onDisable, onDestroy;

protected:
    void OnCreate() override { Run("Create", onCreate); }
    void OnEnable() override { Run("Enable", onEnable); }
    void OnUpdate() override { Run("Update", onUpdate); }
    void OnDisable() override { Run("Disable", onDisable); }
    void OnDestroy() override { Run("Destroy", onDestroy); }

private:
    void Run(const char* step, const std::function<void(Hooked&)>& hook) {
        // The note comes before the hook for two reasons: nested steps then follow it in the
        // journal, and tag_ may no longer exist once the hook returns. For the same reason nothing
        // may touch a member after the call.
        journal_->push_back(tag_ + ":" + step);
        // The hook may destroy this component, so it runs from a copy.
        if (auto copy = hook) copy(*this);
    }
    std::vector<std::string>* journal_;
    std::string tag_;
};

// Case names the fixture in its signature and the fixture takes Case tables, so one of them has to
// be declared ahead.
class DestroyDuringStepsTest;
using V = std::vector<std::string>;

// A case of a test's table: what it does, and the steps it must note.
struct Case {
    const char* name;
    std::function<void(DestroyDuringStepsTest&)> act;
    V want;
};

class DestroyDuringStepsTest : public testing::EngineTest {
public:
    // The engine ends here and not in the base destructor, because journal is destroyed before the
    // base destructor runs and components still alive would write to it.
    ~DestroyDuringStepsTest() override { EndEngine(); }
    std::vector<std::string> journal;
    // On an active object the new component's Create and Enable are in the journal before this
    // returns.
    Hooked* Add(SceneObject* o, const char* tag) { return o->AddComponent<Hooked>(&journal, tag); }
    void UnloadScenes() { engine().UnloadScenesForSingleLoad(); }
    // Taking the array by reference lets N be deduced, so a table can grow without a count to
    // update.
    template <std::size_t N>
    void Run(const Case (&cases)[N]) {
        for (const auto& c : cases) {
            journal.clear();
            c.act(*this);
            // A mismatch does not stop the loop, so later cases still run, and the name tells
            // which one failed.
            EXPECT_EQ(journal, c.want) << c.name;
        }
    }
};

// Each case builds a small tree, destroys something at once from inside a step, and must leave
// the run time whole (the sanitizer build catches any use of freed memory).
TEST_F(DestroyDuringStepsTest, ImmediateDestroysFromInsideStepsAreSafe) {
    const Case cases[] = {
        {"an object destroyed from its own creation step",
         [](DestroyDuringStepsTest& t) {
             // Starting inactive holds back creation until the hook is in place. Since a's hook
             // destroys the object before b had its turn, b gets no steps at all, and a gets
             // Destroy without Disable because it was never enabled.
             SceneObject* o = SceneObject::CreateInactive("o");
             t.Add(o, "a")->onCreate = [](Hooked& h) { DestroyImmediate(h.gameObject()); };
             t.Add(o, "b");
             o->SetActive(true);
         },
         {"a:Create", "a:Destroy"}},
        {"an object destroyed from a disable step while it is deactivated",
         [](DestroyDuringStepsTest& t) {
             SceneObject* p = SceneObject::Create("p");
             SceneObject* o = SceneObject::Create("o", p->transform());
             t.Add(o, "a")->onDisable = [](Hooked& h) { DestroyImmediate(h.gameObject()); };
             t.Add(o, "b");
             SceneObject* sibling = SceneObject::Create("s", p->transform());
             t.Add(sibling, "s");
             t.journal.clear();
             // The walk from p reaches a first. Its hook destroys o, which disables b and then
             // destroys both, without disabling a a second time. The walk must then still go on to
             // the sibling.
             p->SetActive(false);
         },
         {"a:Disable", "b:Disable", "a:Destroy", "b:Destroy", "s:Disable"}},
        {"an object destroyed again from its own destroy step",
         [](DestroyDuringStepsTest& t) {
             SceneObject* o = SceneObject::Create("o");
             // The nested call hits an object whose destruction is under way and must add nothing,
             // so each step appears once.
             t.Add(o, "a")->onDestroy = [](Hooked& h) { DestroyImmediate(h.gameObject()); };
             t.Add(o, "b");
             t.journal.clear();
             DestroyImmediate(o);
         },
         {"a:Disable", "b:Disable", "a:Destroy", "b:Destroy"}},
        {"a parent destroyed from its child's destroy step",
         [](DestroyDuringStepsTest& t) {
             SceneObject* p = SceneObject::Create("p");
             SceneObject* c = SceneObject::Create("c", p->transform());
             t.Add(p, "p");
             // The parent goes while the child's destruction is still on the call stack. The
             // parent's own destruction must not run the child's steps again.
             t.Add(c, "c")->onDestroy = [p](Hooked&) { DestroyImmediate(p); };
             t.journal.clear();
             DestroyImmediate(c);
         },
         {"c:Disable", "c:Destroy", "p:Disable", "p:Destroy"}},
        {"a component destroyed from its own disable step",
         [](DestroyDuringStepsTest& t) {
             SceneObject* o = SceneObject::Create("o");
             // The component leaves while the object's components are being disabled, and b must
             // still get its Disable.
             t.Add(o, "a")->onDisable = [](Hooked& h) { DestroyImmediate(&h); };
             t.Add(o, "b");
             t.journal.clear();
             o->SetActive(false);
         },
         {"a:Disable", "a:Destroy", "b:Disable"}},
        {"a component destroyed from its own disable step while it is destroyed",
         [](DestroyDuringStepsTest& t) {
             SceneObject* o = SceneObject::Create("o");
             t.Add(o, "a")->onDisable = [](Hooked& h) { DestroyImmediate(&h); };
             t.Add(o, "b");
             t.journal.clear();
             // The lookup returns the first match, which is a. The hook's nested call asks for
             // what is already happening, so a has one Disable and one Destroy, and b is left
             // alone.
             DestroyImmediate(o->GetComponent<Hooked>());
         },
         {"a:Disable", "a:Destroy"}},
        {"a component destroying its object from its disable step while it is destroyed",
         [](DestroyDuringStepsTest& t) {
             SceneObject* o = SceneObject::Create("o");
             // The inner call overtakes the outer one: it disables b and destroys both components.
             // When control returns to the outer call, a must not be destroyed again.
             t.Add(o, "a")->onDisable = [](Hooked& h) { DestroyImmediate(h.gameObject()); };
             t.Add(o, "b");
             t.journal.clear();
             DestroyImmediate(o->GetComponent<Hooked>());
         },
         {"a:Disable", "b:Disable", "a:Destroy", "b:Destroy"}},
        {"an earlier component destroyed while the object is destroyed",
         [](DestroyDuringStepsTest& t) {
             SceneObject* o = SceneObject::Create("o");
             Hooked* a = t.Add(o, "a");
             // When b's Destroy runs, a has already had its own, so this call must add nothing and
             // c must still be reached.
             t.Add(o, "b")->onDestroy = [a](Hooked&) { DestroyImmediate(a); };
             t.Add(o, "c");
             t.journal.clear();
             DestroyImmediate(o);
         },
         {"a:Disable", "b:Disable", "c:Disable", "a:Destroy", "b:Destroy", "c:Destroy"}},
        {"a sibling destroyed while the scene is unloaded",
         [](DestroyDuringStepsTest& t) {
             t.UnloadScenes();  // what earlier cases left
             SceneObject* first = SceneObject::Create("first");
             SceneObject* second = SceneObject::Create("second");
             t.Add(second, "second");
             // The hook targets the object that the unload is busy destroying. The unload must
             // carry on to second all the same.
             t.Add(first, "first")->onDestroy = [first](Hooked&) { DestroyImmediate(first); };
             t.journal.clear();
             t.UnloadScenes();
         },
         {"first:Disable", "first:Destroy", "second:Disable", "second:Destroy"}},
        {"an object moved under one being destroyed stays where it was",
         [](DestroyDuringStepsTest& t) {
             SceneObject* p = SceneObject::Create("p");
             SceneObject* o = SceneObject::Create("o");
             t.Add(o, "o");
             t.Add(p, "p")->onDestroy = [o](Hooked& h) {
                 // The new parent is being destroyed, so the move must be refused and o keeps
                 // having no parent.
                 o->transform()->SetParent(h.transform());
             };
             t.journal.clear();
             DestroyImmediate(p);
             // The outcome goes into the journal as well, so the same list comparison covers it.
             t.journal.push_back(o->parent() ? "moved" : "stayed");
         },
         {"p:Disable", "p:Destroy", "stayed"}},
        {"an object destroyed from the enable step that reparenting runs",
         [](DestroyDuringStepsTest& t) {
             SceneObject* hidden = SceneObject::CreateInactive("hidden");
             SceneObject* o = SceneObject::Create("o", hidden->transform());
             t.Add(o, "o")->onCreate = [](Hooked& h) { DestroyImmediate(h.gameObject()); };
             // Leaving the inactive parent makes o active, so its creation step runs inside this
             // call and destroys the object being moved. It never gets as far as Enable, hence no
             // Disable either.
             o->transform()->SetParent(nullptr, true);
         },
         {"o:Create", "o:Destroy"}},
        {"a wide tree deactivated and a sibling destroyed from a deactivation's step",
         [](DestroyDuringStepsTest& t) {
             SceneObject* p = SceneObject::Create("p");
             SceneObject* o = SceneObject::Create("o", p->transform());
             SceneObject* sibling = SceneObject::Create("s", p->transform());
             t.Add(sibling, "s");
             SceneObject* wide = SceneObject::Create("wide");
             // The forty children make the nested deactivation a far longer walk than the one
             // around it, which has only two children to visit.
             for (int i = 0; i < 40; ++i)
                 t.Add(SceneObject::Create("w", wide->transform()), "w");
             t.Add(o, "o")->onDisable = [wide, sibling](Hooked&) {
                 wide->SetActive(false);
                 // The outer walk has not reached the sibling yet, so its Disable and Destroy both
                 // come from this call, and the walk must not visit it afterwards.
                 DestroyImmediate(sibling);
             };
             t.journal.clear();
             p->SetActive(false);
         },
         [] {
             // The expected list has 1 + 40 + 2 = 43 entries, so it is built by code and not
             // written out.
             V want{"o:Disable"};
             want.insert(want.end(), 40, "w:Disable");
             want.insert(want.end(), {"s:Disable", "s:Destroy"});
             return want;
         }()},
    };
    Run(cases);
    // Two more frames run over whatever the cases left, to show that the engine can still step
    // after them. Their notes are not compared.
    Tick(2);
}

TEST_F(DestroyDuringStepsTest, AComponentGoneDuringADeactivationLeavesTheOthersDisabled) {
    SceneObject* o = SceneObject::Create("o");
    // The component leaves the list in the middle of the deactivation. If b were skipped, it would
    // still count as enabled and would note an Update in the next frame.
    Add(o, "a")->onDisable = [](Hooked& h) { DestroyImmediate(&h); };
    Add(o, "b");
    Tick();
    o->SetActive(false);
    journal.clear();
    Tick();
    EXPECT_EQ(journal, V{}) << "no frame step on an inactive object";
    o->SetActive(true);
    // Only b is left, and it was created earlier, so reactivation notes Enable without a second
    // Create.
    EXPECT_EQ(journal, V{"b:Enable"});
}

// A step that shortens the lists of the object being walked must not make the walk pass over
// the entries that came after it.
TEST_F(DestroyDuringStepsTest, EntriesAfterOneThatLeftDuringItsStepAreStillReached) {
    const Case cases[] = {
        {"a component destroyed from its own enable step",
         [](DestroyDuringStepsTest& t) {
             SceneObject* o = SceneObject::CreateInactive("o");
             // Once a is gone, b takes its place at the front. A walk that simply stepped from
             // index 0 to index 1 would miss it. Each component is created and enabled before the
             // next one starts, so all four of a's steps precede b's.
             t.Add(o, "a")->onEnable = [](Hooked& h) { DestroyImmediate(&h); };
             t.Add(o, "b");
             o->SetActive(true);
         },
         {"a:Create", "a:Enable", "a:Disable", "a:Destroy", "b:Create", "b:Enable"}},
        {"a child moved elsewhere from its enable step",
         [](DestroyDuringStepsTest& t) {
             SceneObject* elsewhere = SceneObject::Create("elsewhere");
             SceneObject* p = SceneObject::CreateInactive("p");
             // The new parent is active, so c1 stays enabled through the move and notes neither a
             // Disable nor a second Enable.
             t.Add(SceneObject::Create("c1", p->transform()), "c1")->onEnable =
                 [elsewhere](Hooked& h) { h.transform()->SetParent(elsewhere->transform()); };
             t.Add(SceneObject::Create("c2", p->transform()), "c2");
             p->SetActive(true);
         },
         {"c1:Create", "c1:Enable", "c2:Create", "c2:Enable"}},
        {"a child destroyed from the destroy step of its parent's component",
         [](DestroyDuringStepsTest& t) {
             SceneObject* p = SceneObject::Create("p");
             SceneObject* c1 = SceneObject::Create("c1", p->transform());
             t.Add(SceneObject::Create("c2", p->transform()), "c2");
             // Disabling covers the whole tree before any Destroy, so c2:Disable comes before
             // p:Destroy. The child c1 carries no Hooked component and leaves no notes, but its
             // removal must not hide c2.
             t.Add(p, "p")->onDestroy = [c1](Hooked&) { DestroyImmediate(c1); };
             t.journal.clear();
             DestroyImmediate(p);
         },
         {"p:Disable", "c2:Disable", "p:Destroy", "c2:Destroy"}},
    };
    Run(cases);
}

TEST_F(DestroyDuringStepsTest, AnObjectMadeWhereAGoneOneWasIsNotTakenForIt) {
    // The parent's destroy step destroys a child the walk has still to reach and makes new
    // objects of the same kind elsewhere, which may take the gone child's memory.
    for (const bool deactivation : {false, true}) {
        SceneObject* holder = SceneObject::Create("holder");
        SceneObject* parent = SceneObject::Create("parent");
        SceneObject* first = SceneObject::Create("first", parent->transform());
        SceneObject* second = SceneObject::Create("second", parent->transform());
        Add(second, "second");
        std::vector<SceneObject*> made;
        // The hook refers to locals of this pass of the loop, which works because it fires before
        // the pass ends.
        const auto replace = [&, second](Hooked&) {
            DestroyImmediate(second);
            for (int i = 0; i < 4; ++i) {
                made.push_back(SceneObject::Create("new", holder->transform()));
                Add(made.back(), "new");
            }
        };
        // The hook must fire before the walk gets to second. A deactivation visits the earlier
        // child first, while a destruction runs the parent's Destroy ahead of its children's.
        Hooked* hook = Add(deactivation ? first : parent, "hook");
        (deactivation ? hook->onDisable : hook->onDestroy) = replace;
        Tick();
        journal.clear();
        if (deactivation) {
            parent->SetActive(false);
        } else {
            DestroyImmediate(parent);
        }
        // In a deactivation the hook itself causes second's Disable. In a destruction the whole
        // tree was disabled first, so that entry comes before hook:Destroy.
        V want = deactivation
                     ? V{"hook:Disable", "second:Disable", "second:Destroy"}
                     : V{"hook:Disable", "second:Disable", "hook:Destroy", "second:Destroy"};
        // Adding the four components notes eight entries, and nothing may follow them. A
        // new:Disable or new:Destroy would mean that the walk took a new object for the gone one.
        for (int i = 0; i < 4; ++i) {
            want.push_back("new:Create");
            want.push_back("new:Enable");
        }
        EXPECT_EQ(journal, want) << (deactivation ? "deactivation" : "destruction");
        DestroyImmediate(holder);
        // Only the deactivation pass still has its parent, as the other pass has already destroyed
        // it.
        if (deactivation) DestroyImmediate(parent);
        journal.clear();
    }
}

TEST_F(DestroyDuringStepsTest, ObjectsDestroyedDuringTheFrameStepsAreSkipped) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    // Within one frame, a removes b, which has not had its Update yet, and then its own object. So
    // b:Update must be absent, while c, which comes after both, still gets its turn.
    Add(a, "a")->onUpdate = [b](Hooked& h) {
        DestroyImmediate(b);
        DestroyImmediate(h.gameObject());
    };
    Add(b, "b");
    Add(SceneObject::Create("c"), "c");
    Tick();
    EXPECT_EQ(journal,
              (V{"a:Create", "a:Enable", "b:Create", "b:Enable", "c:Create", "c:Enable", "a:Update",
                 "b:Disable", "b:Destroy", "a:Disable", "a:Destroy", "c:Update"}));
}

TEST_F(DestroyDuringStepsTest, ATaskMayDestroyItsOwnHostAtOnce) {
    SceneObject* o = SceneObject::Create("o");
    Hooked* host = Add(o, "o");
    // The lambda captures nothing and receives its data as parameters, which are stored in the
    // coroutine's frame and so stay available after a suspension.
    auto task = [](SceneObject* object, std::vector<std::string>& j) -> Task {
        co_await NextFrame{};
        // Destroying the host does not cut off the running body: it continues to its next
        // co_await, and from there it is never resumed.
        DestroyImmediate(object);
        j.push_back("after destroy");
        co_await NextFrame{};
        j.push_back("never");
    };
    TaskHandle handle = host->StartTask(task(o, journal));
    journal.clear();
    Tick(3);
    EXPECT_EQ(journal, (V{"o:Update", "o:Disable", "o:Destroy", "after destroy"}));
    // The task counts as ended although its body never reached its end, and the handle can still
    // be asked after the host is gone.
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(DestroyDuringStepsTest, BeforeRenderCallbacksMayAddMore) {
    struct Context {
        Engine* engine;
        SceneObject* owner;
        int outer = 0, inner = 0;
    } context{&engine(), SceneObject::Create("o")};
    // A capture small enough to live inside the callback object itself.
    Context* shared = &context;
    engine().AddBeforeRender(context.owner, [shared] {
        // Eight callbacks are added while this one runs, and the capture is read again after the
        // loop. The running callback object must therefore stay valid even if the storage that
        // holds the callbacks grows.
        for (int i = 0; i < 8; ++i)
            shared->engine->AddBeforeRender(shared->owner, [shared] { ++shared->inner; });
        ++shared->outer;
    });
    Tick();
    EXPECT_EQ(context.outer, 1);
    Tick();
    // The outer callback stays registered and runs once per frame, no matter how many were added
    // meanwhile.
    EXPECT_EQ(context.outer, 2);
}

}  // namespace
}  // namespace engine
