#pragma once

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/render/render_types.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace render_test {

// A fresh engine with the rendering types registered.
class RenderTest : public engine::testing::EngineTest {
protected:
    RenderTest() { engine::render::RegisterTypes(registry); }

    engine::TypeRegistry registry;
};

}  // namespace render_test
