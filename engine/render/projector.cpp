/*
 * Ties three template field names to the projector's members, so templates can set its material
 * and projection.
 */
#include "engine/render/projector.h"

#include "engine/assets/field_codec.h"

#include "engine/assets/type_registry.h"

namespace engine {

void Projector::Register(TypeBuilder<Projector>& t) {
    t.Field("material", &Projector::material);
    t.Field("orthographic", &Projector::orthographic);
    t.Field("orthographicSize", &Projector::orthographicSize);
}

}  // namespace engine
