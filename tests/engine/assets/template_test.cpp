/*
 * Reads templates and scenes from JSON text, builds live objects from them and compares fields,
 * references, log lines and the order of lifecycle steps. ReadTemplate and ReadScene do the
 * checking and log each problem under a label and a path into the JSON; Instantiate and LoadScene
 * then make the objects. Component types come from a registry that the fixture provides, and Probe
 * components write their steps to a shared journal, which tests clear before the part they want to
 * look at. References are written as object paths, counted from the root in a template and from
 * the root objects in a scene.
 */
#include "assets_fixture.h"

namespace assets_test {
namespace {

using engine::SceneObject;
using engine::Transform;

// The values sit on edges that matter: 255 is the largest value "Small" takes, "Big" does not fit
// in 32 bits, and "Tint" leaves out its alpha. An empty path means the root, so Wing's "Partner"
// points back up to it. Wing is inactive and its component disabled, yet references to it must
// resolve. The "//" key is a note that the reader accepts.
constexpr const char* kTurretTemplate = R"({
  "layer": 5,
  "position": [1, 2, 3],
  "rotation": [0, 90, 0],
  "scale": [2, 2, 2],
  "components": [
    {"type": "Turret", "fields": {
      "AttackDistance": 12.5, "Ammo": 7, "Small": 255, "Big": -9000000000, "Precise": 0.125,
      "Armed": true, "Label": "left", "Temper": "Angry", "Size": [1, 2], "Offset": [0, 1, -1],
      "Aim": [0, 90, 0], "Tint": [1, 0.5, 0], "Tint32": [10, 20, 30, 40], "Levels": [3, 1, 2],
      "Flags": [true, false],
      "MuzzleTF": "Body/Muzzle", "Body": "Body", "Partner": "Wing",
      "SpawnPoints": ["Body/Muzzle", "", "Wing"]
    }}
  ],
  "children": [
    {"name": "Body", "//": "the hull", "children": [{"name": "Muzzle", "position": [0, 0, 2]}]},
    {"name": "Wing", "active": false, "components": [{"type": "Turret", "enabled": false,
                                                      "fields": {"Partner": ""}}]}
  ]
})";

class TemplateTest : public AssetsTest {};

TEST_F(TemplateTest, InstancesAreIndependentCopiesWithTheirOwnReferences) {
    auto original = engine::ReadTemplate(kTurretTemplate, "Turret");
    // On failure the first logged line is printed, since that is where the reader puts its reason.
    ASSERT_TRUE(original) << (log.Lines().empty() ? "" : log.Lines().front().text);

    SceneObject* a = engine::Instantiate(*original);
    SceneObject* b = engine::Instantiate(*original);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);

    for (SceneObject* root : {a, b}) {
        EXPECT_EQ(root->name(), "Turret");  // the root takes the asset's name
        EXPECT_EQ(root->layer(), 5);
        EXPECT_TRUE(engine::Approximately(root->transform()->localPosition(), {1, 2, 3}));
        EXPECT_TRUE(engine::Approximately(root->transform()->localScale(), {2, 2, 2}));
        // A turn of 90 degrees about the y axis takes forward from (0, 0, 1) to (1, 0, 0); the
        // wider tolerance allows for rounding in the rotation.
        EXPECT_TRUE(engine::Approximately(root->transform()->forward(), {1, 0, 0}, 1e-4f));

        auto* turret = root->GetComponent<Turret>();
        ASSERT_TRUE(turret);
        Transform* body = root->transform()->Find("Body");
        Transform* muzzle = root->transform()->Find("Body/Muzzle");
        Transform* wing = root->transform()->Find("Wing");
        ASSERT_TRUE(body && muzzle && wing);
        // The expected objects are looked up under this copy's own root, so a reference into the
        // template or into the other copy would fail here.
        EXPECT_EQ(turret->MuzzleTF, muzzle);
        EXPECT_EQ(turret->Body, body->gameObject());
        EXPECT_EQ(turret->Partner.get(), wing->gameObject()->GetComponent<Turret>());
        // The order of the list is kept, and the empty path in the middle gives the root's
        // transform.
        EXPECT_EQ(turret->SpawnPoints, (std::vector<Transform*>{muzzle, root->transform(), wing}));

        auto* wingTurret = wing->gameObject()->GetComponent<Turret>();
        // References run both ways between root and Wing, so they cannot be resolved by building
        // one object completely before the other.
        EXPECT_EQ(wingTurret->Partner.get(), turret);
        EXPECT_FALSE(wingTurret->enabled());
        EXPECT_FALSE(wing->gameObject()->activeSelf());
        EXPECT_EQ(wingTurret->Ammo, 0);  // fields left out keep their defaults
    }
    EXPECT_NE(a->GetComponent<Turret>()->MuzzleTF, b->GetComponent<Turret>()->MuzzleTF);

    // Changing one copy leaves the other alone.
    a->GetComponent<Turret>()->Levels.push_back(9);
    // Destroying the object empties the reference that a's turret held to a component on it, while
    // b still points to its own Wing.
    engine::DestroyImmediate(a->transform()->Find("Wing")->gameObject());
    EXPECT_FALSE(a->GetComponent<Turret>()->Partner);
    EXPECT_TRUE(b->GetComponent<Turret>()->Partner);
    // The 9 pushed into a's list must not show up here.
    EXPECT_EQ(b->GetComponent<Turret>()->Levels, (std::vector<int>{3, 1, 2}));
}

