#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The unqualified name of a type as written in the source ("SoundManager" for game::SoundManager).
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string ShortTypeName() {
    return ShortTypeName(typeid(T));
}

}  // namespace engine
