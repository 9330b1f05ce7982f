/*
 * Looks up display texts in constant tables and returns them as views in the current language. A
 * message key is searched for in a key list, while a fighter kind or a planet number is itself the
 * row index. Both ways end in a row pointer, null when there is no row, and one shared step turns
 * that pointer into the text of the current language's column. A missing row and a language
 * without a column both come out as an empty view, so callers get no separate error signal.
 */
#include "game/localization/localizing_data.h"

#include <array>
#include <cstddef>

#include "game/core/language.h"
#include "game/localization/text_tables.h"

namespace game {
namespace {

using TextTables::TextRow;

// The key is tested before the language is read.
template <std::size_t N>
const TextRow* RowAt(const std::array<TextRow, N>& rows, long long index) {
    // The cast to unsigned lets one comparison reject both ends: a negative index turns into a
    // huge number, above any table size. With the 26 planets, 25 passes, while 26 and -1 both give
    // nullptr.
    if (static_cast<unsigned long long>(index) >= N) return nullptr;
    return &rows[static_cast<std::size_t>(index)];
}

// The last step of every lookup here. It accepts the null that RowAt and MessageRow return for an
// unknown key, so the public functions can pass their result on unchecked. The view refers to the
// constant table cell, not to a temporary. An empty result may also be a real cell, since a few
// cells hold an empty text.
std::string_view InLanguage(const TextRow* row) {
    if (!row) return {};
    // The language's number is used directly as the column, so the cells of every row must stand
    // in the order of the language values. Being unsigned, a negative value becomes a large one
    // and is caught by the size test below.
    const auto column = static_cast<unsigned>(CurrentLanguage().Value());
    if (column >= row->text.size()) return {};
    return row->text[column];
}

// Finds the row of a message by linear search, because the keys that have texts are not contiguous
// and their values cannot serve as an index. TextKey::GemOver has the value 8 but is found at
// position 3, so the result is MessageTexts[3].
const TextRow* MessageRow(TextKey key) {
    // Quit has its own row outside the two parallel arrays. Without this test the search would run
    // to its end and the quit question would come out empty.
    if (key == TextKey::Quit) return &TextTables::QuitTexts;
    // The bound comes from the keys alone, and the same position is then used in MessageTexts, so
    // that array needs a row for each key.
    for (std::size_t i = 0; i < TextTables::MessageKeys.size(); ++i) {
        if (TextTables::MessageKeys[i] == key) return &TextTables::MessageTexts[i];
    }
    // Reached for enumerators that have no text, such as Plating, GemLack or Nuclear, and for any
    // value that is no enumerator. InLanguage turns it into the empty text.
    return nullptr;
}

}  // namespace

std::string_view LocalizingData::Localize(TextKey key) {
    return InLanguage(MessageRow(key));
}

// The kind's number is the row index, so the 23 rows answer the values 0 to 22 and any other kind
// gives the empty text.
std::string_view LocalizingData::FighterName(PawnKind kind) {
    return InLanguage(RowAt(TextTables::FighterNames, static_cast<long long>(kind)));
}

// This table is one row shorter than the names: the value 22, the last row of FighterNames, has a
// name but gets an empty description here.
std::string_view LocalizingData::FighterDesc(PawnKind kind) {
    return InLanguage(RowAt(TextTables::FighterDescs, static_cast<long long>(kind)));
}

// The planet number needs no check by the caller: it is widened with its sign kept, and RowAt
// refuses negative numbers and those from 26 up.
std::string_view LocalizingData::PlanetName(std::int32_t planet) {
    return InLanguage(RowAt(TextTables::PlanetNames, planet));
}

}  // namespace game