TEST_F(TemplateTest, EveryFieldKindIsRead) {
    auto original = engine::ReadTemplate(kTurretTemplate, "Turret");
    ASSERT_TRUE(original);
    auto* t = engine::Instantiate(*original)->GetComponent<Turret>();
    EXPECT_FLOAT_EQ(t->AttackDistance, 12.5f);
    EXPECT_EQ(t->Ammo, 7);
    EXPECT_EQ(t->Small, 255);
    // This fails if the number passes through a 32-bit integer on the way.
    EXPECT_EQ(t->Big, -9000000000LL);
    EXPECT_DOUBLE_EQ(t->Precise, 0.125);
    EXPECT_TRUE(t->Armed);
    EXPECT_EQ(t->Label, "left");
    EXPECT_EQ(t->Temper, Mood::Angry);
    EXPECT_EQ(t->Size, engine::Vector2(1, 2));
    EXPECT_EQ(t->Offset, engine::Vector3(0, 1, -1));
    // The rotation is checked by the direction it gives, not by its stored components.
    EXPECT_TRUE(engine::Approximately(t->Aim * engine::Vector3::forward(), {1, 0, 0}, 1e-4f));
    // Three numbers make an opaque colour: the missing alpha becomes 1.
    EXPECT_EQ(t->Tint, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(t->Tint32, engine::Color32(10, 20, 30, 40));
    EXPECT_EQ(t->Levels, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(t->Flags, (std::vector<bool>{true, false}));
}

TEST_F(TemplateTest, InheritedFieldsAreRegisteredWithTheDerivedType) {
    // "Level" belongs to the base and "Altitude" to Flyer itself; the JSON names only "Flyer" and
    // may set both.
    auto original = engine::ReadTemplate(
        R"({"components": [{"type": "Flyer", "fields": {"Level": 4, "Altitude": 30}}]})", "F");
    ASSERT_TRUE(original);
    auto* flyer = engine::Instantiate(*original)->GetComponent<Flyer>();
    ASSERT_TRUE(flyer);
    EXPECT_EQ(flyer->Level, 4);
    EXPECT_FLOAT_EQ(flyer->Altitude, 30);
    // A reference of a base type finds a component of a derived type, and only that.
    auto crewed =
        engine::ReadTemplate(R"({"components": [{"type": "Probe", "fields": {"Crew": "Cockpit"}}],
        "children": [{"name": "Cockpit", "components": [{"type": "Turret"}, {"type": "Flyer"}]}]})",
                             "Crewed");
    ASSERT_TRUE(crewed);
    SceneObject* copy = engine::Instantiate(*crewed);
    // The first component on Cockpit is a Turret, which is no Unit. The search has to pass over it
    // and take the Flyer, which derives from Unit.
    EXPECT_EQ(copy->GetComponent<Probe>()->Crew,
              copy->transform()->Find("Cockpit")->gameObject()->GetComponent<Flyer>());
    // With only a Turret on "Gun" there is nothing that fits. This is found while reading, so no
    // template comes back and nothing is instantiated.
    EXPECT_FALSE(
        engine::ReadTemplate(R"({"components": [{"type": "Probe", "fields": {"Crew": "Gun"}}],
        "children": [{"name": "Gun", "components": [{"type": "Turret"}]}]})",
                             "Uncrewed"));
    // No label was given here, so the log line starts with the template's name.
    EXPECT_TRUE(log.Contains(R"(Uncrewed: /components/0/fields/Crew: "Gun" has no Unit)"));
}

