#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/type_registry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

// A parsed tree of objects, shared by every instance made from it.
struct ObjectTree {
    struct ComponentSpec {
        std::shared_ptr<const ComponentType> type;
        bool enabled = true;
        std::vector<ComponentType::Setter> fields;
    };
    struct Node {
        std::string name;
        bool active = true;
        int layer = 0;
        Vector3 position;
        Vector3 rotation;  // Euler degrees
        // The rotation above as a quaternion, made once when read rather than per instance.
        Quaternion localRotation;
        Vector3 scale = Vector3::one();
        int parent = -1;
        std::vector<int> children;
        std::vector<ComponentSpec> components;
    };
    std::vector<Node> nodes;  // depth first, parents before children
    std::vector<int> roots;
    // Components over all nodes, so that building an instance allocates its list once.
    std::size_t componentCount = 0;
};

}  // namespace engine
