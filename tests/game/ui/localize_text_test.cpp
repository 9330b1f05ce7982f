/*
 * Checks that labels show the text of the current language, follow its changes and stop following
 * once destroyed. The current language is one value shared by all tests here, so the fixture sets
 * it to English before and after each one. A change of that value reaches the labels through
 * OnChanged, and each label writes the chosen string into the Text component beside it. Text() is
 * checked on its own, since it returns the stored string, and so are the two other sources of
 * strings, a holder component and a layout.
 */
#include "game/ui/localize_text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/assets/template.h"
#include "engine/assets/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "game/flow/process.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;

class LocalizeTextTest : public engine::testing::EngineTest {
protected:
    LocalizeTextTest() { CurrentLanguage().Value(Language::English); }
    ~LocalizeTextTest() override {
        // The engine has to end first: that destroys the remaining labels, and only then must no
        // subscription be left.
        EndEngine();
        EXPECT_EQ(CurrentLanguage().OnChanged.Count(), 0u) << "labels leave when they go";
        CurrentLanguage().Value(Language::English);
    }

    // A label object with its text and a LocalizeText whose texts name their language.
    LocalizeText* MakeLabel(const std::string& name, engine::Transform* parent = nullptr) {
        // The object is created inactive so that the strings are in place before activation makes
        // the label show one.
        SceneObject* object = SceneObject::CreateInactive(name, parent);
        texts[name] = object->AddComponent<engine::Text>();
        auto* label = object->AddComponent<LocalizeText>();
        label->English = name + " en";
        label->Deutsch = name + " de";
        label->Japanese = name + " ja";
        label->Korean = name + " ko";
        object->SetActive(true);
        return label;
    }
    std::string Shown(const std::string& name) { return texts.at(name)->text; }

    std::map<std::string, engine::Text*> texts;
};

TEST_F(LocalizeTextTest, ShowsTheCurrentLanguageOnCreation) {
    // The language changes before the label exists, so no change event reaches it and it must read
    // the current value itself.
    CurrentLanguage().Value(Language::Deutsch);
    MakeLabel("Title");
    EXPECT_EQ(Shown("Title"), "Title de");
}

TEST_F(LocalizeTextTest, LabelsOfHiddenWindowsFollowTheLanguageAndAnEqualValueRefreshesNothing) {
    SceneObject* window = SceneObject::Create("Window");
    MakeLabel("Shown");
    MakeLabel("Hidden", window->transform());
    window->SetActive(false);
    EXPECT_EQ(Shown("Hidden"), "Hidden en");

    CurrentLanguage().Value(Language::Japanese);
    EXPECT_EQ(Shown("Shown"), "Shown ja");
    EXPECT_EQ(Shown("Hidden"), "Hidden ja");

    // The text set by hand acts as a marker: a refresh would replace it with "Shown ja". Setting
    // Japanese again is no change, so the marker stays.
    texts["Shown"]->text = "changed by hand";
    CurrentLanguage().Value(Language::Japanese);
    EXPECT_EQ(Shown("Shown"), "changed by hand");
}

// Covers a language without a text, None, and a number outside the known languages. The label
// keeps the English text from its creation in all three cases.
TEST_F(LocalizeTextTest, MissingTextsAndUnknownLanguagesLeaveTheLabelAsItWas) {
    MakeLabel("Title");
    CurrentLanguage().Value(Language::Russian);  // no Russian text
    EXPECT_EQ(Shown("Title"), "Title en");
    CurrentLanguage().Value(Language::None);
    EXPECT_EQ(Shown("Title"), "Title en");
    CurrentLanguage().Value(static_cast<Language>(42));
    EXPECT_EQ(Shown("Title"), "Title en");
}

TEST_F(LocalizeTextTest, ADestroyedLabelNoLongerRefreshesWhileOthersDo) {
    LocalizeText* gone = MakeLabel("Gone");
    MakeLabel("Stays");
    const std::size_t subscribed = CurrentLanguage().OnChanged.Count();
    // Destroys only the LocalizeText component. The object and its Text stay, so the old text can
    // still be read below.
    engine::DestroyImmediate(gone);
    EXPECT_EQ(CurrentLanguage().OnChanged.Count(), subscribed - 1);

    CurrentLanguage().Value(Language::Korean);
    EXPECT_EQ(Shown("Gone"), "Gone en");
    EXPECT_EQ(Shown("Stays"), "Stays ko");
}