// One template that must be refused, with the exact line it has to log. The part after the label
// is the path to the offending value, with list positions counted from 0.
struct BadCase {
    const char* what;
    const char* json;
    const char* error;  // the whole logged line
};

class BadTemplateTest : public AssetsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateTest, IsRefusedWithTheFileAndPath) {
    const BadCase& c = GetParam();
    engine::TemplateReadOptions options;
    // The label, not the name "Loading" passed as an argument, has to open the logged lines.
    options.label = "gui:Loading";
    // The finder answers any lookup with a null asset. That is how the "missing asset" case gets
    // its "no AudioClip named" message.
    options.assets = [](std::string_view, engine::AssetKind) {
        return engine::Result<std::shared_ptr<engine::Asset>>(nullptr);
    };
    EXPECT_FALSE(engine::ReadTemplate(c.json, "Loading", options));
    // The line must be logged exactly once; a problem reported twice fails as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1u)
        << c.what << "\n got: " << (log.Lines().empty() ? "(nothing)" : log.Lines()[0].text);
}

// The cases pin what a message has to tell. In [1, 2.5] the second entry is wrong, so the path
// ends in "Levels/1". 256 is one past the top of "Small", 32 one past the last layer, and 1e300 is
// a valid double but too large for a float. A reference can fail in two ways: no object at the
// path, or an object without the component wanted. A fault in the document itself has the path
// "/".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    ::testing::Values(
        BadCase{"unknown type",
                R"({"children": [{"name": "A", "components": [{"type": "Turet"}]}]})",
                R"(gui:Loading: /children/0/components/0/type: unknown component type "Turet")"},
        BadCase{"unknown field", R"({"components": [{"type": "Turret", "fields": {"Amo": 1}}]})",
                R"(gui:Loading: /components/0/fields/Amo: unknown field "Amo" of "Turret")"},
        BadCase{"wrong kind",
                R"({"components": [{"type": "Turret", "fields": {"Ammo": "seven"}}]})",
                "gui:Loading: /components/0/fields/Ammo: expected a whole number, got a text"},
        BadCase{"wrong kind in a list",
                R"({"components": [{"type": "Turret", "fields": {"Levels": [1, 2.5]}}]})",
                "gui:Loading: /components/0/fields/Levels/1: expected a whole number, got a "
                "number"},
        BadCase{"out of range", R"({"components": [{"type": "Turret", "fields": {"Small": 256}}]})",
                "gui:Loading: /components/0/fields/Small: 256 is out of range (0 to 255)"},
        BadCase{"float out of range",
                R"({"components": [{"type": "Turret", "fields": {"AttackDistance": 1e300}}]})",
                "gui:Loading: /components/0/fields/AttackDistance: 1e+300 is out of range"},
        BadCase{
            "unknown enum value",
            R"({"components": [{"type": "Turret", "fields": {"Temper": "Sad"}}]})",
            R"(gui:Loading: /components/0/fields/Temper: unknown value "Sad" (one of Calm, Angry))"},
        BadCase{"short vector",
                R"({"components": [{"type": "Turret", "fields": {"Offset": [1, 2]}}]})",
                "gui:Loading: /components/0/fields/Offset: expected a list of 3 numbers, got a "
                "list of 2"},
        BadCase{"broken reference",
                R"({"children": [{"name": "A"}, {"name": "B"}, {"name": "C", "components": [
                     {"type": "Turret", "fields": {"MuzzleTF": "Body/Muzzle"}}]}]})",
                R"(gui:Loading: /children/2/components/0/fields/MuzzleTF: no child "Body/Muzzle")"},
        BadCase{"reference to an object without the component",
                R"({"children": [{"name": "Body"}], "components": [
                     {"type": "Turret", "fields": {"Partner": "Body"}}]})",
                R"(gui:Loading: /components/0/fields/Partner: "Body" has no Turret)"},
        BadCase{"broken reference in a list",
                R"({"components": [{"type": "Turret", "fields": {"SpawnPoints": ["", "X"]}}]})",
                R"(gui:Loading: /components/0/fields/SpawnPoints/1: no child "X")"},
        BadCase{"missing asset",
                R"({"components": [{"type": "Turret", "fields": {"Shot": "Bang"}}]})",
                R"(gui:Loading: /components/0/fields/Shot: no AudioClip named "Bang")"},
        BadCase{"unknown object key", R"({"postion": [0, 0, 0]})",
                R"(gui:Loading: /postion: unknown key "postion")"},
        BadCase{"child without a name", R"({"children": [{"layer": 1}]})",
                R"(gui:Loading: /children/0: the object has no "name")"},
        BadCase{"bad layer", R"({"layer": 32})", "gui:Loading: /layer: a layer is 0 to 31, not 32"},
        BadCase{"component without a type", R"({"components": [{"enabled": true}]})",
                R"(gui:Loading: /components/0: the component has no "type")"},
        BadCase{"not an object", R"([1, 2])", "gui:Loading: /: expected an object, got a list"}));

