#pragma once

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
        instance = engine::FindObjectOfType<T>();
        if (T* found = instance.get()) return found;
        engine::SceneObject* object =
            engine::SceneObject::Create("(singleton) " + engine::ShortTypeName<T>());
        T* created = object->AddComponent<T>();
        instance = created;
        engine::DontDestroyOnLoad(object);
        return created;
    }

    // As Instance(), but none instead of a new object: for readers that must change nothing.
    static T* Existing() {
        if (T* live = instance.get()) return live;
        return engine::FindObjectOfType<T>();
    }

protected:
    static inline engine::Ref<T> instance;
};

}  // namespace game
