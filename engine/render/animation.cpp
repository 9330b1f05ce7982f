#include "engine/render/animation.h"

#include "engine/assets/field_codec.h"
#include "engine/assets/type_registry.h"

namespace engine {

void Animation::Register(TypeBuilder<Animation>& t) {
    t.Field("clip", &Animation::clip);
    t.Field("speed", &Animation::speed);
}

}  // namespace engine