TEST_F(TemplateTest, BadJsonIsAnErrorNamingTheFile) {
    engine::TemplateReadOptions options;
    options.label = "gui:Loading";
    EXPECT_FALSE(engine::ReadTemplate("{\"name\": ", "Loading", options));
    // A text that does not parse gives one line and nothing more, as there is no tree to check.
    // The parser's own words after the prefix are left open.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Lines()[0].text.starts_with("gui:Loading: bad JSON: ")) << log.Lines()[0].text;
}

TEST_F(TemplateTest, EveryErrorOfAFileIsReported) {
    EXPECT_FALSE(engine::ReadTemplate(R"({"components": [
        {"type": "Nope"}, {"type": "Turret", "fields": {"Ammo": true, "Label": 3}}]})",
                                      "T"));
    // One line for the unknown type, one for the boolean in "Ammo" and one for the number in
    // "Label": reading goes on after an error so that an author sees them all at once.
    EXPECT_EQ(log.Lines().size(), 3u);
}

// Reading the same text again, as every new opening of a bundle does, gives what the first
// reading gave, under the name of this reading, and reports its problems again.
TEST_F(TemplateTest, EachReadingFollowsItsOwnTextAndName) {
    const std::string one = R"({"components": [{"type": "Turret", "fields": {"Ammo": 1}}]})";
    const std::string two = R"({"components": [{"type": "Turret", "fields": {"Ammo": 2}}]})";
    const struct {
        const std::string* text;
        const char* name;
        // The order mixes text and name on purpose. The second reading repeats a text under a new
        // name, and the third gives the known name "A" another text. A result remembered by text
        // alone would carry the wrong name, and one remembered by name alone the wrong "Ammo".
        int ammo;
    } readings[] = {{&one, "A", 1}, {&one, "B", 1}, {&two, "A", 2}, {&one, "A", 1}, {&two, "C", 2}};
    for (const auto& reading : readings) {
        SCOPED_TRACE(*reading.text + " as " + reading.name);
        auto original = engine::ReadTemplate(*reading.text, reading.name);
        ASSERT_TRUE(original);
        SceneObject* root = engine::Instantiate(*original);
        EXPECT_EQ(root->name(), reading.name);
        EXPECT_EQ(root->GetComponent<Turret>()->Ammo, reading.ammo);
    }

    const std::string broken = R"({"components": [{"type": "Turret", "fields": {"Body": "X"}}]})";
    // The same two faulty texts are read under both names; a failure found for "P" has to be
    // logged again for "Q", with "Q" in front.
    for (const char* name : {"P", "Q"}) {
        EXPECT_FALSE(engine::ReadTemplate(broken, name));
        EXPECT_FALSE(engine::ReadTemplate("{", name));
    }
    for (const char* line : {R"(P: /components/0/fields/Body: no child "X")", "P: bad JSON",
                             R"(Q: /components/0/fields/Body: no child "X")", "Q: bad JSON"})
        EXPECT_TRUE(log.Contains(line)) << line;
}

