#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "game/core/language.h"
#include "game/core/observable_value.h"

namespace engine {
class Text;
template <class C>
class TypeBuilder;
}  // namespace engine

namespace game {

// One text in each of the ten languages, set by the layout; any of them may be missing.
struct LocalizedStrings {
    std::optional<std::string> Korean;
    std::optional<std::string> English;
    std::optional<std::string> ChinaSimplified;
    std::optional<std::string> ChinaTraditional;
    std::optional<std::string> Deutsch;
    std::optional<std::string> Japanese;
    std::optional<std::string> Espanol;
    std::optional<std::string> Francais;
    std::optional<std::string> Italiano;
    std::optional<std::string> Russian;

    // The text of a language as stored; None means the current language, and anything
    // outside the ten languages gives the English text.
    std::optional<std::string> Text(Language language) const;

protected:
    // The field of one of the ten languages, or none for any other value.
    const std::optional<std::string>* Find(Language language) const;
    template <class C>
    static void RegisterStrings(engine::TypeBuilder<C>& t);
};

// A plain holder of one text in the ten languages, for labels to take over.
class LocalizeString : public engine::Component, public LocalizedStrings {
public:
    static void Register(engine::TypeBuilder<LocalizeString>& t);
};

// A text label that shows its own text of the current language and follows every change of
// it for as long as it exists, shown or hidden. "\n" in a text is a line break.
class LocalizeText : public engine::Component, public LocalizedStrings {
public:
    static void Register(engine::TypeBuilder<LocalizeText>& t);

    // Takes over the ten texts of `source` and shows the current one.
    void SetLocalizeString(const LocalizeString& source);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Refresh();

    engine::Ref<engine::Text> label;
    // Where the label subscribed, so that it leaves the same one.
    ObservableValue<Language>* subscribed_ = nullptr;
};

}  // namespace game
