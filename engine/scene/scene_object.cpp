#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace engine {

namespace {
constexpr std::size_t kAtEnd = static_cast<std::size_t>(-1);

template <class Owned>
std::unique_ptr<Owned> TakeOut(std::vector<std::unique_ptr<Owned>>& list, const Owned* item) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == item; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<Owned> owned = std::move(*it);
    list.erase(it);
    return owned;
}
}  // namespace

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject() {
    MarkDead();
    // Children first, then own components last to first.
    children_.clear();
    while (!components_.empty())
        components_.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    return Make(std::move(name), parent, true);
}

SceneObject* SceneObject::CreateInactive(std::string name, Transform* parent) {
    return Make(std::move(name), parent, false);
}

SceneObject* SceneObject::Make(std::string name, Transform* parent, bool active) {
    Engine& engine = Engine::Current();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* raw = owned.get();
    raw->activeSelf_ = active;
    auto transform = std::make_unique<Transform>();
    transform->owner_ = raw;
    transform->transform_ = transform.get();
    raw->transform_ = transform.get();
    // A transform has no steps: it stays out of the frame loop and never waits for a start.
    transform->started_ = true;
    raw->components_.push_back(std::move(transform));
    Scene* scene = nullptr;
    if (!parent) {
        scene = engine.activeScene();
        if (!scene) {
            scene = engine.CreateScene("Untitled");
            engine.SetActiveScene(scene);
        }
    }
    Attach(std::move(owned), parent ? parent->gameObject() : nullptr, scene, kAtEnd);
    return raw;
}

Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o->scene_;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || destroying_) return;
    activeSelf_ = active;
    const bool before = activeInHierarchy_;
    RecomputeActive(parent_ ? parent_->activeInHierarchy_ : true);
    if (before != activeInHierarchy_) SyncComponents();
}

void SceneObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    raw->transform_ = transform_;
    Engine::Current().Register(raw);
    components_.push_back(std::move(component));
    raw->SyncState();
    return raw;
}

void SceneObject::RecomputeActive(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive && !destroying_;
    for (const auto& child : children_)
        child->RecomputeActive(activeInHierarchy_);
}

namespace {
template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<std::unique_ptr<T>>& list) {
    std::vector<Ref<T>> out;
    out.reserve(list.size());
    for (const auto& item : list)
        out.emplace_back(item.get());
    return out;
}

// The weak snapshots of the SyncComponents walks under way, the innermost last: one buffer for
// all of them instead of two new lists per object walked.
std::vector<std::shared_ptr<detail::Life>>& SyncSnapshots() {
    static std::vector<std::shared_ptr<detail::Life>> snapshots;
    return snapshots;
}
}  // namespace

void SceneObject::SyncComponents() {
    // Steps may add, remove or destroy components and objects, this one included: walk weak
    // snapshots and leave this object alone once the first step has run. Syncing twice is
    // harmless, so objects that moved during the walk come to no harm. A nested walk pushes its
    // snapshot above this one and takes it off again, so the entries are read by index.
    auto& snapshots = SyncSnapshots();
    const std::size_t first = snapshots.size();
    for (const auto& component : components_)
        snapshots.push_back(component->life());
    const std::size_t firstChild = snapshots.size();
    for (const auto& child : children_)
        snapshots.push_back(child->life());
    const std::size_t end = snapshots.size();
    struct Pop {
        std::vector<std::shared_ptr<detail::Life>>& snapshots;
        std::size_t first;
        ~Pop() { snapshots.resize(first); }
    } pop{snapshots, first};
    for (std::size_t i = first; i < firstChild; ++i) {
        if (Object* component = snapshots[i]->object)
            static_cast<Component*>(component)->SyncState();
    }
    for (std::size_t i = firstChild; i < end; ++i) {
        if (Object* child = snapshots[i]->object)
            static_cast<SceneObject*>(child)->SyncComponents();
    }
}

void SceneObject::RunDestroySteps() {
    if (destroying_) return;
    destroying_ = true;
    const auto alive = life();
    // Also disables what a step left enabled while the object was already being deactivated.
    RecomputeActive(false);
    SyncComponents();
    if (!alive->object) return;
    const auto components = Snapshot(components_);
    const auto children = Snapshot(children_);
    for (const auto& component : components) {
        if (component) component->RunDestroyStep();
    }
    for (const auto& child : children) {
        if (child) child->RunDestroySteps();
    }
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    std::unique_ptr<SceneObject> owned;
    if (parent_) {
        owned = TakeOut(parent_->children_, this);
    } else if (scene_) {
        owned = TakeOut(scene_->roots_, this);
    }
    parent_ = nullptr;
    transform_->parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

void SceneObject::Attach(std::unique_ptr<SceneObject> self, SceneObject* newParent, Scene* newScene,
                         std::size_t index) {
    SceneObject* raw = self.get();
    auto& list = newParent ? newParent->children_ : newScene->roots_;
    const std::size_t at = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    raw->parent_ = newParent;
    raw->transform_->parent_ = newParent ? newParent->transform_ : nullptr;
    raw->scene_ = newParent ? nullptr : newScene;
    const bool before = raw->activeInHierarchy_;
    raw->RecomputeActive(newParent ? newParent->activeInHierarchy_ : true);
    if (before != raw->activeInHierarchy_) raw->SyncComponents();
}

namespace {
SceneObject* FindByName(SceneObject* object, std::string_view name) {
    if (!object->activeInHierarchy()) return nullptr;
    if (object->name() == name) return object;
    for (std::size_t i = 0; i < object->childCount(); ++i) {
        if (SceneObject* found = FindByName(object->GetChild(i), name)) return found;
    }
    return nullptr;
}
}  // namespace

SceneObject* SceneObject::Find(std::string_view name) {
    const std::size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (Scene* scene : Engine::Current().loadedScenes()) {
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            SceneObject* found = FindByName(scene->GetRoot(i), first);
            if (!found) continue;
            if (slash == std::string_view::npos) return found;
            Transform* rest = found->transform()->Find(name.substr(slash + 1));
            if (rest && rest->gameObject()->activeInHierarchy()) return rest->gameObject();
        }
    }
    return nullptr;
}

}  // namespace engine
