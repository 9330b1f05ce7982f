/*
 * Checks the transform tree: world values derived from local ones, parents and sibling order, and
 * the change stamps of watched transforms. FreshMatrix and FreshRotation walk up the parents and
 * keep nothing, so a stale value kept by a transform shows up as a difference. The tables of
 * changes run in order on one tree, each step starting from what the last one left. Watched
 * changes are numbered by one counter shared by all transforms, and TakeWatchedChanged hands over
 * the changed ones and empties their list.
 */
#include "engine/scene/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/scene/scene.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace engine {
namespace {

using engine::testing::ExpectNear;
using engine::testing::ExpectSameRotation;

using TransformTest = testing::EngineTest;

TEST_F(TransformTest, WorldValuesFollowTheParent) {
    Transform* parent = SceneObject::Create("p")->transform();
    Transform* child = SceneObject::Create("c", parent)->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is doubled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and then
    // moved by the parent's (10, 0, 0).
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});

    child->SetPosition({10, 0, 4});
    // The way back: the offset from the parent is (0, 0, 4), which turned back is (-4, 0, 0) and
    // divided by the scale of 2 is (-2, 0, 0).
    ExpectNear(child->localPosition(), {-2, 0, 0});
    parent->SetPosition({0, 0, 0});
    ExpectNear(child->position(), {0, 0, 4});  // always current
}

// A step of a test's table of changes.
struct Change {
    const char* what;
    std::function<void()> apply;
};

// World values computed afresh from the local ones up the chain, to compare the kept ones with.
Matrix4x4 FreshMatrix(const Transform* t) {
    const Matrix4x4 local = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    // The parent's matrix stands on the left, so a point goes through the local values first and
    // through the outermost parent last.
    return t->parent() ? FreshMatrix(t->parent()) * local : local;
}
Quaternion FreshRotation(const Transform* t) {
    // Normalized once for each level that has a parent, while a root's rotation is returned as it
    // stands. Results are compared with EXPECT_EQ and not ExpectNear, so a change to where
    // Transform normalizes should be mirrored here.
    return t->parent() ? (FreshRotation(t->parent()) * t->localRotation()).normalized()
                       : t->localRotation();
}

TEST_F(TransformTest, KeptWorldValuesMatchFreshOnesAfterEveryChange) {
    Transform* root = SceneObject::Create("root")->transform();
    Transform* mid = SceneObject::Create("mid", root)->transform();
    Transform* leaf = SceneObject::Create("leaf", mid)->transform();
    Transform* other = SceneObject::Create("other")->transform();
    root->SetLocalPosition({3, 1, -2});
    root->SetLocalRotation(Quaternion::Euler(10, 70, 5));
    mid->SetLocalPosition({0.5f, 0, 2});
    // An uneven scale above a turned leaf shears the leaf's world matrix. No single position,
    // rotation and scale can describe that, so the matrices have to be multiplied along the chain.
    mid->SetLocalScale({2, 1, 0.5f});
    leaf->SetLocalPosition({1, 2, 3});
    leaf->SetLocalRotation(Quaternion::Euler(0, -30, 45));
    other->SetLocalPosition({-7, 0, 1});
    other->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the root moves",
         [&] {
             root->SetPosition({4, 0, 0});
         }},
        {"the root turns",
         [&] {
             root->Rotate({0, 15, 0});
         }},
        {"the middle scales",
         [&] {
             mid->SetLocalScale({1, 3, 1});
         }},
        {"the middle moves",
         [&] {
             mid->SetLocalPosition({1, -1, 0});
         }},
        {"the middle moves a little",
         [&] {
             mid->SetLocalPosition({1.5f, -0.5f, 0.25f});
         }},
        {"the root moves a little",
         [&] {
             root->SetPosition({4.5f, 0.25f, 0.5f});
         }},
        {"the leaf moves in world space",
         [&] {
             leaf->SetPosition({2, 2, 2});
         }},
        {"the leaf turns in world space", [&] { leaf->SetRotation(Quaternion::Euler(5, 5, 5)); }},
        {"the leaf turns on its own", [&] { leaf->SetLocalRotation(Quaternion::Euler(0, 9, 0)); }},
        {"the middle moves under another root", [&] { mid->SetParent(other, false); }},
        {"the old root moves, the moved branch does not",
         [&] {
             // The middle and the leaf hang under the other root by now. A world value still
             // worked out through the old root would differ from the fresh one.
             root->SetPosition({9, 9, 9});
         }},
        {"the new root turns", [&] { other->SetLocalRotation(Quaternion::Euler(0, 45, 0)); }},
        {"the leaf goes to the root keeping its pose", [&] { leaf->SetParent(nullptr, true); }},
        {"the leaf goes back under the first root", [&] { leaf->SetParent(root, false); }},
        {"the leaf moves to the root keeping its local values",
         [&] { leaf->SetParent(nullptr, false); }},
    };
    for (const Change& change : changes) {
        change.apply();
        // All four are compared after each step, not just the one that changed, which catches a
        // change that fails to reach a descendant as well as one that reaches an unrelated branch.
        for (const Transform* t : {root, mid, leaf, other}) {
            // Read twice: the second read comes from what the first one kept.
            for (int read = 0; read < 2; ++read) {
                // Taken as the parent's matrix applied to the local position, not read out of the
                // object's own matrix, which could round differently. A root's world position is
                // its local one.
                const Vector3 position =
                    t->parent() ? FreshMatrix(t->parent()).MultiplyPoint3x4(t->localPosition())
                                : t->localPosition();
                const Quaternion rotation = FreshRotation(t);
                EXPECT_EQ(t->position(), position)
                    << change.what << ": " << t->gameObject()->name();
                EXPECT_EQ(t->rotation(), rotation)
                    << change.what << ": " << t->gameObject()->name();
                EXPECT_EQ(t->localToWorldMatrix(), FreshMatrix(t))
                    << change.what << ": " << t->gameObject()->name();
                EXPECT_EQ(t->worldToLocalMatrix(), FreshMatrix(t).inverse())
                    << change.what << ": " << t->gameObject()->name();
            }
        }
    }
}

