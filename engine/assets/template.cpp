/*
 * Turns JSON text into a shared ObjectTree and builds live objects from such a tree. ReadTree
 * parses the text and runs a TreeReader over it in two passes, ReadNode for objects and component
 * types, then ReadFields for field values, and gives a tree only when no error was collected.
 * Building has two stages as well: Build creates the objects and components under inactive roots,
 * and Finish sets the fields and then activates the roots. Templates and scenes share this path
 * and differ in how roots are listed, how object paths start and which scene is active meanwhile.
 */
#include "engine/assets/template.h"

#include <unordered_map>

#include "engine/assets/bundle.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/object_tree.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/serialization/json_form.h"

namespace engine {

namespace {

std::size_t Index(int node) {
    return static_cast<std::size_t>(node);
}

constexpr std::size_t kMaxLoggedErrors = 20;

// Keys starting with "//" are notes for people. The loops over keys skip them before anything
// else, so they are not reported as unknown.
bool IsNote(std::string_view key) {
    return key.starts_with("//");
}

// Keeps a key that holds a slash apart from two nested keys in an error's pointer: "a/b" becomes
// "a~1b" and "a~b" becomes "a~0b". Going character by character means that an added "~" is not
// escaped again.
std::string EscapePointer(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Reads one template or scene file into an ObjectTree, collecting every error.
class TreeReader final : public FieldReader {
public:
    TreeReader(const TemplateReadOptions& options, const TypeRegistry& registry, bool isScene)
        : options_(options), registry_(registry), isScene_(isScene) {}

    // The place comes from path_, so it is right only while the scopes around the call match the
    // value being read. With the label "hud" and the path children, 0, layer the line starts "hud:
    // /children/0/layer: ". Reading goes on after an error, but ReadTree then gives no tree.
    void Error(std::string_view message) override {
        std::string pointer;
        for (const std::string& segment : path_)
            pointer += "/" + EscapePointer(segment);
        if (pointer.empty()) pointer = "/";
        errors_.push_back(options_.label + ": " + pointer + ": " + std::string(message));
    }

    // Needs the roots and child lists of the first pass, so it is of use only in the second. Names
    // are compared exactly, and among children of the same name the first is taken without trying
    // the others. An empty path in a scene is an error, since a scene has no single root.
    std::optional<int> FindObject(std::string_view path) override {
        // In a template "" is the root and paths start below it; in a scene they start with a
        // root object's name.
        int found = !isScene_ && !tree_.roots.empty() ? tree_.roots.front() : -1;
        if (!path.empty()) {
            const std::vector<int>* level = isScene_     ? &tree_.roots
                                            : found >= 0 ? &tree_.nodes[Index(found)].children
                                                         : nullptr;
            found = -1;
            std::size_t start = 0;
            while (level) {
                const std::size_t slash = path.find('/', start);
                // For "Panel/Title" the slash is at 5, so the segment is "Panel" and the next
                // start is 6. Then no slash is left, the length is larger than the rest, and
                // substr gives all of "Title".
                const std::string_view segment = path.substr(start, slash - start);
                int match = -1;
                for (int child : *level) {
                    if (tree_.nodes[Index(child)].name == segment) {
                        match = child;
                        break;
                    }
                }
                if (match < 0) break;
                if (slash == std::string_view::npos) {
                    found = match;
                    break;
                }
                level = &tree_.nodes[Index(match)].children;
                start = slash + 1;
            }
        }
        if (found < 0) {
            Error((isScene_ ? "no object \"" : "no child \"") + std::string(path) + "\"");
            return std::nullopt;
        }
        return found;
    }

    // The span points into nodeTypes_, which the second pass no longer changes.
    std::span<const ComponentType* const> ComponentsOf(int node) const override {
        return nodeTypes_[static_cast<std::size_t>(node)];
    }

    // Filled at the start of ReadFields, so it must not be asked during the first pass.
    std::size_t FirstComponentOf(int node) const override {
        return firstComponents_[static_cast<std::size_t>(node)];
    }

    // The lookup given in the options takes the place of the open bundles when there is one. An
    // asset of another kind than asked for is reported as if there were none.
    std::shared_ptr<Asset> FindAsset(std::string_view name, AssetKind kind) override {
        Result<std::shared_ptr<Asset>> found =
            options_.assets ? options_.assets(name, kind) : FindOpenAsset(name, kind);
        if (!found) {
            Error(found.Error());
            return nullptr;
        }
        std::shared_ptr<Asset> asset = std::move(found).Value();
        if (!asset || !KindMatches(kind, asset->kind())) {
            Error("no " + ToText(kind) + " named \"" + std::string(name) + "\"");
            return nullptr;
        }
        return asset;
    }

    const TypeRegistry& registry() const override { return registry_; }
    void Push(std::string_view key) override { path_.emplace_back(key); }
    void Pop() override { path_.pop_back(); }

    // The first pass: objects, their settings and component types. Fields wait for the second
    // pass, since they may refer to objects further down.
    int ReadNode(const Json& json, int parent, const std::string* defaultName, int depth) {
        // Both checks come before a slot is taken, so a refused node leaves no gap in the lists.
        // The caller gets -1 and must not store it as a child or root.
        if (!json.is_object()) {
            Error("expected an object, got " + detail::JsonKindName(json));
            return -1;
        }
        if (depth > MaxObjectNesting) {
            Error("objects are nested too deeply");
            return -1;
        }
        // The slot is taken before the children are read, which puts parents before children. A
        // root with two children, the first of which has one of its own, gives root 0, first child
        // 1, its child 2 and second child 3. nodeTypes_ grows in the same step, so one index
        // serves both lists.
        const int index = static_cast<int>(tree_.nodes.size());
        tree_.nodes.emplace_back();
        nodeTypes_.emplace_back();
        ObjectTree::Node node;
        node.parent = parent;
        for (const auto& [key, value] : json.items()) {
            if (IsNote(key)) continue;
            Scope scope(*this, key);
            if (key == "name") {
                FieldCodec<std::string>::Read(value, node.name, *this);
            } else if (key == "active") {
                FieldCodec<bool>::Read(value, node.active, *this);
            } else if (key == "layer") {
                if (FieldCodec<int>::Read(value, node.layer, *this) &&
                    (node.layer < 0 || node.layer > 31)) {
                    Error("a layer is 0 to 31, not " + ToText(node.layer));
                }
            } else if (key == "position") {
                FieldCodec<Vector3>::Read(value, node.position, *this);
            } else if (key == "rotation") {
                FieldCodec<Vector3>::Read(value, node.rotation, *this);
            } else if (key == "scale") {
                FieldCodec<Vector3>::Read(value, node.scale, *this);
            } else if (key == "components") {
                ReadComponents(value, index, node);
            } else if (key != "children") {
                Error("unknown key \"" + key + "\"");
            }
        }
        // Asks whether the key is there, not whether the name is usable, so an empty name passes
        // and a badly typed one is not called missing too. Only the root of a template has a
        // default name; scene roots and children must bring their own.
        if (!json.contains("name")) {
            if (defaultName) {
                node.name = *defaultName;
            } else {
                Error("the object has no \"name\"");
            }
        }
        node.localRotation = Quaternion::Euler(node.rotation);
        tree_.componentCount += node.components.size();
        // Stored before the children are read, because each of them adds to tree_.nodes and may
        // move the whole list. From here on the node is reached by its index and not through a
        // reference.
        tree_.nodes[Index(index)] = std::move(node);
        if (auto children = json.find("children"); children != json.end()) {
            Scope scope(*this, "children");
            if (!children->is_array()) {
                Error("expected a list of objects, got " + detail::JsonKindName(*children));
            } else {
                for (std::size_t i = 0; i < children->size(); ++i) {
                    Scope item(*this, ToText(i));
                    const int child = ReadNode((*children)[i], index, nullptr, depth + 1);
                    if (child >= 0) tree_.nodes[Index(index)].children.push_back(child);
                }
            }
        }
        return index;
    }

    // The second pass: every component's field values.
    void ReadFields() {
        // Instances are built node by node in index order.
        std::size_t built = 0;
        // Counts the components that come before each node: nodes with 2, 0 and 3 components get
        // 0, 2 and 2. A component's place in an instance's list is this number plus its place
        // within its node.
        for (const std::vector<const ComponentType*>& types : nodeTypes_) {
            firstComponents_.push_back(built);
            built += types.size();
        }
        for (const PendingFields& pending : pending_) {
            // Errors have to point to where the fields stand in the file, so the path noted in the
            // first pass replaces the current one for this round.
            const auto saved = std::move(path_);
            path_ = pending.path;
            // The reference holds through the loop because the second pass adds neither nodes nor
            // components.
            ObjectTree::ComponentSpec& spec =
                tree_.nodes[pending.node].components[pending.component];
            if (!pending.fields->is_object()) {
                Error("expected an object of field values, got " +
                      detail::JsonKindName(*pending.fields));
            } else {
                for (const auto& [key, value] : pending.fields->items()) {
                    if (IsNote(key)) continue;
                    Scope scope(*this, key);
                    const ComponentType::FieldParser* parser = spec.type->FindField(key);
                    if (!parser) {
                        Error("unknown field \"" + key + "\" of \"" + spec.type->name() + "\"");
                        continue;
                    }
                    // Values are parsed once here and kept as setters, which Finish runs for every
                    // instance in the order the fields were read.
                    if (auto setter = (*parser)(value, *this)) spec.fields.push_back(*setter);
                }
            }
            path_ = saved;
        }
    }

    ObjectTree& tree() { return tree_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    struct PendingFields {
        std::size_t node;
        std::size_t component;
        // Points into the parsed JSON, which therefore has to outlive the reader.
        const Json* fields;
        std::vector<std::string> path;
    };

    // Fills the caller's local `node`, as the slot in tree_.nodes is still empty at this time.
    // Types go to nodeTypes_ by index, and field values are only noted for the second pass.
    void ReadComponents(const Json& json, int index, ObjectTree::Node& node) {
        if (!json.is_array()) {
            Error("expected a list of components, got " + detail::JsonKindName(json));
            return;
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            Scope scope(*this, ToText(i));
            const Json& item = json[i];
            if (!item.is_object()) {
                Error("expected a component object, got " + detail::JsonKindName(item));
                continue;
            }
            ObjectTree::ComponentSpec spec;
            const Json* fields = nullptr;
            bool typed = false;
            for (const auto& [key, value] : item.items()) {
                if (IsNote(key)) continue;
                Scope field(*this, key);
                if (key == "type") {
                    std::string name;
                    if (!FieldCodec<std::string>::Read(value, name, *this)) continue;
                    typed = true;
                    spec.type = registry_.FindShared(name);
                    if (!spec.type) Error("unknown component type \"" + name + "\"");
                } else if (key == "enabled") {
                    FieldCodec<bool>::Read(value, spec.enabled, *this);
                } else if (key == "fields") {
                    fields = &value;
                } else {
                    Error("unknown key \"" + key + "\"");
                }
            }
            if (!typed && !item.contains("type")) Error("the component has no \"type\"");
            // A component without a known type is left out of both lists, so that nodeTypes_ and
            // node.components keep the same length and order.
            if (!spec.type) continue;
            nodeTypes_[Index(index)].push_back(spec.type.get());
            if (fields) {
                // The scope of the "fields" key has ended by now, so its step is added by hand.
                std::vector<std::string> path = path_;
                path.push_back("fields");
                // The size before the push_back below is the index that this component is about to
                // get.
                pending_.push_back({Index(index), node.components.size(), fields, std::move(path)});
            }
            node.components.push_back(std::move(spec));
        }
    }

    // Both references are kept, not copied, so the options and the registry must outlive the
    // reader.
    const TemplateReadOptions& options_;
    const TypeRegistry& registry_;
    bool isScene_;
    ObjectTree tree_;
    std::vector<std::vector<const ComponentType*>> nodeTypes_;
    std::vector<std::size_t> firstComponents_;
    std::vector<PendingFields> pending_;
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
};

// Of 25 errors the first 20 are logged, then one line tells of 5 more; with exactly 20 that line
// is left out.
void LogErrors(const std::vector<std::string>& errors) {
    for (std::size_t i = 0; i < errors.size() && i < kMaxLoggedErrors; ++i)
        Log::Error(errors[i]);
    if (errors.size() > kMaxLoggedErrors)
        Log::Error("... and " + ToText(errors.size() - kMaxLoggedErrors) + " more errors");
}

// Bundles are opened again for every battle, and their templates read again; parsing is a pure
// function of the text, so the parsed form is kept by text. Reading the tree from it stays
// per call: objects, assets and errors come as before.
class ParsedTexts {
public:
    // Equal text gives the same parsed object, whatever asset it came from. Failures are not kept,
    // so bad text is parsed again on each call.
    Result<std::shared_ptr<const Json>> Parse(std::string_view text) {
        if (auto found = parsed_.find(text); found != parsed_.end()) return found->second;
        Result<Json> parsed = ParseJson(text, MaxAssetJsonBytes, MaxAssetJsonDepth);
        if (!parsed) return Failure{parsed.Error()};
        auto json = std::make_shared<const Json>(std::move(parsed).Value());
        // The limit counts the length of the texts, not the size of their parsed form. When the
        // next text would pass it, everything is dropped at once: with 15 MiB held, a text of 2
        // MiB empties the map and the count starts again at 2 MiB. Callers still using a dropped
        // entry keep it alive through their own pointer.
        if (bytes_ + text.size() > kMaxBytes) {
            parsed_.clear();
            bytes_ = 0;
        }
        bytes_ += text.size();
        parsed_.emplace(std::string(text), json);
        return json;
    }

private:
    // Far above what the game's bundles hold, so that they stay parsed.
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

    // Together with std::equal_to<>, is_transparent lets find take a string_view, so a lookup does
    // not copy the whole text.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_map<std::string, std::shared_ptr<const Json>, TextHash, std::equal_to<>> parsed_;
    std::size_t bytes_ = 0;
};

std::shared_ptr<const ObjectTree> ReadTree(std::string_view jsonText, const std::string& name,
                                           const TemplateReadOptions& given, bool isScene) {
    // Copied so that an empty label can be filled in; the reader refers to this copy until the
    // function returns.
    TemplateReadOptions options = given;
    if (options.label.empty()) options.label = name;
    const TypeRegistry* registry = options.registry ? options.registry : TypeRegistry::Current();
    if (!registry) {
        Log::Error(options.label + ": no component type registry to read it with");
        return nullptr;
    }
    static ParsedTexts texts;
    Result<std::shared_ptr<const Json>> parsed = texts.Parse(jsonText);
    if (!parsed) {
        Log::Error(options.label + ": bad JSON: " + parsed.Error());
        return nullptr;
    }
    // Keeps the JSON alive while the reader holds pointers into it between its passes, even if the
    // cache lets go of it meanwhile.
    const std::shared_ptr<const Json> kept = std::move(parsed).Value();
    const Json& json = *kept;
    TreeReader reader(options, *registry, isScene);
    if (isScene) {
        if (!json.is_object()) {
            reader.Error("expected an object with a list \"objects\", got " +
                         detail::JsonKindName(json));
        } else {
            for (const auto& [key, value] : json.items()) {
                if (IsNote(key) || key == "objects") continue;
                FieldReader::Scope scope(reader, key);
                reader.Error("unknown key \"" + key + "\"");
            }
            FieldReader::Scope scope(reader, "objects");
            auto objects = json.find("objects");
            if (objects == json.end() || !objects->is_array()) {
                reader.Error("expected a list of objects");
            } else {
                for (std::size_t i = 0; i < objects->size(); ++i) {
                    FieldReader::Scope item(reader, ToText(i));
                    const int root = reader.ReadNode((*objects)[i], -1, nullptr, 0);
                    // The tree's roots are filled here and not in ReadNode, which knows a root
                    // only by its parent of -1.
                    if (root >= 0) reader.tree().roots.push_back(root);
                }
            }
        }
    } else {
        const int root = reader.ReadNode(json, -1, &name, 0);
        if (root >= 0) reader.tree().roots.push_back(root);
    }
    // Has to come after the roots are stored, since object paths start from them. It runs even if
    // the first pass found errors, so that one attempt reports the errors of both.
    reader.ReadFields();
    if (!reader.errors().empty()) {
        LogErrors(reader.errors());
        return nullptr;
    }
    return std::make_shared<const ObjectTree>(std::move(reader.tree()));
}

// ---- building instances ----

// An instance between building and its first steps.
struct Building {
    // Indexed by node, not by order of creation, so that Finish finds a root by its index.
    std::vector<SceneObject*> objects;
    // In the order built, which is node index order.
    std::vector<Component*> components;
    // specs[i] is what components[i] was made from. The pointers reach into the tree, which must
    // outlive this struct.
    std::vector<const ObjectTree::ComponentSpec*> specs;
};

// Creates the object with its components first and then its children, which need its transform as
// their parent. This is the order in which ReadNode gave out the indices, and the component
// positions counted in ReadFields depend on it.
void BuildNode(const ObjectTree& tree, int index, Transform* parent, bool forceInactive,
               Building& building) {
    const ObjectTree::Node& node = tree.nodes[Index(index)];
    // Children are created with their own `active` value. Roots are forced inactive here and get
    // theirs at the end of Finish.
    SceneObject* object = forceInactive || !node.active
                              ? SceneObject::CreateInactive(node.name, parent)
                              : SceneObject::Create(node.name, parent);
    building.objects[Index(index)] = object;
    object->SetLayer(node.layer);
    Transform* transform = object->transform();
    transform->SetLocalPosition(node.position);
    transform->SetLocalRotation(node.localRotation);
    transform->SetLocalScale(node.scale);
    for (const ObjectTree::ComponentSpec& spec : node.components) {
        Component* component = object->AddComponent(spec.type->Create());
        component->SetEnabled(spec.enabled);
        building.components.push_back(component);
        building.specs.push_back(&spec);
    }
    for (int child : node.children)
        BuildNode(tree, child, transform, false, building);
}

// Builds every root inactive, so that no step runs yet.
Building Build(const ObjectTree& tree, Transform* parent) {
    Building building;
    // Sized in full at the start, because BuildNode writes to it by index.
    building.objects.assign(tree.nodes.size(), nullptr);
    building.components.reserve(tree.componentCount);
    building.specs.reserve(tree.componentCount);
    for (int root : tree.roots)
        BuildNode(tree, root, parent, true, building);
    return building;
}

// Sets every field, then activates the roots in order; steps run from here on.
std::vector<Ref<SceneObject>> Finish(const ObjectTree& tree, const Building& building,
                                     const std::function<void(SceneObject*)>& place) {
    // Every object and component exists by now, so a field may refer to one further down the tree
    // or below another root.
    const InstanceContext context{building.objects, building.components};
    for (std::size_t i = 0; i < building.components.size(); ++i) {
        for (const auto& setter : building.specs[i]->fields)
            setter(building.components[i], context);
    }
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(tree.roots.size());
    for (int root : tree.roots) {
        SceneObject* object = building.objects[Index(root)];
        // Runs while the root is still inactive, so its first steps already find it in place.
        if (place) place(object);
        roots.emplace_back(object);
    }
    // Steps may destroy objects, so each root is looked at through its reference.
    for (std::size_t i = 0; i < tree.roots.size(); ++i) {
        // A root marked inactive in the file is set to inactive again and so stays as it was
        // built.
        if (SceneObject* object = roots[i].get())
            object->SetActive(tree.nodes[Index(tree.roots[i])].active);
    }
    return roots;
}

}  // namespace

// Null means that at least one error was found; the errors are in the log by then.
std::shared_ptr<Template> ReadTemplate(std::string_view jsonText, std::string name,
                                       const TemplateReadOptions& options) {
    auto tree = ReadTree(jsonText, name, options, false);
    if (!tree) return nullptr;
    return std::make_shared<Template>(std::move(name), std::move(tree));
}

std::shared_ptr<SceneAsset> ReadScene(std::string_view jsonText, std::string name,
                                      const TemplateReadOptions& options) {
    auto tree = ReadTree(jsonText, name, options, true);
    if (!tree) return nullptr;
    return std::make_shared<SceneAsset>(std::move(name), std::move(tree));
}

SceneObject* Instantiate(const Template& original, Transform* parent) {
    const ObjectTree& tree = original.tree();
    auto roots = Finish(tree, Build(tree, parent), nullptr);
    // Finish has already activated the root, so its steps may have destroyed it; the reference
    // then gives null, and so does this call.
    return roots.empty() ? nullptr : roots.front().get();
}

SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         Transform* parent) {
    const ObjectTree& tree = original.tree();
    // Replaces the position and rotation that the root has in the file; its scale stays.
    auto roots = Finish(tree, Build(tree, parent), [&](SceneObject* root) {
        root->transform()->SetPositionAndRotation(position, rotation);
    });
    return roots.empty() ? nullptr : roots.front().get();
}

Scene* LoadScene(const SceneAsset& asset, LoadSceneMode mode) {
    Engine& engine = Engine::Current();
    if (mode == LoadSceneMode::Single) engine.UnloadScenesForSingleLoad();
    // Asked after the unloading above and before the new scene is made active, so it is the scene
    // to go back to.
    Scene* previous = engine.activeScene();
    Scene* scene = engine.CreateScene(asset.name());
    // New roots go to the active scene, so this one is active while it is built.
    engine.SetActiveScene(scene);
    const Building building = Build(asset.tree(), nullptr);
    // Switched back between Build and Finish: the new roots are in their scene already, while the
    // first steps, which run in Finish, see the previous scene as the active one. With Single, or
    // with no previous scene, the new one stays active.
    if (mode == LoadSceneMode::Additive && previous) engine.SetActiveScene(previous);
    Finish(asset.tree(), building, nullptr);
    return scene;
}

}  // namespace engine
