/*
 * Tells the shaders of a planet model where their sun is. The start looks up the three part
 * renderers by child name, and each update sends one shared vector to each of them under a
 * property name of its own. The parts are looked up only at the start, while the sun is checked
 * again at each update.
 */
#include "game/effects/behaviours/light_source.h"

#include "engine/assets/field_codec.h"
#include "engine/math/vector4.h"

namespace game {

namespace {

// The first child with the name wins. Without one both references are set to null, which Light
// later takes as nothing to do.
void FindPart(const engine::Transform* model, std::string_view name,
              engine::Ref<engine::SceneObject>& object, engine::Ref<engine::Renderer>& renderer) {
    // A direct child only: a name with "/" would look deeper.
    engine::Transform* part = nullptr;
    for (int i = 0; i < model->childCount(); ++i) {
        engine::Transform* child = model->GetChild(i);
        if (child->gameObject()->name() == name) {
            part = child;
            break;
        }
    }
    object = part ? part->gameObject() : nullptr;
    renderer = part ? part->GetComponent<engine::Renderer>() : nullptr;
}

void Light(engine::Renderer* renderer, engine::MaterialPropertyBlock& block, std::string_view name,
           engine::Vector3 toSun) {
    block = engine::MaterialPropertyBlock();
    if (!renderer) return;
    // The renderer's present values are read first, so that setting the block back changes this
    // one property and keeps the others.
    renderer->GetPropertyBlock(block);
    block.SetVector(name, engine::Vector4(toSun, 0));
    renderer->SetPropertyBlock(block);
}

}  // namespace

void LightSource::Register(engine::TypeBuilder<LightSource>& t) {
    t.Field("Sun", &LightSource::Sun);
}

void LightSource::OnStart() {
    selfObject = gameObject();
    FindPart(transform(), "Planet", planetObject, planetRenderer);
    FindPart(transform(), "Atmosphere", atmosphereObject, atmosphereRenderer);
    FindPart(transform(), "Rings", ringsObject, ringsRenderer);
}

void LightSource::OnUpdate() {
    if (!Sun || !selfObject) return;
    sunTransform = Sun->transform();
    // Not normalised, so its length is the distance: a sun at (10, 0, 0) and a planet at (4, 0, 0)
    // give (6, 0, 0).
    const engine::Vector3 toSun = sunTransform->position() - selfObject->transform()->position();
    Light(planetRenderer.get(), planetProperties, "_LightSource", toSun);
    Light(atmosphereRenderer.get(), atmosphereProperties, "_LightSourceAtmo", toSun);
    Light(ringsRenderer.get(), ringsProperties, "_LightSourceRings", toSun);
}

}  // namespace game