// A world rotation told again is taken as the first time, whatever changed in between, and
// watchers hear of each setting.
TEST_F(TransformTest, AWorldRotationToldAgainGivesWhatItGaveTheFirstTime) {
    Transform* root = SceneObject::Create("root")->transform();
    Transform* mid = SceneObject::Create("mid", root)->transform();
    Transform* leaf = SceneObject::Create("leaf", mid)->transform();
    Transform* other = SceneObject::Create("other")->transform();
    root->SetLocalRotation(Quaternion::Euler(10, 70, 5));
    mid->SetLocalRotation(Quaternion::Euler(0, 33, 0));
    other->SetLocalRotation(Quaternion::Euler(0, 180, 0));
    leaf->Watch();
    const Quaternion told = Quaternion::Euler(5, 40, -5);
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the middle moves",
         [&] {
             mid->SetLocalPosition({1, 2, 3});
         }},
        {"the root turns",
         [&] {
             root->Rotate({0, 15, 0});
         }},
        {"the middle turns back to where it was",
         [&] {
             // Turned away and back, the parent ends with the rotation it had, though it was set
             // twice in between. The leaf's result must not depend on that detour.
             mid->SetLocalRotation(Quaternion::Euler(0, 1, 0));
             mid->SetLocalRotation(Quaternion::Euler(0, 33, 0));
         }},
        {"the leaf's own rotation is set",
         [&] { leaf->SetLocalRotation(Quaternion::Euler(1, 2, 3)); }},
        {"the leaf turns itself",
         [&] {
             leaf->Rotate({0, 9, 0});
         }},
        {"the leaf moves under another root", [&] { leaf->SetParent(other, false); }},
        {"the leaf goes to the root", [&] { leaf->SetParent(nullptr, false); }},
        {"the leaf goes back under the middle", [&] { leaf->SetParent(mid, false); }},
    };
    for (const Change& change : changes) {
        change.apply();
        for (int time = 0; time < 2; ++time) {
            // World is parent times local, so local is the parent's inverse times the told
            // rotation. With a parent turned by 70 degrees about y and 40 told, the local turn
            // would be -30.
            const Quaternion want =
                leaf->parent()
                    ? (Quaternion::Inverse(FreshRotation(leaf->parent())) * told).normalized()
                    : told.normalized();
            const std::uint64_t version = leaf->watchedVersion();
            // On the second pass nothing has changed since the first. The local result must be the
            // same, yet the setting still has to raise the version for watchers.
            leaf->SetRotation(told);
            EXPECT_EQ(leaf->localRotation(), want) << change.what << ", time " << time;
            EXPECT_GT(leaf->watchedVersion(), version) << change.what << ", time " << time;
            // Compared with the value rebuilt from the local rotation and not with the told one,
            // since going through the parent's inverse and back can leave rounding differences.
            EXPECT_EQ(leaf->rotation(), FreshRotation(leaf)) << change.what;
            EXPECT_EQ(leaf->localToWorldMatrix(), FreshMatrix(leaf)) << change.what;
        }
    }
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform* a = SceneObject::Create("a")->transform();
    Transform* b = SceneObject::Create("b")->transform();
    a->SetPosition({5, 0, 0});
    b->SetPosition({1, 2, 3});
    // Keeping the world position (1, 2, 3) under a parent at (5, 0, 0) makes the local one (-4, 2,
    // 3).
    b->SetParent(a, true);
    ExpectNear(b->position(), {1, 2, 3});
    ExpectNear(b->localPosition(), {-4, 2, 3});
    // Without keeping the world position, the local (-4, 2, 3) stays and becomes the world
    // position at the root. Going back under the parent adds its 5 again.
    b->SetParent(nullptr, false);
    ExpectNear(b->position(), {-4, 2, 3});
    b->SetParent(a, false);
    ExpectNear(b->position(), {1, 2, 3});
    EXPECT_EQ(a->Find("b"), b);
    // The other one is its child at this point, so obeying would close a loop, and a walk up the
    // parents such as FreshMatrix would not end.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr) << "an object cannot move under its own child";
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    SceneObject* hidden = SceneObject::Create("hidden");
    hidden->SetActive(false);
    SceneObject* o = SceneObject::Create("o");
    o->transform()->SetParent(hidden->transform());
    // The object's own flag is left alone; activeInHierarchy also takes the parents into account,
    // and the new parent is off.
    EXPECT_TRUE(o->activeSelf());
    EXPECT_FALSE(o->activeInHierarchy());
}

