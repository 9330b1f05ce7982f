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
    ListsChanging();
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
    // Most objects get a few components, one by one: room for them in one go.
    raw->components_.reserve(4);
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
    ListsChanging();
    components_.push_back(std::move(component));
    raw->SyncState();
    return raw;
}

void SceneObject::RecomputeActive(bool parentActive) {
    const bool before = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && parentActive && !destroying_;
    if (activityWatched_ && before != activeInHierarchy_) activityWatcher_(*this);
    for (const auto& child : children_)
        child->RecomputeActive(activeInHierarchy_);
}

// A walk over one object's components and then its children that steps may interrupt with
// changes to those lists. It reads the object's own lists while they are as they were when it
// began; the first change to either list while the walk is under way copies both first
// (KeepListsForWalks), and the walk goes on over the copy. Walks nest, the innermost first in
// the chain. An entry of a copy is the object as it was; Alive tells whether it has gone since,
// from the deaths noted after the walk began (an address alone could be a newcomer's). An entry
// still in the object's own lists cannot have gone: it would have left them first.
class SceneObject::Walk {
public:
    explicit Walk(SceneObject& object)
        : owner_(&object), outer_(innermost_), deathsBefore_(detail::Deaths().size()) {
        ++detail::deathWatchers;
        innermost_ = this;
        ++object.walkers_;
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() {
        if (owner_) --owner_->walkers_;
        innermost_ = outer_;
        if (!outer_) Copies().clear();
        if (--detail::deathWatchers == 0) detail::Deaths().clear();
    }

    std::size_t componentCount() const {
        return owner_ ? owner_->components_.size() : children_ - components_;
    }
    Component* ComponentAt(std::size_t i) const {
        if (owner_) return owner_->components_[i].get();
        return static_cast<Component*>(Alive(Copies()[components_ + i]));
    }
    std::size_t childCount() const { return owner_ ? owner_->children_.size() : end_ - children_; }
    SceneObject* ChildAt(std::size_t i) const {
        if (owner_) return owner_->children_[i].get();
        return static_cast<SceneObject*>(Alive(Copies()[children_ + i]));
    }

    // Before `object`'s lists change: every walk still reading them goes over to a copy.
    static void KeepLists(SceneObject& object) {
        std::vector<Object*>& copies = Copies();
        for (Walk* walk = innermost_; walk && object.walkers_ != 0; walk = walk->outer_) {
            if (walk->owner_ != &object) continue;
            walk->components_ = copies.size();
            for (const auto& component : object.components_)
                copies.push_back(component.get());
            walk->children_ = copies.size();
            for (const auto& child : object.children_)
                copies.push_back(child.get());
            walk->end_ = copies.size();
            walk->owner_ = nullptr;
            --object.walkers_;
        }
    }

private:
    // The copies of every walk under way; emptied when the outermost ends.
    static std::vector<Object*>& Copies() { return copies_; }
    Object* Alive(Object* object) const {
        const std::vector<const Object*>& deaths = detail::Deaths();
        for (std::size_t k = deathsBefore_; k < deaths.size(); ++k) {
            if (deaths[k] == object) return nullptr;
        }
        return object;
    }

    static inline Walk* innermost_ = nullptr;
    static inline std::vector<Object*> copies_;
    SceneObject* owner_;  // none once the walk goes over its copy
    Walk* outer_;
    std::size_t deathsBefore_;
    std::size_t components_ = 0, children_ = 0, end_ = 0;  // the copy's parts in Copies()
};

void SceneObject::KeepListsForWalks() {
    Walk::KeepLists(*this);
}

void SceneObject::SyncComponents() {
    // Steps may add, remove or destroy components and objects, this one included: the walk goes
    // over them as they were when it began. Syncing twice is harmless, so objects that moved
    // during the walk come to no harm. The transform is passed over: it has no steps of its own,
    // so syncing it would change nothing that can be seen.
    Walk walk(*this);
    for (std::size_t i = 1; i < walk.componentCount(); ++i) {
        if (Component* component = walk.ComponentAt(i)) component->SyncState();
    }
    for (std::size_t i = 0; i < walk.childCount(); ++i) {
        if (SceneObject* child = walk.ChildAt(i)) child->SyncComponents();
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
    Walk walk(*this);
    for (std::size_t i = 0; i < walk.componentCount(); ++i) {
        if (Component* component = walk.ComponentAt(i)) component->RunDestroyStep();
    }
    for (std::size_t i = 0; i < walk.childCount(); ++i) {
        if (SceneObject* child = walk.ChildAt(i)) child->RunDestroySteps();
    }
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    std::unique_ptr<SceneObject> owned;
    if (parent_) {
        parent_->ListsChanging();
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
    if (newParent) newParent->ListsChanging();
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
