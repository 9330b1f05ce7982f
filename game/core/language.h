#pragma once

#include "game/core/observable_value.h"

namespace game {

// The languages of the user interface; the value is the column of every text table.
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

// The language in force, English until set; `PlayerInfo.CurrLanguage` is this value. It lives
// for the whole process, so localized labels can leave it in any order, also at shutdown.
ObservableValue<Language>& CurrentLanguage();

}  // namespace game
