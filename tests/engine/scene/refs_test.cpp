/*
 * Checks when references to destroyed objects start to read as none, how lookups by type and by
 * name choose their results, and what survives a single scene load. Time matters in the first
 * test, where each Tick advances 0.04 s and destruction may be immediate, deferred or delayed.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using RefsTest = testing::EngineTest;

class Marker : public Component {};

TEST_F(RefsTest, ReferencesReadAsNoneFromTheRightMoment) {
    struct Case {
        const char* name;
        std::function<void(SceneObject*)> destroy;
        // The loop below runs one more time than this number. With -1 it does not run at all, so
        // the reference must be empty right after the call. With 2 it ticks three times, and 0.12
        // s is the first frame time past 0.1 s.
        int framesStillAlive;  // frames after the call during which the reference still holds
    };
    const Case cases[] = {
        {"immediate", [](SceneObject* o) { DestroyImmediate(o); }, -1},
        {"deferred", [](SceneObject* o) { Destroy(o); }, 0},
        {"delayed by 0.1 s (three frames of 0.04 s)", [](SceneObject* o) { Destroy(o, 0.1f); }, 2},
        {"delayed by 0.2 s (exactly five frames)", [](SceneObject* o) { Destroy(o, 0.2f); }, 4},
    };
    for (const auto& c : cases) {
        SceneObject* object = SceneObject::Create("o");
        SceneObject* child = SceneObject::Create("child", object->transform());
        Ref<SceneObject> ref(object);
        // The component sits on a child, so its reference empties only if destruction reaches the
        // whole tree.
        Ref<Marker> component(child->AddComponent<Marker>());
        c.destroy(object);
        for (int frame = 0; frame <= c.framesStillAlive; ++frame) {
            EXPECT_TRUE(ref) << c.name << " before frame " << frame;
            EXPECT_TRUE(component) << c.name;
            Tick();
        }
        EXPECT_EQ(ref, nullptr) << c.name;
        EXPECT_EQ(component, nullptr) << c.name << ": components under it go too";
    }
}

TEST_F(RefsTest, LookupsByTypeFindTheTransformForItsOwnKindsOnly) {
    SceneObject* object = SceneObject::Create("o");
    SceneObject* child = SceneObject::Create("child", object->transform());
    Marker* marker = child->AddComponent<Marker>();
    Transform* own = object->transform();
    EXPECT_EQ(object->GetComponent<Transform>(), own);
    // The transform comes first among the components, so it is the answer for the base types too.
    EXPECT_EQ(object->GetComponent<Component>(), own);
    EXPECT_EQ(object->GetComponent<Object>(), own);
    EXPECT_EQ(object->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(child->GetComponent<Marker>(), marker);
    EXPECT_EQ(child->GetComponents<Component>(),
              (std::vector<Component*>{child->transform(), marker}));
    EXPECT_EQ(object->GetComponentsInChildren<Transform>(),
              (std::vector<Transform*>{own, child->transform()}));
    EXPECT_EQ(object->GetComponentInChildren<Marker>(), marker);
    // The search upwards starts at the object itself, so the child's own transform is found before
    // its parent's.
    EXPECT_EQ(child->GetComponentInParent<Transform>(), child->transform());
}

class Kind : public Component {};
class LeftKind : public Kind {};
class RightKind final : public Kind {};
class Elsewhere {
public:
    virtual ~Elsewhere() = default;
    // With this class as first base, the component part of Mixed lies at a non-zero offset. A
    // lookup that reused the raw address without adjusting it would return a wrong pointer.
    int padding = 0;
};
// The component part of this one does not start where the object does.
class Mixed final : public Elsewhere, public LeftKind {};

// Lookups by type remember each kind's answer; they must answer as the cast does, for every
// kind asked of every kind met, in any order.
TEST_F(RefsTest, LookupsByTypeAnswerAsTheCastDoesForEveryKind) {
    SceneObject* object = SceneObject::Create("o");
    // Mixed is added first and last, so a lookup has to find both and keep them in component
    // order.
    object->AddComponent<Mixed>();
    object->AddComponent<Marker>();
    object->AddComponent<LeftKind>();
    object->AddComponent<Kind>();
    object->AddComponent<RightKind>();
    object->AddComponent<Mixed>();
    // The pointer parameter serves only to deduce T, and the callers pass null.
    const auto expect = [&]<class T>(T*) {
        std::vector<T*> want;
        for (std::size_t i = 0; i < object->componentCount(); ++i) {
            // The plain cast over all components, in order, is the yardstick for both lookups.
            if (auto* t = dynamic_cast<T*>(object->GetComponentAt(i))) want.push_back(t);
        }
        EXPECT_EQ(object->GetComponents<T>(), want) << typeid(T).name();
        EXPECT_EQ(object->GetComponent<T>(), want.empty() ? nullptr : want.front())
            << typeid(T).name();
    };
    // The second round asks again when the answers may already be remembered, and must get the
    // same ones.
    for (int round = 0; round < 2; ++round) {
        expect(static_cast<Mixed*>(nullptr));
        expect(static_cast<Kind*>(nullptr));
        expect(static_cast<RightKind*>(nullptr));
        expect(static_cast<LeftKind*>(nullptr));
        expect(static_cast<Marker*>(nullptr));
        // This type is no Component, so only the two Mixed objects can match, through a cast
        // across their bases.
        expect(static_cast<Elsewhere*>(nullptr));
        expect(static_cast<Component*>(nullptr));
    }
}

TEST_F(RefsTest, DestroyingTwiceAndDestroyingAComponentAreHarmless) {
    SceneObject* object = SceneObject::Create("o");
    Ref<Marker> marker(object->AddComponent<Marker>());
    Destroy(marker.get());
    // Destruction is deferred, so the marker still exists for this second request, and its object
    // is queued in the same frame as well.
    Destroy(marker.get());
    Destroy(object, 0.0f);
    Tick();
    EXPECT_EQ(marker, nullptr);
    EXPECT_EQ(SceneObject::Find("o"), nullptr);
    Ref<SceneObject> gone(SceneObject::Create("p"));
    DestroyImmediate(gone.get());
    // The object went in the first call, so the pointer is asked from the reference again and not
    // kept from before.
    DestroyImmediate(gone.get());
    EXPECT_EQ(gone, nullptr);
}

TEST_F(RefsTest, FindLooksAtActiveObjectsOnly) {
    SceneObject* a = SceneObject::Create("Game");
    SceneObject* b = SceneObject::Create("Camera", a->transform());
    EXPECT_EQ(SceneObject::Find("Game"), a);
    EXPECT_EQ(SceneObject::Find("Camera"), b);
    EXPECT_EQ(SceneObject::Find("Game/Camera"), b);
    b->SetActive(false);
    // An inactive object is hidden from lookups by name, though it still exists.
    EXPECT_EQ(SceneObject::Find("Camera"), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);
    b->AddComponent<Marker>();
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    // Passing true makes the search include inactive children, which the search by type above
    // leaves out.
    EXPECT_NE(a->GetComponentInChildren<Marker>(true), nullptr);
    b->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Marker>(), b->GetComponent<Marker>());
}

TEST_F(RefsTest, SingleLoadsKeepOnlyMarkedObjects) {
    SceneObject* kept = SceneObject::Create("kept");
    SceneObject::Create("child", kept->transform());
    // The mark is put on the child, yet its root must survive as well, and the last check expects
    // the child still under the same parent.
    DontDestroyOnLoad(kept->transform()->GetChild(0)->gameObject());
    Ref<SceneObject> dropped(SceneObject::Create("dropped"));
    engine().UnloadScenesForSingleLoad();
    EXPECT_EQ(dropped, nullptr);
    EXPECT_EQ(SceneObject::Find("kept/child")->parent(), kept);
}

}  // namespace
}  // namespace engine
