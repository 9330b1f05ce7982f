#pragma once

#include <cstddef>
#include <string>

#include "engine/runtime/type_name.h"
#include "engine/scene/scene.h"

namespace game {

// Base of the manager components, each reached only through T::Instance().
template <class T>
class Singleton : public engine::Component {
public:
    // The live instance; else the first active T in the loaded scenes; else a new object
    // "(singleton) <type>" with a T, kept across scene loads.
    static T* Instance() {
        if (T* live = instance.get()) return live;
        // The search tests every component of the scenes; with no T in being it finds none.
        if (existing_ > 0) {
            instance = engine::FindObjectOfType<T>();
            if (T* found = instance.get()) return found;
        }
        engine::SceneObject* object =
            engine::SceneObject::Create("(singleton) " + engine::ShortTypeName<T>());
        T* created = object->AddComponent<T>();
        instance = created;
        engine::DontDestroyOnLoad(object);
        return created;
    }

    // The instance Instance() made or found, while it lives; never searches nor creates, so
    // readers that must change nothing (and run every frame) can use it.
    static T* Existing() { return instance.get(); }

protected:
    Singleton() { ++existing_; }
    ~Singleton() override { --existing_; }

    static inline engine::Ref<T> instance;

private:
    // The T objects not yet freed, whatever their state.
    static inline std::size_t existing_ = 0;
};

}  // namespace game
