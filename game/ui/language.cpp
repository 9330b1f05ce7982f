/*
 * Holds the one current-language value, built on the first call.
 */
#include "game/ui/language.h"

namespace game {

ObservableValue<Language>& CurrentLanguage() {
    static ObservableValue<Language> current(Language::English);
    return current;
}

}  // namespace game
