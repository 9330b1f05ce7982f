/*
 * Binds each wind setting to a template field of the same name; for the enum behind "mode", the
 * header supplies the table of names.
 */
#include "engine/render/wind_zone.h"

#include "engine/assets/field_codec.h"

#include "engine/assets/type_registry.h"

namespace engine {

void WindZone::Register(TypeBuilder<WindZone>& t) {
    t.Field("mode", &WindZone::mode);
    t.Field("radius", &WindZone::radius);
    t.Field("windMain", &WindZone::windMain);
    t.Field("windTurbulence", &WindZone::windTurbulence);
    t.Field("windPulseMagnitude", &WindZone::windPulseMagnitude);
    t.Field("windPulseFrequency", &WindZone::windPulseFrequency);
}

}  // namespace engine