TEST_F(LocalizeTextTest, ABackslashNBecomesALineBreakOnlyOnTheLabel) {
    LocalizeText* label = MakeLabel("Hint");
    // The doubled backslash puts a backslash and the letter n into the string, not a line break.
    // The label turns both pairs into line breaks when it shows the text, while the stored string
    // keeps them.
    label->Italiano = "one\\ntwo\\n";
    CurrentLanguage().Value(Language::Italiano);
    EXPECT_EQ(Shown("Hint"), "one\ntwo\n");
    EXPECT_EQ(label->Text(Language::Italiano), "one\\ntwo\\n");
}

// None stands for the current language, so with Deutsch current it gives "Title de", and with None
// current as well it falls back to English. The unknown number 11 also gives English. Russian is a
// known language without a text, and there the answer is nullopt, not English.
TEST_F(LocalizeTextTest, TextGivesTheStoredStringWithEnglishAsTheFallback) {
    LocalizeText* label = MakeLabel("Title");
    struct Case {
        Language current;
        Language asked;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {Language::English, Language::Korean, "Title ko"},
        {Language::Deutsch, Language::Korean, "Title ko"},
        {Language::Deutsch, Language::None, "Title de"},
        {Language::None, Language::None, "Title en"},
        {Language::English, static_cast<Language>(11), "Title en"},
        {Language::English, Language::Russian, std::nullopt},
    };
    for (const Case& c : cases) {
        CurrentLanguage().Value(c.current);
        EXPECT_EQ(label->Text(c.asked), c.expected)
            << static_cast<int>(c.current) << " " << static_cast<int>(c.asked);
    }
}

TEST_F(LocalizeTextTest, TakesOverTheTextsOfAHolder) {
    LocalizeText* label = MakeLabel("Title");
    auto* holder = SceneObject::Create("Holder")->AddComponent<LocalizeString>();
    holder->Italiano = "Titolo";
    holder->Deutsch = "Titel";
    EXPECT_EQ(holder->Text(Language::Italiano), "Titolo");

    CurrentLanguage().Value(Language::Italiano);
    EXPECT_EQ(Shown("Title"), "Title en") << "the label has no Italian text yet";
    // The label refreshes at once, with no change of language in between.
    label->SetLocalizeString(*holder);
    EXPECT_EQ(Shown("Title"), "Titolo");
    CurrentLanguage().Value(Language::Deutsch);
    EXPECT_EQ(Shown("Title"), "Titel");
    // The holder has no English text, so the label's own "Title en" is lost and not kept as a
    // fallback.
    EXPECT_EQ(label->Text(Language::English), std::nullopt) << "every text is taken over";
}

// Strings in a layout's fields end up in both component types, and null means no text for that
// language. A number in place of a string makes the whole layout fail to read and logs the reason.
TEST_F(LocalizeTextTest, ALayoutCarriesTheTexts) {
    engine::TypeRegistry registry;
    RegisterTypes(registry);
    auto layout = engine::ReadTemplate(R"({"components": [
        {"type": "Text"},
        {"type": "LocalizeText", "fields": {"English": "Start", "Deutsch": "Los", "Korean": null}},
        {"type": "LocalizeString", "fields": {"Francais": "Partir"}}]})",
                                       "Button");
    ASSERT_TRUE(layout) << (log.Lines().empty() ? "" : log.Lines().front().text);
    CurrentLanguage().Value(Language::Deutsch);
    SceneObject* button = engine::Instantiate(*layout);
    EXPECT_EQ(button->GetComponent<engine::Text>()->text, "Los");
    EXPECT_EQ(button->GetComponent<LocalizeText>()->Text(Language::Korean), std::nullopt);
    EXPECT_EQ(button->GetComponent<LocalizeString>()->Text(Language::Francais), "Partir");

    EXPECT_FALSE(engine::ReadTemplate(
        R"({"components": [{"type": "LocalizeText", "fields": {"English": 3}}]})", "Bad"));
    EXPECT_TRUE(log.Contains("expected a text"));
}

}  // namespace
}  // namespace game
