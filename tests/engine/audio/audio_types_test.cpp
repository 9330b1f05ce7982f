/*
 * Follows an audio source from JSON text to a playing component. The template reader asks the
 * options' asset callback for the clip by name and kind, and the instantiated object must then
 * hold that very clip along with the volume and loop values from the text. The source plays
 * without a call to Play, since the template leaves playOnAwake unset.
 */
#include "engine/audio/audio_types.h"

#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using AudioTypesTest = testing::EngineTest;

TEST_F(AudioTypesTest, ASourceInATemplatePlaysItsClipWhenCreated) {
    TypeRegistry registry;
    audio::RegisterTypes(registry);
    auto clip = std::make_shared<AudioClip>("MainBgm", 60.0f);
    TemplateReadOptions options;
    options.label = "sounds:Music";
    options.assets = [clip](std::string_view name,
                            AssetKind kind) -> Result<std::shared_ptr<Asset>> {
        // Both name and kind must match; any other request gets a null asset, so a wrong lookup
        // shows up in the clip comparison below.
        if (name == "MainBgm" && kind == AssetKind::AudioClip) return clip;
        return std::shared_ptr<Asset>();
    };

    auto music = ReadTemplate(R"({"components": [
        {"type": "AudioListener"},
        {"type": "AudioSource", "fields": {"clip": "MainBgm", "volume": 0.1, "loop": true}}]})",
                              "Music", options);
    ASSERT_TRUE(music) << "see the log";
    auto* source = Instantiate(*music)->GetComponent<AudioSource>();

    EXPECT_EQ(source->clip, clip);
    EXPECT_FLOAT_EQ(source->volume, 0.1f);
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying()) << "plays on creation by default";
}

}  // namespace
}  // namespace engine