TEST_F(TemplateTest, DeeplyNestedObjectsAreRefusedWithoutCrashing) {
    // Wraps a leaf in the given number of objects, each holding the next one in its "children"
    // list. A level therefore costs two levels of JSON, one for the object and one for the list.
    const auto nested = [](int levels) {
        std::string json;
        for (int i = 0; i < levels; ++i)
            json += R"({"name": "n", "children": [)";
        json += "{\"name\": \"leaf\"}";
        for (int i = 0; i < levels; ++i)
            json += "]}";
        return json;
    };
    // Past the object limit the tree reader refuses it; far past it, the parser does.
    EXPECT_FALSE(engine::ReadTemplate(nested(201), "Deep"));
    EXPECT_TRUE(log.Contains("Deep: /children/0/"));
    EXPECT_TRUE(log.Contains("nested too deeply"));
    // 5000 levels make 10001 levels of JSON. The parser gives up on that itself, and the error is
    // a "bad JSON" one without a path.
    EXPECT_FALSE(engine::ReadTemplate(nested(5000), "Deeper"));
    EXPECT_TRUE(log.Contains("Deeper: bad JSON: JSON nested more than 408 levels deep"));
}

// A component reference gets what a lookup by type on the instance finds: the first component
// that is of the type or derives from it, wherever the object sits in the tree.
struct ComponentReferenceCase {
    const char* json;
    bool scene;
    // Paths from the probe's root ("" is the root) in a template, object paths in a scene.
    const char* watched;
    const char* crew;
};

