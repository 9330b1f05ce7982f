#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/type_registry.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

// Templates and scenes as JSON.
//
// A template is one object:
//   {
//     "name": "Fighter",                 the root may leave it out: it takes the asset's name
//     "active": true, "layer": 0,        optional: true, 0 (0 to 31)
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                                        local values, optional; rotation in Euler degrees
//     "components": [
//       {"type": "Fighter", "enabled": true, "fields": {"AttackDistance": 12,
//                                                      "MuzzleTF": "Body/Muzzle"}}
//     ],
//     "children": [ {"name": "Body", ...} ]
//   }
// A scene is {"objects": [object, ...]}, its root objects; references in a scene name the
// root object first ("Game/Camera"). Keys starting with "//" are notes and are ignored.

namespace engine {

class Scene;
class Transform;

// Looks up an asset that a template field names: the asset, none when there is no such asset,
// or the reason it could not be had.
using AssetLookup =
    std::function<Result<std::shared_ptr<Asset>>(std::string_view name, AssetKind kind)>;

struct TemplateReadOptions {
    // How errors name the file, e.g. "gui:Loading" (bundle and asset) or a path.
    std::string label;
    // Where asset references are found; the open bundles when not given.
    AssetLookup assets;
    // The current registry when not given.
    const TypeRegistry* registry = nullptr;
};

// Parses and checks a template or a scene. Every problem is logged as an error naming the file
// and the JSON path, e.g. `gui:Loading: /children/2/components/0/fields/MuzzleTF: no child
// "Body/Muzzle"`; the result is then none.
std::shared_ptr<Template> ReadTemplate(std::string_view jsonText, std::string name,
                                       const TemplateReadOptions& options = {});
std::shared_ptr<SceneAsset> ReadScene(std::string_view jsonText, std::string name,
                                      const TemplateReadOptions& options = {});

// Builds a fresh copy of the template under `parent` (none: at the root of the active scene),
// with local position, rotation and scale as the template has them. References inside the
// template point into the new copy. Every object is built and every field set before any
// step runs; then creation and enable steps run as for any object that becomes active.
SceneObject* Instantiate(const Template& original, Transform* parent = nullptr);
// As above, with the root placed at a world position and rotation before any step runs.
SceneObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr);

enum class LoadSceneMode { Single, Additive };

// Single: destroys every loaded scene but the one kept across loads, then loads this one as a
// new active scene. Additive: adds it beside the others, leaving the active scene as it is
// (unless there is none).
Scene* LoadScene(const SceneAsset& scene, LoadSceneMode mode);

}  // namespace engine
