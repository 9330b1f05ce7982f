#pragma once

#include <cstdint>
#include <string_view>

#include "game/localization/text_key.h"
#include "game/tables/pawn_kind.h"

namespace game {

// The texts that screens set from code, in the language in force (read at every call, nothing
// cached). A key without a row, or a language outside English to Korean, gives the empty text.
// The texts are constants of the program: a lookup allocates nothing.
class LocalizingData {
public:
    LocalizingData() = delete;

    static std::string_view Localize(TextKey key);
    // The player's kinds, Berserker1 to Interceptor1.
    static std::string_view FighterName(PawnKind kind);
    // The player's kinds Berserker1 to Infinity1.
    static std::string_view FighterDesc(PawnKind kind);
    // Planet 0 to 25.
    static std::string_view PlanetName(std::int32_t planet);
};

}  // namespace game
