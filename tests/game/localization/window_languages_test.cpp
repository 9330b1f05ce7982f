/*
 * Presses the buttons of the language window through the GUI fixture and watches what a press may
 * change: the language in force, the check marks, the label texts and the stored "Language"
 * setting. A language button changes the language in force at once, as a preview that labels
 * outside the window follow too. OK then stores that language, while "Cancle" and "AllBack" put
 * back the one found at opening. The tests read labels, marks and settings directly, so a preview
 * that leaked into the settings would show.
 */
#include "game/localization/window_languages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/settings.h"
#include "game/ui/localize_text.h"
#include "support/ui_fixture.h"

namespace game {
namespace {

using engine::Settings;

// The name is that of the object in the layout, used to find both the button and its "Check"
// child. It is not the caption: "Pycckij" is captioned in Cyrillic.
struct LanguageButton {
    const char* name;
    Language language;
};
// The buttons of the layout, in the order the window binds them.
constexpr LanguageButton kButtons[] = {
    {"English", Language::English},
    {"ChinaSimplified", Language::ChinaSimplified},
    {"ChinaTraditional", Language::ChinaTraditional},
    {"Deutsch", Language::Deutsch},
    {"Pycckij", Language::Russian},
    {"Japan", Language::Japanese},
    {"Francais", Language::Francais},
    {"Korea", Language::Korean},
    {"Italiano", Language::Italiano},
    {"Espanol", Language::Espanol},
};

class WindowLanguagesTest : public testing::GuiTest {
protected:
    WindowLanguagesTest() {
        window = Gui()->RegistWindow<Window_Languages>("Languages", WindowType::Languages, false);
        // Another window's labels, hidden, to see that the preview reaches every label.
        other = Gui()->RegistWindow<WindowBase>("Login", WindowType::Login, false);
    }

    // Callers drop the result and go on with the window member, as registering has already built
    // the children that the tests look up.
    Window_Languages* Open() {
        return dynamic_cast<Window_Languages*>(Gui()->OpenWindow(WindowType::Languages));
    }
    bool IsOpen() const { return Gui()->GetOpenWindow(WindowType::Languages) != nullptr; }
    // The languages whose mark shows.
    std::vector<Language> Marked() const {
        // Every button is visited, so comparing the result with a one-element list proves both
        // that the right mark shows and that the other nine are off.
        std::vector<Language> shown;
        for (const LanguageButton& button : kButtons) {
            if (Child(window, {button.name, "Check"})->activeSelf())
                shown.push_back(button.language);
        }
        return shown;
    }
    std::string Title() const { return TextAt(window, {"Title"})->text; }
    std::string OtherLabel() const { return TextAt(other, {"Guest", "Label"})->text; }
    std::string Caption(const char* button) const {
        return TextAt(window, {button, "Label"})->text;
    }
    // Complements Settings::HasKey, which can be true for a value set in memory but not yet
    // written to disk.
    bool SettingsFileExists() const {
        return std::filesystem::exists(dataFolder() / "settings.json");
    }

