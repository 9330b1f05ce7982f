/*
 * Steps an index through a list of materials and shows the chosen one; start and click share
 * ApplySkybox, so the material at the starting index appears before any press.
 */
#include "game/effects/behaviours/skybox_rotator.h"

#include "engine/assets/field_codec.h"
#include "engine/input/input.h"
#include "engine/render/render_settings.h"

namespace game {

void Skybox_rotator::Register(engine::TypeBuilder<Skybox_rotator>& t) {
    t.Field("skyboxNameText", &Skybox_rotator::skyboxNameText);
    t.Field("skyboxes", &Skybox_rotator::skyboxes);
}

void Skybox_rotator::OnStart() {
    ApplySkybox();
}

void Skybox_rotator::OnUpdate() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    ++skyboxIndex;
    // With three materials, 2 becomes 3 and wraps to 0. An empty list also ends at 0, which
    // ApplySkybox turns away.
    if (skyboxIndex >= static_cast<int>(skyboxes.size())) skyboxIndex = 0;
    ApplySkybox();
}

void Skybox_rotator::ApplySkybox() {
    if (skyboxIndex < 0 || skyboxIndex >= static_cast<int>(skyboxes.size())) return;
    const std::shared_ptr<engine::Material>& material =
        skyboxes[static_cast<std::size_t>(skyboxIndex)];
    engine::RenderSettings::SetSkybox(material);
    if (skyboxNameText && material) skyboxNameText->text = material->name();
}

}  // namespace game
