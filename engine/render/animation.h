#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

template <class C>
class TypeBuilder;

// A model's keyframed animation. Headless, it keeps what a front end would play it with.
class Animation final : public Component {
public:
    static void Register(TypeBuilder<Animation>& t);

    // The name of the clip played; empty for none.
    std::string clip;
    // Playback speed: 1 is the clip's own pace.
    float speed = 1;
};

}  // namespace engine