    Window_Languages* window = nullptr;
    WindowBase* other = nullptr;
};

TEST_F(WindowLanguagesTest, TheLayoutCarriesEveryButtonAndMark) {
    ASSERT_TRUE(window);
    EXPECT_EQ(window->checkMarks.size(), 10u);
    for (const LanguageButton& button : kButtons) {
        ASSERT_TRUE(Child(window, {button.name})->GetComponent<engine::Button>()) << button.name;
        // Compares object pointers, so a mark wired to another button's "Check" fails here
        // although both objects exist. Together with the size of ten this leaves no room for an
        // extra entry.
        EXPECT_EQ(window->checkMarks.at(button.language).get(),
                  Child(window, {button.name, "Check"}));
    }
    for (const char* name : {"AllBack", "OK", "Cancle"})
        EXPECT_TRUE(Child(window, {name})->GetComponent<engine::Button>()) << name;
    EXPECT_EQ(Title(), "Language");
    EXPECT_EQ(Caption("Cancle"), "Cancel");
    EXPECT_EQ(Caption("Pycckij"), "\u0420\u0443\u0441\u0441\u043A\u0438\u0439");
    ExpectNoErrors();
}

TEST_F(WindowLanguagesTest, EveryLabelOfEveryLanguageIsSet) {
    std::vector<LocalizeText*> labels;
    for (auto* root : {window->transform(),
                       Gui()
                           ->RegistWindow<WindowBase>("MessageBox", WindowType::MessageBox, false)
                           ->transform()}) {
        for (LocalizeText* label : root->gameObject()->GetComponentsInChildren<LocalizeText>(true))
            labels.push_back(label);
    }
    // Without a lower bound the loops below would pass on an empty list and prove nothing.
    ASSERT_GE(labels.size(), 15u);
    for (const LocalizeText* label : labels) {
        // Relies on the languages being numbered 0 to 9 without gaps; a language added at 10 would
        // not be covered until this bound grows.
        for (int language = 0; language < 10; ++language) {
            const auto text = label->Text(static_cast<Language>(language));
            EXPECT_TRUE(text && !text->empty()) << label->gameObject()->name() << " " << language;
        }
    }
}

TEST_F(WindowLanguagesTest, EachButtonPreviewsItsLanguageOnEveryLabelAndMarksIt) {
    Open();
    EXPECT_EQ(Marked(), std::vector<Language>{Language::English});
    for (const LanguageButton& button : kButtons) {
        // Taken anew for each press, so the difference is that press alone. The first pass presses
        // English, which is already in force, and must still click once.
        const std::size_t clicks = Plays();
        ASSERT_TRUE(Press(window, {button.name}));
        EXPECT_EQ(CurrentLanguage().Value(), button.language) << button.name;
        EXPECT_EQ(Marked(), std::vector<Language>{button.language}) << button.name;
        EXPECT_EQ(Plays(), clicks + 1);
        EXPECT_TRUE(IsOpen());
    }
    // The loop ends on the last entry of kButtons, Espanol, so the labels are Spanish here.
    // Reordering the table changes these two expectations.
    EXPECT_EQ(Title(), "Idioma");
    EXPECT_EQ(OtherLabel(), "Jugar como invitado") << "a hidden window's label follows too";
    ASSERT_TRUE(Press(window, {"Japan"}));
    EXPECT_EQ(Title(), "\u8A00\u8A9E");
    EXPECT_EQ(Caption("OK"), "OK");
    EXPECT_FALSE(Settings::HasKey("Language")) << "a preview stores nothing";
}

TEST_F(WindowLanguagesTest, CancelAndTheBackgroundRestoreTheLanguageAndWriteNothing) {
    for (const char* cancel : {"Cancle", "AllBack"}) {
        // Starts from a language other than the default English, so that a cancel falling back to
        // the default would be noticed.
        CurrentLanguage().Value(Language::Francais);
        Open();
        EXPECT_EQ(Marked(), std::vector<Language>{Language::Francais});
        ASSERT_TRUE(Press(window, {"Deutsch"}));
        EXPECT_EQ(Title(), "Sprache");
        // A second preview before the cancel: the window must return to Francais, the language at
        // opening, and not to Deutsch, the one before the last press.
        ASSERT_TRUE(Press(window, {"Japan"}));
        EXPECT_EQ(OtherLabel(), "\u30B2\u30B9\u30C8");
        ASSERT_TRUE(Press(window, {cancel}));
        EXPECT_EQ(CurrentLanguage().Value(), Language::Francais) << cancel;
        EXPECT_EQ(Title(), "Langue");
        EXPECT_EQ(OtherLabel(), "Jouer en invit\u00E9");
        EXPECT_FALSE(IsOpen()) << cancel;
        EXPECT_FALSE(Settings::HasKey("Language"));
        EXPECT_FALSE(SettingsFileExists());
    }
}

TEST_F(WindowLanguagesTest, CancelWithoutAChoiceRefreshesNoLabel) {
    Open();
    // The text matches no translation and is set after opening, so any later refresh of the label
    // would overwrite it.
    TextAt(window, {"Title"})->text = "by hand";
    ASSERT_TRUE(Press(window, {"Cancle"}));
    EXPECT_EQ(Title(), "by hand");
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(Settings::HasKey("Language"));
}

TEST_F(WindowLanguagesTest, PressingTheLanguageInForceClicksAndRefreshesNothing) {
    CurrentLanguage().Value(Language::Korean);
    Open();
    TextAt(window, {"Title"})->text = "by hand";
    const std::size_t clicks = Plays();
    ASSERT_TRUE(Press(window, {"Korea"}));
    EXPECT_EQ(Plays(), clicks + 1);
    EXPECT_EQ(Title(), "by hand");
    EXPECT_EQ(Marked(), std::vector<Language>{Language::Korean});
}

TEST_F(WindowLanguagesTest, OKStoresTheLanguageInForceAndSavesAtOnce) {
    Open();
    ASSERT_TRUE(Press(window, {"Pycckij"}));
    ASSERT_TRUE(Press(window, {"OK"}));
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(CurrentLanguage().Value(), Language::Russian);
    // The stored number is the enumerator's value, so renumbering Language would change the
    // meaning of settings already saved. The fallback of -1 is no language, which keeps a missing
    // key from passing.
    EXPECT_EQ(Settings::GetInt("Language", -1), 8);
    ASSERT_TRUE(SettingsFileExists()) << "written out at once";

    // OK without a choice stores the language in force all the same.
    Settings::DeleteAll();
    // DeleteAll empties the settings but leaves Russian in force, so the 8 below can only come
    // from the current language.
    Open();
    ASSERT_TRUE(Press(window, {"OK"}));
    EXPECT_EQ(Settings::GetInt("Language", -1), 8);
}

TEST_F(WindowLanguagesTest, ALabelMadeWhileTheWindowIsOpenShowsThePreview) {
    Open();
    ASSERT_TRUE(Press(window, {"Italiano"}));
    // Registered after the press, this window misses the change itself, so its label has to pick
    // up the language in force when it is made.
    auto* later = Gui()->RegistWindow<WindowBase>("MessageBox", WindowType::MessageBox, false);
    EXPECT_EQ(TextAt(later, {"BottomLayout", "Cancle", "Label"})->text, "Annulla");
}

TEST_F(WindowLanguagesTest, OpeningAgainWhileOpenKeepsTheLanguageOfTheFirstOpening) {
    Open();
    ASSERT_TRUE(Press(window, {"Deutsch"}));
    Open();
    // Italics aside, Deutsch is in force at the second opening; taking that as the saved language
    // would make the cancel below keep the preview.
    EXPECT_EQ(window->savedLanguage, Language::English);
    ASSERT_TRUE(Press(window, {"Cancle"}));
    EXPECT_EQ(CurrentLanguage().Value(), Language::English);
}

// A stored "Language" beyond the ten is possible only from outside the game.
TEST_F(WindowLanguagesTest, ALanguageOutsideTheTenHasNoMarkAndIsNeverStored) {
    // 10 is the first value past the ten languages, 42 lies well beyond them and -1 lies below, so
    // both ends of the range are tried.
    for (int stored : {10, 42, -1}) {
        CurrentLanguage().Value(static_cast<Language>(stored));
        Open();
        EXPECT_TRUE(Marked().empty()) << stored;
        ASSERT_TRUE(Press(window, {"OK"}));
        EXPECT_FALSE(Settings::HasKey("Language")) << "nothing to store but the bad value";

        Open();
        ASSERT_TRUE(Press(window, {"Deutsch"}));
        EXPECT_EQ(Marked(), std::vector<Language>{Language::Deutsch});
        ASSERT_TRUE(Press(window, {"AllBack"}));
        EXPECT_EQ(CurrentLanguage().Value(), static_cast<Language>(stored)) << "cancel restores it";
        // The restored value has no text of its own, so restoring it leaves the German of the
        // preview on the labels.
        EXPECT_EQ(Title(), "Sprache") << "labels keep the last language they could show";

        Open();
        ASSERT_TRUE(Press(window, {"Espanol"}));
        ASSERT_TRUE(Press(window, {"OK"}));
        EXPECT_EQ(Settings::GetInt("Language", -1), 5);
        // The next pass expects no "Language" key after its first OK, which the 5 stored here
        // would spoil.
        Settings::DeleteAll();
    }
}

}  // namespace
}  // namespace game