TEST_F(TransformTest, SiblingOrder) {
    Transform* p = SceneObject::Create("p")->transform();
    Transform* a = SceneObject::Create("a", p)->transform();
    Transform* b = SceneObject::Create("b", p)->transform();
    // Children start in the order they were created, so this puts the second in front and pushes
    // the first from index 0 to 1.
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    b->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(1), b);
}

TEST_F(TransformTest, WatchedTransformsStampTheirChanges) {
    Transform* root = SceneObject::Create("root")->transform();
    Transform* child = SceneObject::Create("child", root)->transform();
    Transform* other = SceneObject::Create("other")->transform();
    Transform* leaf = SceneObject::Create("leaf", child)->transform();
    // The counter is static and may have been moved by earlier tests, so the checks below count
    // from here instead of from zero.
    const std::uint64_t start = Transform::watchedChanges();
    leaf->SetLocalPosition({1, 0, 0});
    EXPECT_EQ(Transform::watchedChanges(), start) << "nothing is watched yet";

    leaf->Watch();
    root->SetPosition({0, 1, 0});
    EXPECT_EQ(Transform::watchedChanges(), start + 1) << "those above a watched one are watched";
    EXPECT_EQ(root->watchedVersion(), start + 1);
    // One change takes one number, however many descendants move with it, and the number goes to
    // the transform that was changed: start + 2 here, start + 3 for the leaf's turn below.
    child->SetLocalScale({2, 2, 2});
    leaf->SetLocalRotation(Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(child->watchedVersion(), start + 2);
    EXPECT_EQ(leaf->watchedVersion(), start + 3);
    // Neither watched nor above a watched one yet, so the counter stays where it is.
    other->Translate({1, 0, 0});
    EXPECT_EQ(Transform::watchedChanges(), start + 3);

    // Moved under another parent: a change of place, and the new parent is watched from then on.
    child->SetParent(other, false);
    EXPECT_EQ(child->watchedVersion(), start + 4);
    other->Rotate({0, 10, 0});
    EXPECT_EQ(other->watchedVersion(), start + 5);
}

// A move stamps the pose alone; a turn, a scale or another parent stamp the linear part too.
TEST_F(TransformTest, WatchedLinearStampsLeaveOutMoves) {
    Transform* root = SceneObject::Create("root")->transform();
    Transform* leaf = SceneObject::Create("leaf", root)->transform();
    Transform* other = SceneObject::Create("other")->transform();
    leaf->Watch();
    struct Case {
        const char* name;
        std::function<void()> change;
        // The transform whose stamps are compared: the one the change is made on, which for some
        // cases is the parent of the watched leaf.
        Transform* changed;
        bool linear;
    };
    const Case cases[] = {
        {"local move",
         [&] {
             leaf->SetLocalPosition({1, 2, 3});
         },
         leaf, false},
        {"world move",
         [&] {
             root->SetPosition({0, 1, 0});
         },
         root, false},
        {"translate",
         [&] {
             leaf->Translate({1, 0, 0});
         },
         leaf, false},
        {"turn",
         [&] {
             root->Rotate({0, 30, 0});
         },
         root, true},
        {"local turn", [&] { leaf->SetLocalRotation(Quaternion::Euler(10, 0, 0)); }, leaf, true},
        {"scale",
         [&] {
             leaf->SetLocalScale({2, 1, 1});
         },
         leaf, true},
        {"other parent", [&] { leaf->SetParent(other, false); }, leaf, true},
    };
    for (const Case& c : cases) {
        // Read before the change, because after a plain move the linear stamp must still hold this
        // very number although the other stamp has gone on.
        const std::uint64_t linearBefore = c.changed->watchedLinearVersion();
        c.change();
        EXPECT_EQ(c.changed->watchedVersion(), Transform::watchedChanges()) << c.name;
        EXPECT_EQ(c.changed->watchedLinearVersion(),
                  c.linear ? Transform::watchedChanges() : linearBefore)
            << c.name;
    }
}

// The changed transforms are handed over once each, and a destroyed one is not handed over.
TEST_F(TransformTest, WatchedChangesAreHandedOverOnceEach) {
    Transform* a = SceneObject::Create("a")->transform();
    Transform* b = SceneObject::Create("b")->transform();
    Transform* c = SceneObject::Create("c")->transform();
    Transform* unwatched = SceneObject::Create("unwatched")->transform();
    for (Transform* t : {a, b, c})
        t->Watch();
    std::vector<Transform*> changed;
    // Takes whatever is listed so far, so that the checks below start from an empty list.
    Transform::TakeWatchedChanged(changed);

    a->SetLocalPosition({1, 0, 0});
    b->SetLocalScale({2, 2, 2});
    // Already listed by its move, so this second change adds no entry.
    a->Rotate({0, 10, 0});
    c->SetPosition({0, 0, 1});
    unwatched->SetPosition({5, 0, 0});
    // Listed by its scaling above, so it has to leave the list on its way out, or the caller would
    // be handed a pointer to a destroyed object.
    DestroyImmediate(b->gameObject());
    Transform::TakeWatchedChanged(changed);
    EXPECT_EQ(changed, (std::vector<Transform*>{a, c}));

    Transform::TakeWatchedChanged(changed);
    EXPECT_TRUE(changed.empty()) << "nothing changed since";
    c->SetLocalPosition({0, 0, 2});
    // Handed over and not changed since, a is not listed: going, it leaves the list alone.
    DestroyImmediate(a->gameObject());
    Transform::TakeWatchedChanged(changed);
    EXPECT_EQ(changed, (std::vector<Transform*>{c}));
}

TEST_F(TransformTest, ManyWatchedChangesKeepTheirOrderAcrossGrowthAndDestroys) {
    std::vector<Transform*> all;
    for (int i = 0; i < 700; ++i) {
        all.push_back(SceneObject::Create("t")->transform());
        all.back()->Watch();
    }
    std::vector<Transform*> changed;
    Transform::TakeWatchedChanged(changed);
    // The same list kept the plain way: a destroyed entry takes the last one's place.
    std::vector<Transform*> expected;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            // Setting a value that is already there counts as well: the first transform is put at
            // the origin, where it stands, and is still expected in the list.
            all[i]->SetPosition({static_cast<float>(i), 0, 0});
            expected.push_back(all[i]);
        }
        // The erase below shifts the rest down by one, so a step of 7 removes every eighth
        // transform of the first round: 3, 11, 19 and so on. The second round removes every ninth
        // of those left.
        for (std::size_t i = 3; i < all.size(); i += 7 + round) {
            // Searched by value, since earlier removals have moved entries around. With 0 to 5
            // listed, destroying 3 gives 0, 1, 2, 5, 4. An entry that is itself the last is copied
            // onto itself and dropped.
            const auto at = std::find(expected.begin(), expected.end(), all[i]);
            *at = expected.back();
            expected.pop_back();
            DestroyImmediate(all[i]->gameObject());
            // Erased last, because the search and the destroy above both read all[i].
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Transform::TakeWatchedChanged(changed);
        EXPECT_EQ(changed, expected) << round;
        expected.clear();
    }
}

}  // namespace
}  // namespace engine
