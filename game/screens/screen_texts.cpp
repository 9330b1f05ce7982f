/*
 * Turns upgrade levels and planet indices into the numbers and titles that screens show, with
 * ScaledStat building on LevelFactor.
 */
#include "game/screens/screen_texts.h"

#include "engine/math/mathf.h"
#include "engine/runtime/text.h"
#include "game/localization/localizing_data.h"

namespace game {

float LevelFactor(std::uint8_t level) {
    return static_cast<float>(level) / 10.0f + 1.0f;
}

std::int32_t ScaledStat(float stat, std::uint8_t level) {
    const float product = stat * LevelFactor(level);
    return engine::Mathf::TruncToInt(product);
}

std::string PlanetTitle(std::int32_t planet) {
    // Widened before adding 1, so the largest index cannot overflow.
    return engine::ToText(static_cast<long long>(planet) + 1) + ". " +
           std::string(LocalizingData::PlanetName(planet));
}

}  // namespace game
