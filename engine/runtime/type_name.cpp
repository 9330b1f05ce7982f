/*
 * Demangles a type's name and strips its namespaces, keeping the mangled name where demangling
 * fails.
 */
#include "engine/runtime/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, but not those inside template arguments.
    const std::size_t angle = name.find('<');
    // The search runs backwards from the first angle bracket: "a::Box<b::C>" gives "Box<b::C>".
    // Without a bracket it covers the whole name.
    const std::size_t colons = name.rfind("::", angle);
    if (colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace engine
