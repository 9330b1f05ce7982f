#pragma once

#include "game/core/observable_value.h"

namespace game {

// The languages of the game; also the column of every text table.
enum class Language {
    English = 0,
    ChinaSimplified = 1,
    ChinaTraditional = 2,
    Deutsch = 3,
    Japanese = 4,
    Espanol = 5,
    Francais = 6,
    Italiano = 7,
    Russian = 8,
    Korean = 9,
    None = 10,
};

// The current language that localized labels follow; English until set. It lives for the
// whole process, so the player data can hold it and labels can leave it in any order.
ObservableValue<Language>& CurrentLanguage();

}  // namespace game
