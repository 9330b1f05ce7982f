#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every weak reference to it; cleared when the object is destroyed.
struct Life {
    Object* object = nullptr;
};

// While any walk over plain pointers to objects is under way, the objects that go are noted
// here in the order they go, so that the walk can tell which of its own are gone.
inline int deathWatchers = 0;
inline std::vector<const Object*> deaths;
inline std::vector<const Object*>& Deaths() {
    return deaths;
}
}  // namespace detail

// Everything that can be destroyed: scene objects, components, assets.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int GetInstanceID() const { return id_; }

    // Whether Destroy was asked for (the object lives on until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    const std::shared_ptr<detail::Life>& life() const { return life_; }

protected:
    // Called by the owner just before the object goes, so references read as none from then on.
    void MarkDead() {
        if (!life_->object) return;
        life_->object = nullptr;
        if (detail::deathWatchers != 0) detail::Deaths().push_back(this);
    }

private:
    friend void Destroy(Object*);
    std::string name_;
    int id_;
    bool destroyRequested_ = false;
    std::shared_ptr<detail::Life> life_;
};

// A reference kept across frames to an object that may be destroyed; reads as none once the
// object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : life_(object ? static_cast<const Object*>(object)->life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->object ? static_cast<T*>(life_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<detail::Life> life_;
};

}  // namespace engine
