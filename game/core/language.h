#pragma once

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

}  // namespace game