// Finds an object by the path rules of the case at hand, or gives null. The scene test comes first
// because callers pass a null root for scenes. The empty path is answered here with the root
// itself.
SceneObject* At(SceneObject* root, const char* path, bool scene) {
    if (scene) return SceneObject::Find(path);
    if (*path == '\0') return root;
    Transform* found = root->transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

TEST_F(TemplateTest, ComponentReferencesFindWhatALookupByTypeFinds) {
    // The components are arranged so that the first on the object is often not the right one. In
    // the first case "Crew" must get the Flyer, since it derives from Unit and stands before the
    // plain Unit. On "A/B" the Turret wanted comes second, after a Unit, and another Turret
    // follows it. In the scene the probe comes before the objects it refers to.
    const ComponentReferenceCase cases[] = {
        {R"({"components": [{"type": "Turret"}, {"type": "Flyer"}, {"type": "Unit"},
             {"type": "Probe", "fields": {"Watched": "", "Crew": ""}}]})",
         false, "", ""},
        {R"({"components": [{"type": "Probe", "fields": {"Watched": "A/B", "Crew": "C"}}],
             "children": [
               {"name": "A", "components": [{"type": "Turret"}, {"type": "Turret"}],
                "children": [{"name": "B", "components": [{"type": "Unit"}, {"type": "Turret"},
                                                          {"type": "Turret"}]}]},
               {"name": "C", "components": [{"type": "Turret"}, {"type": "Turret"},
                                            {"type": "Flyer"}, {"type": "Unit"}]}]})",
         false, "A/B", "C"},
        {R"({"objects": [
               {"name": "Game", "components": [{"type": "Flyer"},
                  {"type": "Probe", "fields": {"Watched": "Camera/Rig", "Crew": "Crew"}}]},
               {"name": "Camera", "components": [{"type": "Turret"}], "children": [
                  {"name": "Rig", "components": [{"type": "Unit"}, {"type": "Turret"}]}]},
               {"name": "Crew", "components": [{"type": "Turret"}, {"type": "Unit"}]}]})",
         true, "Camera/Rig", "Crew"},
    };
    for (const ComponentReferenceCase& c : cases) {
        SCOPED_TRACE(c.json);
        // Stays null for a scene, where objects are found by their path instead.
        SceneObject* root = nullptr;
        if (c.scene) {
            auto scene = engine::ReadScene(c.json, "Refs");
            ASSERT_TRUE(scene);
            // Single mode takes away what an earlier scene left, so a path like "Crew" can only
            // meet this case's object.
            engine::LoadScene(*scene, engine::LoadSceneMode::Single);
        } else {
            auto original = engine::ReadTemplate(c.json, "Refs");
            ASSERT_TRUE(original);
            root = engine::Instantiate(*original);
        }
        // The probe sits on the root in a template and on "Game" in the scene.
        SceneObject* probeObject = At(root, c.scene ? "Game" : "", c.scene);
        SceneObject* watched = At(root, c.watched, c.scene);
        SceneObject* crew = At(root, c.crew, c.scene);
        ASSERT_TRUE(probeObject && watched && crew);
        auto* probe = probeObject->GetComponent<Probe>();
        ASSERT_TRUE(probe && probe->Watched && probe->Crew);
        // The expected component comes from GetComponent on the same object, so the test holds
        // references to the rule of that lookup and not to a position in the list.
        EXPECT_EQ(probe->Watched, watched->GetComponent<Turret>());
        EXPECT_EQ(probe->Crew, crew->GetComponent<Unit>());
    }
}

TEST_F(TemplateTest, StepsRunOnlyOnceTheWholeTreeIsBuilt) {
    auto original = engine::ReadTemplate(R"({
      "name": "Root",
      "components": [{"type": "Probe", "fields": {"Watched": "Gun"}}],
      "children": [
        {"name": "Gun", "components": [
          {"type": "Turret", "fields": {"Ammo": 7, "MuzzleTF": "Gun/Tip"}},
          {"type": "Probe", "enabled": false}],
         "children": [{"name": "Tip", "components": [{"type": "Probe"}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]}
      ]})",
                                         "Root");
    // Reading alone makes no live components; the journal below holds only what Instantiate
    // caused.
    ASSERT_TRUE(original);
    SceneObject* root = engine::Instantiate(*original);
    // Root's creation step already saw the child's fields set, though the child comes later.
    EXPECT_TRUE(root->GetComponent<Probe>()->sawWatchedReady);
    // Steps go parent first, and an object is created and enabled before its children get their
    // turn. Gun's probe is disabled, so it is created but not enabled. Hidden is inactive and does
    // not appear at all.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Create:Root", "Enable:Root", "Create:Gun",
                                                   "Create:Tip", "Enable:Tip"}));
    Journal().clear();
    // Start waits for the next tick and comes only to enabled components, so Gun is missing from
    // the list below.
    engine.Tick();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Start:Root", "Start:Tip"}));

    Journal().clear();
    // Activating the object makes up for the steps that were held back, at once and without a
    // tick.
    root->transform()->Find("Hidden")->gameObject()->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Create:Hidden", "Enable:Hidden"}));
}

