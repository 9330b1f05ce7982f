/*
 * Holds the one process-wide language value, built on first call.
 */
#include "game/core/language.h"

namespace game {

ObservableValue<Language>& CurrentLanguage() {
    static ObservableValue<Language> current(Language::English);
    return current;
}

}  // namespace game
