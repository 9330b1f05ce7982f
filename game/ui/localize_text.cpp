/*
 * Reads the ten language texts of a component from layout data, where null means no text, and
 * picks one by language. LocalizeText subscribes its Refresh to the shared current language on
 * creation, updates its label on each change and unsubscribes on destruction. Texts handed over by
 * SetLocalizeString go through the same Refresh.
 */
#include "game/ui/localize_text.h"

#include "engine/assets/field_codec.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

// A text that a layout may leave out or set to null: none.
template <>
struct engine::FieldCodec<std::optional<std::string>> {
    static bool Read(const engine::Json& json, std::optional<std::string>& out,
                     FieldReader& reader) {
        // Null clears the value, while an empty string is kept as a present text. When the string
        // read fails, out keeps what it had.
        if (json.is_null()) {
            out.reset();
            return true;
        }
        std::string text;
        if (!FieldCodec<std::string>::Read(json, text, reader)) return false;
        out = std::move(text);
        return true;
    }
};

namespace game {

const std::optional<std::string>* LocalizedStrings::Find(Language language) const {
    switch (language) {
        case Language::English:
            return &English;
        case Language::ChinaSimplified:
            return &ChinaSimplified;
        case Language::ChinaTraditional:
            return &ChinaTraditional;
        case Language::Deutsch:
            return &Deutsch;
        case Language::Japanese:
            return &Japanese;
        case Language::Espanol:
            return &Espanol;
        case Language::Francais:
            return &Francais;
        case Language::Italiano:
            return &Italiano;
        case Language::Russian:
            return &Russian;
        case Language::Korean:
            return &Korean;
        default:
            return nullptr;
    }
}

std::optional<std::string> LocalizedStrings::Text(Language language) const {
    if (language == Language::None) language = CurrentLanguage().Value();
    // Only a value outside the ten falls back to English, for instance None when the current
    // language is itself None. A listed language whose text is missing returns none.
    const std::optional<std::string>* field = Find(language);
    return field ? *field : English;
}

template <class C>
void LocalizedStrings::RegisterStrings(engine::TypeBuilder<C>& t) {
    t.Field("Korean", &C::Korean);
    t.Field("English", &C::English);
    t.Field("ChinaSimplified", &C::ChinaSimplified);
    t.Field("ChinaTraditional", &C::ChinaTraditional);
    t.Field("Deutsch", &C::Deutsch);
    t.Field("Japanese", &C::Japanese);
    t.Field("Espanol", &C::Espanol);
    t.Field("Francais", &C::Francais);
    t.Field("Italiano", &C::Italiano);
    t.Field("Russian", &C::Russian);
}

void LocalizeString::Register(engine::TypeBuilder<LocalizeString>& t) {
    RegisterStrings(t);
}

void LocalizeText::Register(engine::TypeBuilder<LocalizeText>& t) {
    RegisterStrings(t);
}

void LocalizeText::OnCreate() {
    subscribed_ = &CurrentLanguage();
    subscribed_->OnChanged.Add({this, &LocalizeText::Refresh});
    label = GetComponent<engine::Text>();
    Refresh();
}

void LocalizeText::OnDestroy() {
    // Names the same receiver and operation as the Add in OnCreate, so the two pairs must stay
    // alike.
    if (subscribed_) subscribed_->OnChanged.Remove({this, &LocalizeText::Refresh});
    subscribed_ = nullptr;
}

void LocalizeText::Refresh() {
    engine::Text* shown = label.get();
    if (!shown) return;
    const std::optional<std::string>* field = Find(CurrentLanguage().Value());
    // A language without a text leaves the label showing what it had.
    if (!field || !*field) return;
    std::string text = **field;
    // Turns the two characters backslash and n into one line break: a match at index 1 is replaced
    // there and the search resumes at 2.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    shown->text = std::move(text);
}

void LocalizeText::SetLocalizeString(const LocalizeString& source) {
    // Assigns only the text part of the object, so the label and the subscription stay this
    // component's own.
    static_cast<LocalizedStrings&>(*this) = static_cast<const LocalizedStrings&>(source);
    Refresh();
}

}  // namespace game
