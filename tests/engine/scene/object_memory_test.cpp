/*
 * Checks that scene objects and components get their memory from a pool, by comparing the
 * addresses of equal components and by counting pooled objects around creation and destruction.
 * Both tests skip themselves under the address sanitizer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/runtime/slab_pool.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using ObjectMemoryTest = testing::EngineTest;

// A size of its own, so that no other test's objects share its slots.
class Sized : public Component {
public:
    unsigned char payload[1352] = {};
};

// Subtracting pointers to separate objects is undefined, so distances are taken between integers.
std::uintptr_t At(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

TEST_F(ObjectMemoryTest, ComponentsOfOneKindLieSideBySideAndTheirPlacesAreReused) {
#if defined(STARSQUAD_ADDRESS_SANITIZER)
    GTEST_SKIP() << "built with the address sanitizer, objects come from the plain heap";
#endif
    const auto makeRow = [] {
        std::vector<Sized*> row;
        for (int i = 0; i < 10; ++i) {
            SceneObject* object = SceneObject::Create("o");
            row.push_back(object->AddComponent<Sized>());
        }
        return row;
    };
    const std::vector<Sized*> first = makeRow();
    // Rounds the size up to a multiple of 16: a size of 1400 would give 88 * 16 = 1408.
    const std::uintptr_t stride = (sizeof(Sized) + 15) / 16 * 16;
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_EQ(At(first[i]) - At(first[i - 1]), stride) << i;
    for (Sized* sized : first)
        DestroyImmediate(sized->gameObject());
    const std::vector<Sized*> again = makeRow();
    // The old pointers are stale here and are only compared, never followed.
    EXPECT_EQ(again, first);
}

TEST_F(ObjectMemoryTest, SceneObjectsAndEveryComponentComeFromThePoolAndGoBack) {
#if defined(STARSQUAD_ADDRESS_SANITIZER)
    GTEST_SKIP() << "built with the address sanitizer, objects come from the plain heap";
#endif
    // Other pooled objects may exist already, so only differences count.
    const std::size_t before = PooledObjects();
    SceneObject* root = SceneObject::Create("root");
    root->AddComponent<Sized>();
    SceneObject* child = SceneObject::Create("child", root->transform());
    child->AddComponent<Component>();
    // Two objects, their transforms and two components.
    EXPECT_EQ(PooledObjects(), before + 6);
    Destroy(child);
    // Destroy is deferred, so the child, its transform and its component leave the count in this
    // frame.
    Tick();
    EXPECT_EQ(PooledObjects(), before + 3);
    DestroyImmediate(root);
    EXPECT_EQ(PooledObjects(), before);
}

}  // namespace
}  // namespace engine
