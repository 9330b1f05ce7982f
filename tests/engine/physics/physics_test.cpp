/*
 * Casts rays at boxes and spheres hung in a scene and checks which colliders are hit, where, and
 * in what order. The first tests hold the results against distances and normals worked out by
 * hand. The later ones hold them against a plainer reference on the same objects: a shape placed
 * anew, a box test without its early exit, or a loop over the colliders one by one. The
 * crowded-field tests change poses, parents, activity and shapes between casts, so that anything
 * kept from an earlier cast and no longer true shows up as a difference. Random draws start from
 * fixed seeds, so a failing ray comes back on the next run of the same build.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"
#include "support/math_expect.h"

namespace engine {
namespace {

using testing::ExpectNear;

// All 32 layer bits set, so no layer is filtered out. The literal 512u used further down is 1 <<
// 9, the bit of layer 9 alone.
constexpr std::uint32_t kAll = 0xFFFFFFFFu;
// Half of this, about 0.707, is how far the edge of a unit box turned by 45 degrees stands from
// the centre.
const float kRoot2 = std::sqrt(2.0f);

// The constructor makes an empty scene active before any builder runs; the builders hand no scene
// to SceneObject::Create, so they depend on that order.
class PhysicsTest : public testing::EngineTest {
protected:
    PhysicsTest() { engine().SetActiveScene(engine().CreateScene("Test")); }

    // The position is in world space even below a parent, because SetPosition runs once the parent
    // is set. With a parent at (0, 0, 5) scaled by 2, asking for (0, 0, 5) puts the child on its
    // parent's origin, not at twice the distance.
    static SceneObject* Object(std::string name, Vector3 position, int layer = 0,
                               Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(std::move(name), parent);
        o->transform()->SetPosition(position);
        o->SetLayer(layer);
        return o;
    }
    // The box keeps the size it is made with, one unit a side, so one centred at z = 5 has its
    // near face at 4.5. Cases that need another size set it on the returned collider.
    static BoxCollider* Box(std::string name, Vector3 position, int layer = 0,
                            Transform* parent = nullptr) {
        return Object(std::move(name), position, layer, parent)->AddComponent<BoxCollider>();
    }
    // The radius goes to the collider as given, zero and negative values included, since some
    // cases below are about just those.
    static SphereCollider* Ball(std::string name, Vector3 position, float radius, int layer = 0) {
        auto* s = Object(std::move(name), position, layer)->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
};

// One shape, one ray: where (and whether) it enters.
struct ShapeCase {
    const char* name;
    // Runs after the case's own scene has become active and before the cast, so what it makes
    // lands in that scene.
    std::function<void()> build;
    // The direction may have any length, zero included. Distances are in world units, not in
    // multiples of it: (0, 0, 7) meets the box at 4.5 just as (0, 0, 1) does.
    Vector3 origin, direction;
    float maxDistance;
    std::uint32_t mask;
    std::optional<float> distance;  // none: no hit
    // World-space normal of the surface at the point of entry, of unit length; not looked at when
    // no hit is expected.
    Vector3 normal;
};

TEST_F(PhysicsTest, ARayEntersEachShapeWhereItsTransformPutsIt) {
    const ShapeCase cases[] = {
        {"unit box ahead",
         [] {
             Box("b", {0, 0, 5});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         4.5f,
         {0, 0, -1}},
        {"direction of any length",
         [] {
             Box("b", {0, 0, 5});
         },
         {0, 0, 0},
         {0, 0, 7},
         100,
         kAll,
         4.5f,
         {0, 0, -1}},
        {"exactly at the end of the segment",
         [] {
             // The reach is inclusive: a face at 4.5 is still hit by a segment 4.5 long. The next
             // case, a hundredth shorter, fixes the other side of that limit.
             Box("b", {0, 0, 5});
         },
         {0, 0, 0},
         {0, 0, 1},
         4.5f,
         kAll,
         4.5f,
         {0, 0, -1}},
        {"just short of it",
         [] {
             Box("b", {0, 0, 5});
         },
         {0, 0, 0},
         {0, 0, 1},
         4.49f,
         kAll,
         std::nullopt,
         {}},
        {"behind the origin",
         [] {
             Box("b", {0, 0, -5});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"beside the line",
         [] {
             // The box spans x from 0.1 to 1.1, so the line x = 0 passes a tenth beside it.
             Box("b", {0.6f, 0, 5});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"grazing an edge",
         [] {
             // The box spans x from 0 to 1 and the ray runs exactly along its side at x = 0.
             // Touching counts as a hit, and the normal is that of the front face, not of the
             // side.
             Box("b", {0.5f, 0, 5});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         4.5f,
         {0, 0, -1}},
        {"starting inside",
         [] {
             // The box spans z from -0.3 to 0.7 with the origin between. A ray that starts inside
             // gets no hit at all; the face it leaves by is not reported.
             Box("b", {0, 0, 0.2f});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"starting on the face, going in",
         [] {
             // Here the box spans z from 0 to 1, so the origin lies on the near face itself. That
             // is an entry at distance 0, unlike a start any deeper in.
             Box("b", {0, 0, 0.5f});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         0.0f,
         {0, 0, -1}},
        {"layer outside the mask",
         [] {
             // The mask has every bit set but that of layer 9, so only the layer can be what turns
             // this hit away.
             Box("b", {0, 0, 5}, 9);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         ~LayerMaskOf(9),
         std::nullopt,
         {}},
        {"layer in the mask",
         [] {
             Box("b", {0, 0, 5}, 9);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         512u,
         4.5f,
         {0, 0, -1}},
        {"centre and size",
         [] {
             auto* b = Box("b", {0, 0, 5});
             // The centre is an offset in the object's own space: 5 + 2 puts the middle at z = 7,
             // and half the depth of 4 brings the near face back to 5.
             b->SetCenter({0, 0, 2});
             b->SetSize({1, 1, -4});  // a negative size counts as positive
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         5.0f,
         {0, 0, -1}},
        {"turned 45 degrees",
         [] {
             // The nearest edge stands at z = 5 - 0.707 on the line x = 0. The faces beside it
             // slope at 45 degrees, so a ray 0.1 to the side meets one of them 0.1 later, at about
             // 4.393. Starting off the edge also settles which of the two faces, and so which
             // normal, is met.
             Box("b", {0, 0, 5})->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
         },
         {0.1f, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         5 - kRoot2 / 2 + 0.1f,
         Vector3(1, 0, -1).normalized()},
        {"scaled by its parent",
         [] {
             SceneObject* parent = Object("p", {0, 0, 5});
             // The parent's scale of 2 turns the half depth of 0.5 into 1, so the near face moves
             // from 4.5 to 5 - 1 = 4.
             parent->transform()->SetLocalScale({2, 2, 2});
             Box("b", {0, 0, 5}, 0, parent->transform());
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         4.0f,
         {0, 0, -1}},
        {"child of a moved, turned parent",
         [] {
             SceneObject* parent = Object("p", {10, 0, 0});
             parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
             // Local +Z of the parent is world +X: the box stands at (13, 0, 0).
             Box("b", {0, 0, 0}, 0, parent->transform())->transform()->SetLocalPosition({0, 0, 3});
         },
         {0, 0, 0},
         {1, 0, 0},
         100,
         kAll,
         12.5f,
         {-1, 0, 0}},
        {"flattened to nothing",
         [] {
             // A scale of zero leaves the box without volume and its placement without an inverse.
             // Such a box is not hit, not even as a flat square at z = 5.
             Box("b", {0, 0, 5})->transform()->SetLocalScale({1, 1, 0});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"from above, onto the top",
         [] {
             // The top face is at y = 0.5, so a ray falling from 100 travels 99.5. The box spans x
             // and z from -3 to 9, which leaves the ray at x = 0 well within its edges.
             Box("b", {3, 0, 3})->SetSize({12, 1, 12});
         },
         {0, 100, 0},
         {0, -1, 0},
         10000,
         kAll,
         99.5f,
         {0, 1, 0}},
        {"ball ahead",
         [] {
             Ball("s", {0, 0, 10}, 1);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         9.0f,
         {0, 0, -1}},
        {"ball off the line",
         [] {
             // The ray passes the centre at a distance of exactly one radius and touches the ball
             // in the single point (0, 0, 10). The normal points from the centre to that point,
             // straight down; at a height of 1.01 the next case already misses.
             Ball("s", {0, 1, 10}, 1);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         10.0f,
         {0, -1, 0}},
        {"ball missed",
         [] {
             Ball("s", {0, 1.01f, 10}, 1);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"ball started inside",
         [] {
             // The ball reaches from z = -0.5 to 1.5 around the origin. As with boxes, the way out
             // is not a hit.
             Ball("s", {0, 0, 0.5f}, 1);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"ball behind",
         [] {
             Ball("s", {0, 0, -10}, 1);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"ball scaled: the largest axis counts",
         [] {
             // A ball stays round under uneven scale: its radius is multiplied by the largest
             // scale by magnitude, here 3, so it is entered at 10 - 3 = 7. Scaling by the axis
             // along the ray would give 9.
             Ball("s", {0, 0, 10}, 1)->transform()->SetLocalScale({1, -3, 1});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         7.0f,
         {0, 0, -1}},
        {"ball with a negative radius",
         [] {
             // The radius counts by its magnitude, as box sizes do: 10 - 2 = 8.
             Ball("s", {0, 0, 10}, -2);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         8.0f,
         {0, 0, -1}},
        {"ball of no size",
         [] {
             // The ray goes right through the centre, yet a ball of radius zero gives no hit
             // instead of one at distance 10.
             Ball("s", {0, 0, 10}, 0);
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"no direction",
         [] {
             // A zero vector cannot be normalised, so there is no line to follow; the cast must
             // answer with no hit and no distance that is not a number.
             Box("b", {0, 0, 5});
         },
         {0, 0, 0},
         {0, 0, 0},
         100,
         kAll,
         std::nullopt,
         {}},
        {"negative reach",
         [] {
             // With a reach of 5 this ray would enter the box at 4.5, so only the negative reach
             // can keep it from hitting.
             Box("b", {0, 0, 0});
         },
         {0, 0, -5},
         {0, 0, 1},
         -1,
         kAll,
         std::nullopt,
         {}},
        {"reach not a number",
         [] {
             // Comparisons with NaN are false, so a check that only drops hits farther than the
             // reach would let this one through.
             Box("b", {0, 0, 5});
         },
         {0, 0, 0},
         {0, 0, 1},
         NAN,
         kAll,
         std::nullopt,
         {}},
        {"origin not a number",
         [] {
             // One bad component is enough: the ball lies ahead in y and z, and only x is not a
             // number.
             Ball("s", {0, 0, 5}, 1);
         },
         {NAN, 0, 0},
         {0, 0, 1},
         100,
         kAll,
         std::nullopt,
         {}},
        {"endless reach",
         [] {
             // Around a million, floats lie 0.0625 apart, so 999999.5 is held exactly and the
             // tolerance of 1e-3 used below leaves no room for a neighbouring value.
             Box("b", {0, 0, 1e6f});
         },
         {0, 0, 0},
         {0, 0, 1},
         Physics::kInfinity,
         kAll,
         1e6f - 0.5f,
         {0, 0, -1}},
    };
    // Every case holds one collider in a scene of its own, unloaded at the end of the round, so a
    // shape left from one case cannot answer for the next. A failed ASSERT leaves the whole test,
    // so the cases after it do not run.
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine().SetActiveScene(engine().CreateScene(c.name));
        c.build();
        const auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask);
        const auto all = Physics::RaycastAll(c.origin, c.direction, c.maxDistance, c.mask);
        ASSERT_EQ(hit.has_value(), c.distance.has_value());
        // Both ways of casting are asked the same question: with a single collider in the scene,
        // the list must have one entry exactly when the single cast has a hit.
        ASSERT_EQ(all.size(), c.distance ? 1u : 0u);
        if (c.distance) {
            EXPECT_NEAR(hit->distance, *c.distance, 1e-3f);
            // The direction is normalised only here, where a hit is expected; the case without a
            // direction expects none and never gets this far.
            ExpectNear(hit->point, c.origin + c.direction.normalized() * *c.distance, 1e-3f);
            ExpectNear(hit->normal, c.normal);
            EXPECT_EQ(all[0].collider, hit->collider);
            EXPECT_EQ(hit->gameObject(), hit->collider->gameObject());
            EXPECT_EQ(hit->transform(), hit->collider->transform());
        }
        engine().UnloadScene(engine().activeScene());
    }
}

TEST_F(PhysicsTest, HitsComeNearestFirstAndTiesInCreationOrder) {
    // Creation order differs from order along the ray, so a list left as created cannot pass for a
    // sorted one. The ball of radius 0.5 and the box moved by its centre are both entered at 4.5,
    // an exact tie.
    BoxCollider* far = Box("far", {0, 0, 7});
    SphereCollider* tieFirst = Ball("tie first", {0, 0, 5}, 0.5f);
    BoxCollider* near = Box("near", {0, 0, 3});
    BoxCollider* tieSecond = Box("tie second", {0, 3, 5});
    tieSecond->SetCenter({0, -3, 0});  // the same place as the ball, by another route
    Box("off the line", {5, 0, 5});

    const auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kAll);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider, tieFirst);
    EXPECT_EQ(all[2].collider, tieSecond);
    EXPECT_EQ(all[3].collider, far);
    EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, kAll)->collider, near);

    // Casting the other way round turns the order round; the tie keeps its order.
    const auto back = Physics::RaycastAll({0, 0, 10}, {0, 0, -1}, 100, kAll);
    // From z = 10 the far box is entered at 10 - 7.5 = 2.5, the tied pair at 4.5 and the near box
    // at 6.5. Simply reversing the first list would swap the pair as well.
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].collider, far);
    EXPECT_EQ(back[1].collider, tieFirst);
    EXPECT_EQ(back[2].collider, tieSecond);
    EXPECT_EQ(back[3].collider, near);
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    SceneObject* parent = Object("pawn", {0, 0, 0});
    SceneObject* child = Object("body", {0, 0, 0}, 0, parent->transform());
    BoxCollider* box = Box("hit", {0, 0, 5}, 9, child->transform());
    // Casts anew on each call with a mask of layer 9 alone, so it sees the state of the moment and
    // also notices a change of layer.
    auto hits = [] { return Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, 512u).size(); };
    ASSERT_EQ(hits(), 1u);

    // Each switch is turned back before the next is tried, so every count of zero has a single
    // cause.
    box->SetEnabled(false);
    EXPECT_EQ(hits(), 0u) << "a disabled collider";
    box->SetEnabled(true);
    parent->SetActive(false);
    EXPECT_EQ(hits(), 0u) << "an inactive grandparent";
    parent->SetActive(true);
    box->gameObject()->SetActive(false);
    EXPECT_EQ(hits(), 0u) << "an inactive object";
    box->gameObject()->SetActive(true);
    EXPECT_EQ(hits(), 1u) << "active again";

    box->gameObject()->SetLayer(10);
    EXPECT_EQ(hits(), 0u) << "moved to another layer";
    box->gameObject()->SetLayer(9);

    // Destroying the topmost object must take out the collider two levels below it at once, while
    // the objects still exist. The second count, after Tick, checks that the end of the frame does
    // not change the answer.
    Destroy(parent);
    EXPECT_EQ(hits(), 0u) << "destroyed, though it lasts until the end of the frame";
    Tick();
    EXPECT_EQ(hits(), 0u);
}

TEST_F(PhysicsTest, TemplatesCarryCollidersWithTheirFields) {
    TypeRegistry registry;
    // The template names its components by type, so the collider types are registered before it is
    // read.
    physics::RegisterTypes(registry);
    TemplateReadOptions options;
    options.label = "pawns:Test";
    auto pawn = ReadTemplate(R"({
      "name": "Pawn",
      "children": [{"name": "Body", "children": [{"name": "Hit", "layer": 9, "components": [
        {"type": "BoxCollider", "fields": {"center": [0, 1, 0], "size": [2, 2, 2]}},
        {"type": "SphereCollider", "fields": {"center": [0, 0, 1], "radius": 1.5}}]}]}]
    })",
                             "Pawn", options);
    ASSERT_TRUE(pawn) << "see the log";
    SceneObject* o = Instantiate(*pawn);
    Transform* hit = o->transform()->Find("Body/Hit");
    ASSERT_TRUE(hit);
    auto* box = hit->GetComponent<BoxCollider>();
    auto* ball = hit->GetComponent<SphereCollider>();
    ASSERT_TRUE(box && ball);
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    EXPECT_EQ(box->size(), Vector3(2, 2, 2));
    EXPECT_EQ(ball->center(), Vector3(0, 0, 1));
    EXPECT_EQ(ball->radius(), 1.5f);

    // Moved only after it was made, so the shapes have to follow the root through two levels. The
    // box is centred at z = 10 with a half depth of 1 and is entered at 9.
    o->transform()->SetPosition({0, 0, 10});
    const auto hits = Physics::RaycastAll({0, 1, 0}, {0, 0, 1}, 100, 512u);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, box);
    EXPECT_NEAR(hits[0].distance, 9.0f, 1e-4f);
    EXPECT_EQ(hits[1].collider, ball);
    // The ball's centre is at (0, 0, 11) and the ray runs at y = 1, one unit above it. Half the
    // chord is sqrt(2.25 - 1), about 1.118, so the entry lies at about 9.882, behind that of the
    // box.
    EXPECT_NEAR(hits[1].distance, 11.0f - std::sqrt(1.5f * 1.5f - 1.0f), 1e-4f);
    EXPECT_EQ(hits[0].transform()->parent()->parent(), o->transform())
        << "the pawn of a hit is the parent of the parent of the collider's object";
}

// A box test turns rays away early when they pass its world bounds by more than its slop; it
// must give what the whole test gives, bit for bit, for rays that graze the bounds, the edges
// and the faces of boxes turned, scaled, squeezed and far from where they hang.
TEST_F(PhysicsTest, BoxTestsTurningRaysAwayEarlyGiveWhatTheWholeTestGives) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
        Vector3 center, size;
        Vector3 parentPosition;
    };
    const Case cases[] = {
        {"straight, at the origin", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 1, 1}, {}},
        {"turned about the up axis",
         {40, 0.5f, 70},
         {0, 33, 0},
         {1, 1, 1},
         {0, 0.5f, 0},
         {1, 1, 1},
         {}},
        {"turned every way, scaled",
         {-30, 2, 90},
         {21, 47, 75},
         {3, 0.2f, 1.5f},
         {0.1f, 0.5f, 0},
         {1, 2, 0.5f},
         {}},
        {"squeezed thin", {5, 0, 5}, {0, 10, 80}, {1, 0.001f, 1}, {0, 0, 0}, {2, 1, 2}, {}},
        {"far out, centre put back",
         {-1000, 0, 0},
         {0, 45, 0},
         {1, 1, 1},
         {1000, 0.5f, 0},
         {1, 1, 1},
         {}},
        {"far from the origin",
         {5000, 3, -7000},
         {0, 120, 0},
         {2, 2, 2},
         {0, 0.5f, 0},
         {1, 1, 1},
         {}},
        {"under a far parent",
         {-100000, 0, 0},
         {5, 60, 0},
         {1, 1, 1},
         {0, 0, 0},
         {0.5f, 1, 0.5f},
         {100020, 0, 30}},
    };
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1, 1);
    std::uniform_int_distribution<int> pick(0, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Objects of earlier cases stay in the scene. That does not matter here, since Intersect
        // is handed the shape itself and nothing searches the scene.
        SceneObject* parent = Object("Parent", c.parentPosition);
        BoxCollider* box = Box("Box", c.position, 0, parent->transform());
        // Box() has placed the object in world space, while the case gives its position relative
        // to the parent, so it is set again as a local one. Under the far parent, 100020 - 100000
        // leaves the box near x = 20, though floats of that size lie about 0.008 apart.
        box->transform()->SetLocalPosition(c.position);
        box->transform()->SetLocalRotation(Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z));
        box->transform()->SetLocalScale(c.scale);
        box->SetCenter(c.center);
        box->SetSize(c.size);
        const auto shape = box->PlacedShape();
        ASSERT_TRUE(shape);
        // A copy that differs in its slop alone. No ray passes the bounds by more than an infinite
        // slop, so for this copy the early exit never applies and the full test decides.
        detail::WorldShape whole = *shape;
        whole.slop = Mathf::Infinity;
        const Vector3 lo = shape->boundsMin;
        const Vector3 hi = shape->boundsMax;
        const Vector3 span = hi - lo;
        int early = 0;
        for (int i = 0; i < 4000; ++i) {
            // Aimed at a point near the bounds: a corner, an edge, a face or inside.
            Vector3 at;
            // On three draws in eight the coordinate lies on the lower or upper bound, otherwise
            // between 10% outside one and 10% outside the other. Three axes on a bound make a
            // corner, two an edge, one a face.
            for (int axis = 0; axis < 3; ++axis) {
                const float t = pick(random) < 3 ? (unit(random) > 0 ? 1.0f : 0.0f)
                                                 : 0.5f + 0.6f * unit(random);
                // In units of the box's extent: no jitter half of the time, a millionth for a
                // quarter and a thousandth for the rest, so that rays fall on the bounds and on
                // either side of them by about a rounding error.
                const float jitter = pick(random) < 4 ? 0.0f : pick(random) < 4 ? 1e-6f : 1e-3f;
                const float v = lo[axis] + t * span[axis] + jitter * unit(random) * span[axis];
                (axis == 0 ? at.x : axis == 1 ? at.y : at.z) = v;
            }
            Vector3 direction(unit(random), unit(random), unit(random));
            // Rays with one or two components exactly zero run parallel to faces, where a box test
            // has nothing to divide by. Random draws alone would hardly ever give them.
            if (i % 4 == 1) direction.y = 0;
            if (i % 8 == 2) direction = {0, 0, unit(random) > 0 ? 1.0f : -1.0f};
            if (direction == Vector3::zero()) continue;
            direction = direction.normalized();
            // Steps back from the aimed point by 0.2 to 0.4 times the box's extent for a third of
            // the rays, which may then start inside, and by 3 to 6 times for the others.
            const float back =
                (i % 3 == 0 ? 0.2f : 3.0f) * (1 + std::abs(unit(random))) * (span.magnitude() + 1);
            const Ray ray(at - direction * back, direction);
            // One ray in five is endless. The others end within 1% of the aimed point, before or
            // after it, so that the end of the segment also falls close to the surface.
            const float reach = i % 5 == 0 ? Mathf::Infinity : back * (1 + 0.01f * unit(random));
            const auto got = detail::Intersect(*shape, ray, reach);
            const auto expected = detail::Intersect(whole, ray, reach);
            // Counts the misses of the full test: only on those may the early exit turn a ray
            // away.
            if (!expected) ++early;
            ASSERT_EQ(got.has_value(), expected.has_value()) << "ray " << i;
            if (!got) continue;
            // Compared without tolerance: both results come from the same function on the same
            // ray, so even the smallest difference is the work of the slop.
            EXPECT_EQ(got->distance, expected->distance) << "ray " << i;
            EXPECT_EQ(got->point, expected->point) << "ray " << i;
            EXPECT_EQ(got->normal, expected->normal) << "ray " << i;
        }
        // With hardly any misses the comparison would pass without the early exit having had
        // anything to do.
        EXPECT_GT(early, 100) << "misses to turn away";
    }
}

// A box placed along its chain from what it kept, then finished, is the box placed anew, to the
// bit, through moves, turns and scales of every member and new values of its own.
TEST_F(PhysicsTest, BoxesFinishedFromWhatTheyKeptAreTheBoxesPlacedAnew) {
    SceneObject* root = Object("Root", {40, 0, -20});
    SceneObject* body = Object("Body", {40, 1, -20}, 0, root->transform());
    BoxCollider* box = Box("Hit", {40, 1.5f, -20}, 0, body->transform());
    box->SetCenter({0, 0.5f, 0});
    box->transform()->Watch();
    Transform* hit = box->transform();
    // Runs from the collider's own transform up to the root. It stays true for the whole test
    // because none of the steps changes a parent.
    const std::vector<const Transform*> chain = {hit, body->transform(), root->transform()};
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps add up: each starts from the poses and sizes the earlier ones left, so moving or
    // dropping one changes what all later ones check.
    const Step steps[] = {
        {"as made", [] {}},
        {"the root moves",
         [&] {
             root->transform()->SetLocalPosition({41, 0, -19.5f});
         }},
        {"the body turns",
         [&] { body->transform()->SetLocalRotation(Quaternion::Euler(10, 70, -5)); }},
        {"the root moves again",
         [&] {
             root->transform()->SetLocalPosition({-300, 2, 800});
         }},
        {"the root is scaled",
         [&] {
             root->transform()->SetLocalScale({2, 0.5f, 3});
         }},
        {"the hit member moves",
         [&] {
             hit->SetLocalPosition({0.25f, 0.5f, -1});
         }},
        {"the hit member turns and is squeezed",
         [&] {
             hit->SetLocalRotation(Quaternion::Euler(0, 15, 40));
             hit->SetLocalScale({1, 0.01f, 1});
         }},
        {"the box grows",
         [&] {
             box->SetSize({4, 1, 0.5f});
         }},
        {"the centre moves",
         [&] {
             box->SetCenter({1, 0, 1});
         }},
        {"the body moves",
         [&] {
             body->transform()->SetLocalPosition({0, 3, 0});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Starts afresh in each step, so anything reused from the step before must come from the
        // collider and not from this variable.
        detail::WorldShape kept;
        bool finished = false;
        ASSERT_TRUE(box->PlaceShapeAlong(chain, ~0u, kept, finished));
        // PlaceShapeAlong may stop short of a complete shape and says so through its last
        // argument. The rest has to be filled in before the comparison below reads it.
        if (!finished) box->FinishShape(kept);
        const auto anew = box->PlacedShape();
        ASSERT_TRUE(anew);
        EXPECT_TRUE(kept.toLocal == anew->toLocal);
        EXPECT_TRUE(kept.toLocalOffset == anew->toLocalOffset);
        EXPECT_TRUE(kept.lo == anew->lo && kept.hi == anew->hi);
        EXPECT_EQ(kept.boundsMin, anew->boundsMin);
        EXPECT_EQ(kept.boundsMax, anew->boundsMax);
        // The slop is compared as well: a wrong one would leave the box where it should be and yet
        // turn away rays that graze it.
        EXPECT_EQ(kept.slop, anew->slop);
        EXPECT_EQ(kept.slopPerOrigin, anew->slopPerOrigin);
    }
}

// Every collider tested one by one, but those in `left`: what the grid of a crowded field must
// agree with.
std::vector<RaycastHit> EveryCollider(const Ray& ray, float reach, std::uint32_t mask,
                                      const std::vector<const Collider*>& left = {}) {
    std::vector<RaycastHit> hits;
    // The same conditions a cast must keep: the collider still has an object, the object's layer
    // is in the mask, and the collider can be hit at this moment.
    for (Collider* c : detail::AllColliders()) {
        if (!c->gameObject() || !(LayerMaskOf(c->gameObject()->layer()) & mask) ||
            !c->isHittable() || std::find(left.begin(), left.end(), c) != left.end()) {
            continue;
        }
        // Worked out from the current transforms for every ray, which is slow but leaves nothing
        // that could be out of date. Colliders without a shape are passed over.
        const auto shape = c->PlacedShape();
        if (!shape) continue;
        if (auto contact = detail::Intersect(*shape, ray, reach))
            hits.push_back({contact->point, contact->normal, contact->distance, c});
    }
    // Ties in distance go by instance id, so the list does not depend on the order in which the
    // colliders were visited and can be compared entry by entry.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance
                                        : a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return hits;
}

// A field of 300 pawns, and helpers that cast into it and compare with EveryCollider. Tests change
// the field and then call a helper; since casts themselves may renew what is kept, where the
// helper calls stand between the changes is part of what is tested.
class CrowdedFieldTest : public PhysicsTest {
protected:
    // Pawns as the battle has them: a root, a child, a grandchild with the hit collider on
    // layer 9, spread over a 100 x 100 field, with squads' spheres on layer 10 and the ground.
    CrowdedFieldTest() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> field(0, 100);
        std::uniform_real_distribution<float> turn(0, 360);
        // Centred 0.05 below zero and 0.1 thick, the ground has its top at y = 0, where the pawns
        // stand. It spans -150 to 250, so rays that start up to 20 outside the field are still
        // above it.
        ground = Box("Ground", {50, -0.05f, 50}, 8);
        ground->SetSize({400, 0.1f, 400});
        for (int i = 0; i < 300; ++i) {
            // Elements in braces are evaluated left to right, so x is drawn before z whatever the
            // compiler, and the same draws give the same field.
            SceneObject* root = Object("Pawn", {field(random), 0, field(random)});
            root->transform()->SetRotation(Quaternion::Euler(0, turn(random), 0));
            SceneObject* body = Object("Body", root->transform()->position(), 0, root->transform());
            BoxCollider* hit = Box("Hit", root->transform()->position(), 9, body->transform());
            // Lifts the unit box by half its height, so it stands on the ground and spans y from 0
            // to 1.
            hit->SetCenter({0, 0.5f, 0});
            pawns.push_back(root);
            // One pawn in ten brings a sphere, 30 in all. With a radius of 4 they are far larger
            // than the hit boxes and sit on another layer.
            if (i % 10 == 0)
                squads.push_back(Ball("Squad", {field(random), 0, field(random)}, 4, 10));
        }
    }

    // Casts 200 slanting rays and 50 vertical ones, each by way of both the scene and the
    // reference. Colliders in `left` are dropped from the reference only: the scene's casts are
    // expected not to find them.
    void ExpectSameAsEveryCollider(std::uint32_t seed,
                                   const std::vector<const Collider*>& left = {}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> field(-20, 120);
        std::uniform_real_distribution<float> unit(-1, 1);
        std::uniform_real_distribution<float> reach(0, 60);
        for (int i = 0; i < 200; ++i) {
            const Ray ray({field(random), unit(random) + 0.5f, field(random)},
                          {unit(random), unit(random) * 0.2f, unit(random)});
            // Four of the 200 rays are endless; the others reach up to 60, so that many end in the
            // middle of the crowd.
            const float r = i % 50 == 0 ? Physics::kInfinity : reach(random);
            // A third of the rays see every layer, ground and spheres included; the rest see only
            // the hit boxes on layer 9.
            const std::uint32_t mask = i % 3 == 0 ? 0xFFFFFFFFu : 512u;
            const auto expected = EveryCollider(ray, r, mask, left);
            const auto all = Physics::RaycastAll(ray, r, mask);
            // A failed ASSERT leaves this helper but not the test that called it, which goes on
            // with its next change.
            ASSERT_EQ(all.size(), expected.size()) << "ray " << i;
            // Bit for bit: a shape placed again from what was kept is the one placed anew.
            for (std::size_t k = 0; k < all.size(); ++k) {
                EXPECT_EQ(all[k].collider, expected[k].collider) << "ray " << i << " hit " << k;
                EXPECT_EQ(all[k].distance, expected[k].distance);
                EXPECT_EQ(all[k].point, expected[k].point);
                EXPECT_EQ(all[k].normal, expected[k].normal);
            }
            // The single cast must pick the first entry of the full list, ties included.
            const auto first = Physics::Raycast(ray, r, mask);
            ASSERT_EQ(first.has_value(), !expected.empty());
            if (first) EXPECT_EQ(first->collider, expected[0].collider) << "ray " << i;
        }
        // Straight down onto the ground through the crowd, as a touch casts.
        for (int i = 0; i < 50; ++i) {
            const Ray ray({field(random), 100, field(random)}, {0, -1, 0});
            const auto expected = EveryCollider(ray, 10000, 0xFFFFFFFFu, left);
            const auto all = Physics::RaycastAll(ray, 10000, 0xFFFFFFFFu);
            ASSERT_EQ(all.size(), expected.size());
            for (std::size_t k = 0; k < all.size(); ++k)
                EXPECT_EQ(all[k].collider, expected[k].collider);
        }
    }

    // Short shots at the hit objects still below their pawns' bodies, where they are now,
    // wherever their shapes are listed.
    void ExpectSameAtTheHitObjects(std::uint32_t seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> across(-0.3f, 0.3f);
        for (SceneObject* pawn : pawns) {
            // Relies on the body being the pawn's first child. Pawns whose body has lost its hit
            // object are skipped, as there is nothing left to aim at.
            Transform* body = pawn->transform()->GetChild(0);
            if (body->childCount() == 0) continue;
            // Starts 2.5 to one side at half the height of a box on the ground and runs for 5, so
            // it passes the hit object and ends 2.5 beyond. Random rays alone could miss an object
            // that was just moved.
            const Ray ray(body->GetChild(0)->position() + Vector3(-2.5f, 0.5f, across(random)),
                          {1, 0, 0});
            const auto expected = EveryCollider(ray, 5, 512u);
            const auto all = Physics::RaycastAll(ray, 5, 512u);
            ASSERT_EQ(all.size(), expected.size()) << pawn->GetInstanceID();
            for (std::size_t k = 0; k < all.size(); ++k) {
                EXPECT_EQ(all[k].collider, expected[k].collider);
                EXPECT_EQ(all[k].point, expected[k].point);
            }
        }
    }

    BoxCollider* ground = nullptr;
    // Plain pointers, not cleared when a test destroys an object, so a test must not use an entry
    // again once that pawn is gone.
    std::vector<SceneObject*> pawns;
    std::vector<SphereCollider*> squads;
};

TEST_F(CrowdedFieldTest, ACrowdedFieldGivesWhatTestingEveryColliderGives) {
    ExpectSameAsEveryCollider(1);
}

// Rounds of changes between casts, as battle frames make them: mostly moves of the roots, now
// and then of a member lower in the chain, turns and scales, a member changed twice, and
// rounds where nothing in a pawn's chain changes.
TEST_F(CrowdedFieldTest, CastsBetweenRoundsOfChangesSeeWhatPlacingAnewGives) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> step(-0.5f, 0.5f);
    std::uniform_int_distribution<int> pick(0, 9);
    for (std::uint32_t round = 0; round < 12; ++round) {
        // Even rounds change the even pawns and odd rounds the odd ones, so at each cast half of
        // the pawns stand as they did at the one before.
        for (std::size_t i = round % 2; i < pawns.size(); i += 2) {
            Transform* root = pawns[i]->transform();
            Transform* body = root->GetChild(0);
            Transform* hit = body->GetChild(0);
            // Six of the ten values each have a case of their own, one of them changing nothing;
            // the other four fall to the default and move the root.
            switch (pick(random)) {
                case 0:
                    body->SetLocalPosition(body->localPosition() + Vector3(step(random), 0, 0));
                    break;
                case 1:
                    hit->SetLocalPosition(hit->localPosition() + Vector3(0, 0, step(random)));
                    break;
                case 2:
                    root->Rotate({0, 45 * step(random), 0});
                    break;
                case 3:
                    // Two members of one chain change between the same two casts, and the one
                    // lower down is scaled by 0.5 to 1.5.
                    body->SetLocalScale({1 + step(random), 1, 1});
                    root->SetPosition(root->position() + Vector3(step(random), 0, 0));
                    break;
                case 4:
                    // The same member changes twice before a cast, first in its turn and then in
                    // its place; neither change may hide the other.
                    hit->Rotate({0, 0, 30 * step(random)});
                    hit->SetLocalPosition(hit->localPosition() + Vector3(step(random), 0, 0));
                    break;
                case 5:
                    break;
                default:
                    root->SetPosition(root->position() + Vector3(step(random), 0, step(random)));
                    break;
            }
        }
        ExpectSameAsEveryCollider(20 + round);
    }
}

// Shapes are placed whole only when a cast looks at them; between, their poses may change many
// times, in many ways, with or without casts. Each case runs its change `rounds` times, with a
// cast after every `castEvery` rounds.
TEST_F(CrowdedFieldTest, ShapesPlacedOnlyWhenCastsLookAtThemAreThoseOfTheirLastPoses) {
    struct Case {
        const char* name;
        std::function<void(int round)> change;
        // castEvery divides rounds in every case, so the last change is always followed by a cast.
        // With 12 and 4, casts come after the 4th, 8th and 12th round.
        int rounds, castEvery;
    };
    // Needs the pawn to have kept its body and the body its hit object, which is no longer so for
    // all pawns once the case that moves them under other parents has run.
    auto hitOf = [&](std::size_t i) { return pawns[i]->transform()->GetChild(0)->GetChild(0); };
    // All cases work on one field, each starting from what the earlier ones left. The case that
    // takes hit objects from their bodies comes after every case that calls hitOf on arbitrary
    // pawns.
    const Case cases[] = {
        {"small steps of the roots",
         [&](int round) {
             for (std::size_t i = 0; i < pawns.size(); ++i) {
                 Transform* root = pawns[i]->transform();
                 root->SetPosition(root->position() + Vector3(0.05f * ((round + i) % 3), 0, 0.1f));
             }
         },
         12, 4},
        {"long walks of some roots, casts far from them",
         [&](int) {
             for (std::size_t i = 0; i < pawns.size(); i += 5) {
                 Transform* root = pawns[i]->transform();
                 root->SetPosition(root->position() + Vector3(1.5f, 0, -0.7f));
             }
         },
         10, 1},
        {"steps of the middle and of the hit objects",
         [&](int round) {
             for (std::size_t i = 0; i < pawns.size(); i += 2) {
                 Transform* body = pawns[i]->transform()->GetChild(0);
                 body->SetLocalPosition(body->localPosition() + Vector3(0.3f, 0, 0));
                 // Body and hit object belong to different pawns, i and i + 1; with 300 pawns the
                 // last pair is 298 and 299. In even rounds the step is zero, so a position is set
                 // to the value it already had.
                 Transform* hit = hitOf(i + 1);
                 hit->SetLocalPosition(hit->localPosition() + Vector3(0, 0, 0.2f * (round % 2)));
             }
         },
         6, 2},
        {"turns and steps in one round",
         [&](int round) {
             for (std::size_t i = round % 3; i < pawns.size(); i += 3) {
                 Transform* root = pawns[i]->transform();
                 root->Rotate({0, 17, 0});
                 root->SetPosition(root->position() + Vector3(0.4f, 0, 0));
                 root->GetChild(0)->SetLocalPosition({0.1f * round, 0, 0});
             }
         },
         6, 3},
        {"steps under scaled parents",
         [&](int round) {
             for (std::size_t i = 1; i < pawns.size(); i += 4) {
                 Transform* hit = hitOf(i);
                 // Under this scale a local step of 0.1 by -0.05 is one of 0.6 by -0.25 in the
                 // parent's space, so the size of a step cannot be judged from the local values
                 // alone.
                 if (round == 0) hit->parent()->SetLocalScale({6, 1, 5});
                 hit->SetLocalPosition(hit->localPosition() + Vector3(0.1f, 0, -0.05f));
             }
         },
         6, 1},
        {"tiny steps under a parent grown a hundredfold",
         [&](int round) {
             for (std::size_t i = 2; i < pawns.size(); i += 4) {
                 Transform* hit = hitOf(i);
                 if (round == 0) {
                     // The two scales cancel, so the box keeps its size of one unit, but a local
                     // step of 0.005 moves it by 0.5.
                     hit->parent()->SetLocalScale({100, 100, 100});
                     hit->SetLocalScale({0.01f, 0.01f, 0.01f});
                 }
                 hit->SetLocalPosition(hit->localPosition() + Vector3(0.005f, 0, 0));
             }
         },
         6, 1},
        {"scaled to nothing and back before a cast",
         [&](int) {
             for (std::size_t i = 0; i < pawns.size(); i += 4) {
                 Transform* hit = hitOf(i);
                 // The box is flat only between two casts. As no cast looks at it in that state,
                 // it must be hit afterwards as though it had never been flat.
                 hit->SetLocalScale({0, 1, 1});
                 hit->SetPosition(hit->position() + Vector3(0.5f, 0, 0));
                 hit->SetLocalScale({1, 1, 1});
             }
         },
         3, 1},
        {"moved under other parents, then stepping there",
         [&](int round) {
             // Rounds 0 to 5 start at different pawns and step by 11, so none is picked twice. A
             // second visit would find the body empty and GetChild(0) without a child to give.
             for (std::size_t i = static_cast<std::size_t>(round); i + 3 < pawns.size(); i += 11) {
                 // The second argument alternates from round to round, so both ways of changing a
                 // parent are tried.
                 hitOf(i)->SetParent(pawns[i + 3]->transform(), round % 2 == 0);
             }
             for (std::size_t i = 0; i < pawns.size(); i += 3) {
                 Transform* root = pawns[i]->transform();
                 root->SetPosition(root->position() + Vector3(0, 0, 0.3f));
             }
         },
         6, 2},
        {"chains deeper than those kept, stepping at every height",
         [&](int round) {
             // Puts five new objects above every sixth pawn, once, which makes chains of eight
             // from the hit object to the top. Each is placed where the pawn stands before the
             // pawn is hung under it.
             if (round == 0) {
                 for (std::size_t i = 0; i < pawns.size(); i += 6) {
                     Transform* below = pawns[i]->transform();
                     for (int k = 0; k < 5; ++k) {
                         Transform* above = SceneObject::Create("Above")->transform();
                         above->SetPosition(below->position());
                         below->SetParent(above, true);
                         below = above;
                     }
                 }
             }
             for (std::size_t i = 0; i < pawns.size(); i += 6) {
                 Transform* t = pawns[i]->transform();
                 // Climbs 0 to 5 levels from the pawn's root, a level more each round. Round 5
                 // steps the topmost object, and rounds 6 and 7 begin again from the root.
                 for (int k = 0; k < round % 6; ++k)
                     t = t->parent();
                 t->SetLocalPosition(t->localPosition() + Vector3(0.2f, 0, 0.1f));
             }
         },
         8, 2},
    };
    std::uint32_t seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int round = 0; round < c.rounds; ++round) {
            c.change(round);
            if ((round + 1) % c.castEvery == 0) {
                // First the aimed shots, then the random ones, so the aimed shots are the first
                // casts to meet the changed poses.
                ExpectSameAtTheHitObjects(seed);
                ExpectSameAsEveryCollider(seed++);
            }
        }
    }
}

// A box flattened to nothing at a cast is left out from then on, even once it has grown back,
// until colliders come or go or have their shapes set.
TEST_F(CrowdedFieldTest, ABoxFlatAtACastIsLeftOutUntilTheCollidersChange) {
    // A cast while all boxes still have their size, so the flat ones below are boxes that had
    // already been placed.
    ExpectSameAsEveryCollider(60);
    std::vector<const Collider*> flat;
    for (std::size_t i = 0; i < pawns.size(); i += 9) {
        Transform* hit = pawns[i]->transform()->GetChild(0)->GetChild(0);
        hit->SetLocalScale({1, 0, 1});
        flat.push_back(hit->gameObject()->GetComponent<BoxCollider>());
    }
    // Needs no list of boxes to leave out: while a box is flat, the reference does not hit it
    // either.
    ExpectSameAsEveryCollider(61);
    for (const Collider* c : flat)
        c->transform()->SetLocalScale({1, 1, 1});
    // Moves every pawn, those with the regrown boxes too, to show that a change of pose is not
    // enough to bring a box back.
    for (std::size_t i = 0; i < pawns.size(); ++i) {
        Transform* root = pawns[i]->transform();
        root->SetPosition(root->position() + Vector3(0.2f, 0, 0));
    }
    // By now the boxes have their size again and the reference would hit them, so they have to be
    // named as left out.
    ExpectSameAsEveryCollider(62, flat);
    // Sets the size it already has: the call itself counts as a change of the colliders, and with
    // it the regrown boxes are hit again.
    ground->SetSize(ground->size());
    ExpectSameAsEveryCollider(63);
}

TEST_F(CrowdedFieldTest, CastsSeeEveryChangeMadeSinceTheLastCast) {
    ExpectSameAsEveryCollider(2);

    // Moved, turned and scaled roots, children and hit objects.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> field(0, 100);
    // Steps of 3 give i % 4 the values 0, 3, 2, 1 in turn, so the four kinds of change are spread
    // evenly over the field.
    for (std::size_t i = 0; i < pawns.size(); i += 3) {
        Transform* root = pawns[i]->transform();
        switch (i % 4) {
            case 0:
                root->SetPosition({field(random), 0, field(random)});
                break;
            case 1:
                root->GetChild(0)->SetLocalPosition({field(random) - 50, 0, 3});
                break;
            case 2:
                root->GetChild(0)->GetChild(0)->SetLocalScale({4, 1, 4});
                break;
            default:
                root->Rotate({0, 30, 0});
                break;
        }
    }
    ExpectSameAsEveryCollider(4);

    // Hit objects and whole pawns moved under other parents.
    for (std::size_t i = 2; i < pawns.size(); i += 7) {
        Transform* hit = pawns[i]->transform()->GetChild(0)->GetChild(0);
        // The last i is 296, so i + 2 stays within the 300 pawns.
        hit->SetParent(pawns[i + 2]->transform(), false);
    }
    pawns[5]->transform()->SetParent(pawns[6]->transform(), false);
    // Pawn 5 now hangs under pawn 6, so this one move must carry the hit objects of both.
    pawns[6]->transform()->SetPosition({20, 0, 20});
    ExpectSameAsEveryCollider(5);

    // A hit object moved out, then the objects it hung under destroyed before the next cast.
    for (std::size_t i = 4; i + 1 < pawns.size(); i += 7) {
        Transform* body = pawns[i]->transform()->GetChild(0);
        // Has to come before the body is destroyed, or the hit object would go with it. Whatever
        // was kept about its old chain now refers to an object that no longer exists.
        body->GetChild(0)->SetParent(pawns[i + 1]->transform(), true);
        DestroyImmediate(body->gameObject());
    }
    ExpectSameAsEveryCollider(7);

    // A hit object stepping while its body moves under another pawn and its root goes.
    for (std::size_t i = 7; i + 1 < pawns.size(); i += 7) {
        Transform* body = pawns[i]->transform()->GetChild(0);
        Transform* hit = body->GetChild(0);
        // The small step comes first, so the hit object already has a change waiting when its body
        // gets another parent and its old root is destroyed.
        hit->SetLocalPosition(hit->localPosition() + Vector3(0.01f, 0, 0));
        body->SetParent(pawns[i + 1]->transform(), true);
        DestroyImmediate(pawns[i]);
    }
    ExpectSameAsEveryCollider(8);

    // Hit objects and their roots stepping a little, each time within the slack, then a hit
    // object stepping again while its body moves under another pawn and its root goes.
    std::vector<std::size_t> walkers;
    // The rounds that step by 7 begin at different remainders, 2, 4, 0, here 6, and then 1, so
    // none of them starts from a pawn that an earlier one destroyed.
    for (std::size_t i = 13; i < pawns.size(); i += 7)
        walkers.push_back(i);
    auto hitOf = [&](std::size_t i) { return pawns[i]->transform()->GetChild(0)->GetChild(0); };
    for (std::size_t i : walkers)
        hitOf(i)->SetLocalPosition(hitOf(i)->localPosition() + Vector3(0.002f, 0, 0));
    ExpectSameAsEveryCollider(9);
    for (std::size_t i : walkers)
        pawns[i]->transform()->SetPosition(pawns[i]->transform()->position() +
                                           Vector3(0.02f, 0, 0));
    ExpectSameAsEveryCollider(10);
    for (std::size_t i : walkers) {
        Transform* hit = hitOf(i);
        hit->SetLocalPosition(hit->localPosition() + Vector3(0.002f, 0, 0));
        // Pawn i - 1 has remainder 5, which no round destroys, so the body has somewhere to stay
        // when its root goes.
        hit->parent()->SetParent(pawns[i - 1]->transform(), true);
        DestroyImmediate(pawns[i]);
    }
    ExpectSameAsEveryCollider(11);

    // Shapes set anew, colliders destroyed and made.
    for (std::size_t i = 0; i < squads.size(); i += 2)
        squads[i]->SetRadius(9);
    // Takes along the bodies that an earlier round hung under these pawns, together with their hit
    // objects.
    for (std::size_t i = 1; i < pawns.size(); i += 7)
        DestroyImmediate(pawns[i]);
    for (int i = 0; i < 40; ++i)
        Box("New", {field(random), 0, field(random)}, 9)->SetSize({2, 2, 2});
    ExpectSameAsEveryCollider(6);

    // A hit object moved far off the field after the grid was laid out.
    Transform* stray = pawns[10]->transform()->GetChild(0)->GetChild(0);
    // Far beyond the ground, which ends at 250. Without a turn its near face is square to the ray
    // at z = 499.5, hence 9.5 from a start at 490.
    stray->SetPositionAndRotation({500, 0, 500}, Quaternion::identity());
    const auto hit = Physics::Raycast({500, 0.5f, 490}, {0, 0, 1}, 20, 512u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->transform(), stray);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

// Casts at a pawn from its root's enable step, which runs once the whole pawn is active again.
class CastOnEnable : public Component {
public:
    bool hit = false;

protected:
    void OnEnable() override {
        // Needs the pawn's first child and that child's first child to exist when the component is
        // enabled.
        const Vector3 at = transform()->GetChild(0)->GetChild(0)->position();
        const auto hits =
            Physics::RaycastAll(Ray(at + Vector3(-2.5f, 0.5f, 0), {1, 0, 0}), 5, 512u);
        hit = std::any_of(hits.begin(), hits.end(), [&](const RaycastHit& h) {
            // Other pawns may stand in the line of the shot, so only a hit below this component's
            // own transform counts.
            return h.transform()->IsChildOf(transform());
        });
    }
};

// Casts between rounds of (de)activations: of roots, bodies and hit objects, twice before one
// cast, of pawns that walked far while inactive, under other parents, and across changes of
// the colliders.
TEST_F(CrowdedFieldTest, CastsHitExactlyTheCollidersActiveAtTheirTime) {
    auto hitOf = [&](std::size_t i) { return pawns[i]->transform()->GetChild(0)->GetChild(0); };
    auto bodyOf = [&](std::size_t i) { return pawns[i]->transform()->GetChild(0); };
    ExpectSameAsEveryCollider(70);
    // All even pawns go off as a whole, a third of the odd ones lose only their hit object and a
    // third only their body. The 50 pawns 5, 11, 17 and so on stay fully active.
    for (std::size_t i = 0; i < pawns.size(); i += 2)
        pawns[i]->SetActive(false);
    for (std::size_t i = 1; i < pawns.size(); i += 6)
        hitOf(i)->gameObject()->SetActive(false);
    for (std::size_t i = 3; i < pawns.size(); i += 6)
        bodyOf(i)->gameObject()->SetActive(false);
    ExpectSameAsEveryCollider(71);

    // Walking far while inactive, then back on; on and off again before a cast.
    for (std::size_t i = 0; i < pawns.size(); i += 4) {
        Transform* root = pawns[i]->transform();
        root->SetPosition(root->position() + Vector3(7, 0, -5));
    }
    ExpectSameAsEveryCollider(72);
    for (std::size_t i = 0; i < pawns.size(); i += 4)
        pawns[i]->SetActive(true);
    // Every second one of the pawns still off is switched on and off again, ending as it was at
    // the last cast; the loop after it does the reverse with active pawns. Neither may leave a
    // trace.
    for (std::size_t i = 2; i < pawns.size(); i += 8) {
        pawns[i]->SetActive(true);
        pawns[i]->SetActive(false);
    }
    for (std::size_t i = 5; i < pawns.size(); i += 10) {
        pawns[i]->SetActive(false);
        pawns[i]->SetActive(true);
    }
    ExpectSameAtTheHitObjects(73);
    ExpectSameAsEveryCollider(74);

    // Hit objects moved under inactive pawns and out from under them.
    for (std::size_t i = 1; i + 1 < pawns.size(); i += 12)
        hitOf(i)->SetParent(bodyOf(i + 1), false);
    // Pawns 6, 18 and so on are still inactive, while the bodies of pawns 7, 19 and so on are
    // active, so here the new parent alone brings the hit objects back.
    for (std::size_t i = 6; i + 1 < pawns.size(); i += 12)
        hitOf(i)->SetParent(bodyOf(i + 1), true);
    ExpectSameAsEveryCollider(75);

    // Deactivated, then the colliders change before the cast; activated after.
    for (std::size_t i = 7; i < pawns.size(); i += 10)
        pawns[i]->SetActive(false);
    // A new collider arrives while the pawns above are off, so whatever is laid out afresh at the
    // next cast does not have them active; they must still be found once switched back on.
    Box("New", {50, 0, 50}, 9)->SetSize({2, 2, 2});
    ExpectSameAsEveryCollider(76);
    for (std::size_t i = 7; i < pawns.size(); i += 10)
        pawns[i]->SetActive(true);
    ExpectSameAsEveryCollider(77);

    // A step that runs when a pawn comes back already meets its hit object.
    SceneObject* pawn = pawns[11];
    ASSERT_TRUE(pawn->activeInHierarchy());
    auto* caster = pawn->AddComponent<CastOnEnable>();
    ExpectSameAsEveryCollider(78);
    pawn->SetActive(false);
    // Adding the component to an active pawn may already have run its enable step, so the flag is
    // cleared and only the activation below can set it.
    caster->hit = false;
    pawn->SetActive(true);
    EXPECT_TRUE(caster->hit);
}

}  // namespace
}  // namespace engine
