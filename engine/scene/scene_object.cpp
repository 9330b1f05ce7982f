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
// The snapshots of the SyncComponents and RunDestroySteps walks under way, the innermost last:
// one buffer for all of them instead of two new lists per object walked.
std::vector<Object*>& SyncSnapshots() {
    static std::vector<Object*> snapshots;
    return snapshots;
}

// A walk's snapshot of the components and then the children, taken off again when the walk
// ends. A nested walk pushes its snapshot above and takes it off again, so the entries are read
// by index. An entry is the object as it was; Alive tells whether it has gone since, from the
// deaths noted after the snapshot (an address alone could be a newcomer's).
class WalkSnapshot {
public:
    template <class Components, class Children>
    WalkSnapshot(const Components& components, const Children& children)
        : snapshots_(SyncSnapshots()), deaths_(detail::Deaths()), first(snapshots_.size()) {
        ++detail::deathWatchers;
        deathsBefore_ = deaths_.size();
        for (const auto& component : components)
            snapshots_.push_back(component.get());
        firstChild = snapshots_.size();
        for (const auto& child : children)
            snapshots_.push_back(child.get());
        end = snapshots_.size();
    }
    WalkSnapshot(const WalkSnapshot&) = delete;
    WalkSnapshot& operator=(const WalkSnapshot&) = delete;
    ~WalkSnapshot() {
        snapshots_.resize(first);
        if (--detail::deathWatchers == 0) deaths_.clear();
    }

    Object* Alive(std::size_t i) const {
        Object* object = snapshots_[i];
        for (std::size_t k = deathsBefore_; k < deaths_.size(); ++k) {
            if (deaths_[k] == object) return nullptr;
        }
        return object;
    }

private:
    std::vector<Object*>& snapshots_;
    std::vector<const Object*>& deaths_;
    std::size_t deathsBefore_ = 0;

public:
    const std::size_t first;
    std::size_t firstChild = 0, end = 0;
};
}  // namespace

void SceneObject::SyncComponents() {
    // Steps may add, remove or destroy components and objects, this one included: walk weak
    // snapshots and leave this object alone once the first step has run. Syncing twice is
    // harmless, so objects that moved during the walk come to no harm.
    const WalkSnapshot walk(components_, children_);
    for (std::size_t i = walk.first; i < walk.firstChild; ++i) {
        if (Object* component = walk.Alive(i)) static_cast<Component*>(component)->SyncState();
    }
    for (std::size_t i = walk.firstChild; i < walk.end; ++i) {
        if (Object* child = walk.Alive(i)) static_cast<SceneObject*>(child)->SyncComponents();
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
    const WalkSnapshot walk(components_, children_);
    for (std::size_t i = walk.first; i < walk.firstChild; ++i) {
        if (Object* component = walk.Alive(i)) static_cast<Component*>(component)->RunDestroyStep();
    }
    for (std::size_t i = walk.firstChild; i < walk.end; ++i) {
        if (Object* child = walk.Alive(i)) static_cast<SceneObject*>(child)->RunDestroySteps();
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
