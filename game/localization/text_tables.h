#pragma once

#include <array>
#include <string_view>

#include "game/localization/text_key.h"
#include "game/tables/pawn_kind.h"

// The constant texts behind LocalizingData, in the order of their keys. Callers use
// LocalizingData; the tables are open for the test that checks every cell.
namespace game::TextTables {

// One text per Language 0 to 9, in the order of the enumeration.
struct TextRow {
    std::array<std::string_view, 10> text;
};

// The message rows and the key of each; Quit is apart (QuitTexts).
extern const std::array<TextKey, 12> MessageKeys;
extern const std::array<TextRow, 12> MessageTexts;
// PawnKind 0 to 22.
extern const std::array<TextRow, 23> FighterNames;
// PawnKind 0 to 21.
extern const std::array<TextRow, 22> FighterDescs;
// Planet 0 to 25.
extern const std::array<TextRow, 26> PlanetNames;
// The lobby's quit question, which the other tables lack.
extern const TextRow QuitTexts;

}  // namespace game::TextTables