TEST_F(TemplateTest, InstantiatePlacesTheRootBeforeAnyStep) {
    // Records where its object stands at the moment of creation. A position set only after the
    // creation step would be missed.
    class Spot : public engine::Component {
    public:
        engine::Vector3 seen;

    protected:
        void OnCreate() override { seen = transform()->position(); }
    };
    // The type has to be registered before the text is read, or "Spot" would be refused as an
    // unknown component type.
    registry.Add<Spot>("Spot");
    auto original = engine::ReadTemplate(R"({"components": [{"type": "Spot"}]})", "S");
    ASSERT_TRUE(original);
    SceneObject* holder = SceneObject::Create("Holder");
    // The offset tells world and local positions apart in the two checks that follow.
    holder->transform()->SetPosition({10, 0, 0});

    // The position given is a world position even with a parent: the step must see (1, 2, 3),
    // where a local one would give (11, 2, 3).
    SceneObject* placed = engine::Instantiate(*original, {1, 2, 3}, engine::Quaternion::identity(),
                                              holder->transform());
    EXPECT_EQ(placed->parent(), holder);
    EXPECT_TRUE(engine::Approximately(placed->GetComponent<Spot>()->seen, {1, 2, 3}));

    // Without a position the root keeps the template's local placement, here the default of zero,
    // and so stands at the holder's (10, 0, 0).
    SceneObject* local = engine::Instantiate(*original, holder->transform());
    EXPECT_TRUE(engine::Approximately(local->GetComponent<Spot>()->seen, {10, 0, 0}));
}

TEST_F(TemplateTest, AnInactiveParentHoldsBackTheSteps) {
    auto original =
        engine::ReadTemplate(R"({"name": "P", "components": [{"type": "Probe"}]})", "P");
    // The holder has to be inactive before the copy is put under it; otherwise the steps would run
    // during Instantiate.
    SceneObject* holder = SceneObject::CreateInactive("Holder");
    SceneObject* copy = engine::Instantiate(*original, holder->transform());
    // The copy's own flag is on. Only the parent holds it back, which is why waking the holder is
    // enough below.
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_TRUE(Journal().empty());
    holder->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Create:P", "Enable:P"}));
}

TEST_F(TemplateTest, RegisteringANameOrTypeTwiceIsRefused) {
    // The first call gives a known type a second name, the second gives a known name another type.
    // They fail with different messages.
    registry.Add<Turret>("Turret2");
    registry.Add<Unit>("Turret");
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        R"(Component type "Turret2" is already registered as "Turret")"),
              1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, R"(Component type "Turret" is registered twice)"),
              1u);
    // The first registration stays in force: "Turret" still means Turret, and the refused name
    // "Turret2" is not left behind.
    EXPECT_EQ(registry.Find("Turret")->type(), std::type_index(typeid(Turret)));
    EXPECT_EQ(registry.Find("Turret2"), nullptr);
}

TEST_F(TemplateTest, TemplatesOutliveTheirRegistry) {
    std::shared_ptr<engine::Template> original;
    {
        // A second registry in an inner scope. It is gone before the template is used, so the
        // template must not depend on it.
        engine::TypeRegistry own;
        own.Add<Unit>("Unit");
        original = engine::ReadTemplate(
            R"({"components": [{"type": "Unit", "fields": {"Level": 2}}]})", "U");
    }
    ASSERT_TRUE(original);
    // When the inner registry ends, the fixture's own is the current one again.
    EXPECT_EQ(engine::TypeRegistry::Current(), &registry);
    // Building the component and setting its field still work, with "Level" at the 2 that was read
    // while the inner registry existed.
    EXPECT_EQ(engine::Instantiate(*original)->GetComponent<Unit>()->Level, 2);
}

// ---- scenes ----

constexpr const char* kScene = R"({"objects": [
  {"name": "Game", "components": [{"type": "Probe", "fields": {"Watched": "Camera/Rig"}}]},
  {"name": "Camera", "children": [{"name": "Rig", "components": [
     {"type": "Turret", "fields": {"Ammo": 7, "MuzzleTF": "Game", "Body": "Camera"}}]}]}
]})";

