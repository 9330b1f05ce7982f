#include "engine/render/light.h"

#include "engine/assets/field_codec.h"

#include "engine/assets/type_registry.h"

namespace engine {

void Light::Register(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("shadows", &Light::shadows);
}

}  // namespace engine