TEST_F(TemplateTest, SceneReferencesNameTheRootObjectFirst) {
    auto scene = engine::ReadScene(kScene, "Lobby");
    ASSERT_TRUE(scene) << (log.Lines().empty() ? "" : log.Lines().front().text);
    engine::Scene* loaded = engine::LoadScene(*scene, engine::LoadSceneMode::Single);
    // The roots keep the order of the "objects" list, which GetRoot relies on below.
    ASSERT_EQ(loaded->rootCount(), 2u);
    EXPECT_EQ(loaded->name(), "Lobby");
    SceneObject* game = loaded->GetRoot(0);
    SceneObject* camera = loaded->GetRoot(1);
    // Game comes first in the file, yet its probe already finds the turret on Camera/Rig with its
    // fields set.
    EXPECT_TRUE(game->GetComponent<Probe>()->sawWatchedReady);
    auto* turret = camera->transform()->Find("Rig")->gameObject()->GetComponent<Turret>();
    // Paths in a scene start at a root object wherever they are written: from Rig, "Game" is
    // another tree and "Camera" its own parent.
    EXPECT_EQ(turret->MuzzleTF, game->transform());
    EXPECT_EQ(turret->Body, camera);

    // An empty path stands for the root in a template. A scene may have several roots, so there it
    // names nothing and is refused.
    EXPECT_FALSE(engine::ReadScene(R"({"objects": [{"name": "A", "components": [
        {"type": "Turret", "fields": {"Body": ""}}]}]})",
                                   "Bad"));
    EXPECT_TRUE(log.Contains(R"(Bad: /objects/0/components/0/fields/Body: no object "")"));
}

TEST_F(TemplateTest, SingleLoadReplacesTheScenesAndAdditiveAddsOne) {
    auto lobby = engine::ReadScene(kScene, "Lobby");
    auto extra = engine::ReadScene(R"({"objects": [{"name": "Extra"}]})", "Extra");
    ASSERT_TRUE(lobby && extra);

    SceneObject* kept = SceneObject::Create("Kept");
    // Moves the object out of reach of Single loads; it must still be found after both of them.
    engine::DontDestroyOnLoad(kept);
    SceneObject::Create("Old");
    // The reference is taken while the object lives, so that it can show the object's end after
    // the load.
    engine::Ref<SceneObject> old(SceneObject::Find("Old"));

    engine::Scene* first = engine::LoadScene(*lobby, engine::LoadSceneMode::Single);
    EXPECT_FALSE(old);
    EXPECT_TRUE(SceneObject::Find("Kept"));
    EXPECT_EQ(engine.activeScene(), first);
    EXPECT_EQ(engine.loadedScenes().size(), 2u);  // the lobby and the kept objects

    engine::Scene* second = engine::LoadScene(*extra, engine::LoadSceneMode::Additive);
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(engine.activeScene(), first);
    // The lobby, the kept objects and the added scene.
    EXPECT_EQ(engine.loadedScenes().size(), 3u);
    EXPECT_TRUE(SceneObject::Find("Game"));
    EXPECT_EQ(SceneObject::Find("Extra")->scene(), second);

    // Drops the steps logged while the lobby was loaded, leaving only what the next load causes.
    Journal().clear();
    // A Single load replaces all the loaded scenes, not just the active one. The lobby and the
    // added scene both go, and the "Extra" found afterwards belongs to the new scene.
    engine::LoadScene(*extra, engine::LoadSceneMode::Single);
    EXPECT_FALSE(SceneObject::Find("Game"));
    EXPECT_TRUE(SceneObject::Find("Extra"));
    EXPECT_TRUE(SceneObject::Find("Kept"));
    // Down from three to two: the new scene and the kept objects.
    EXPECT_EQ(engine.loadedScenes().size(), 2u);
    // Unloading disables a component before destroying it. Game holds the only Probe in these
    // scenes, so no other object appears in the journal.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Disable:Game", "Destroy:Game"}));
}

}  // namespace
}  // namespace assets_test
