/*
 * Lets the player try languages live and then keep or undo the choice. The table kRows ties each
 * language to its layout button and press handler, and both the child list and Init walk it.
 * OpenWindow has to run before a press, because it remembers the language that OnClose puts back.
 * The language handlers all go through SelectLanguage, which changes the shared current language
 * and redraws the marks; OnOK stores whatever is then in force.
 */
#include "game/localization/window_languages.h"

#include "engine/platform/settings.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls.h"
#include "game/core/sound_manager.h"
#include "game/ui/gui_controller.h"

namespace game {

namespace {

// The stored setting that the start-up reads at the next launch.
constexpr const char* kLanguageSetting = "Language";

// A range test, not a lookup in kRows: it holds only while English and Korean are the lowest and
// highest values among the languages that have a row.
bool HasButton(Language language) {
    const int value = static_cast<int>(language);
    return value >= static_cast<int>(Language::English) &&
           value <= static_cast<int>(Language::Korean);
}

// The press handler takes no argument, so each language needs its own method to tell the buttons
// apart.
struct Row {
    Language language;
    const char* button;
    void (Window_Languages::*press)();
};
// The button names of three languages differ from the language's own.
constexpr Row kRows[] = {
    {Language::English, "English", &Window_Languages::OnEnglish},
    {Language::ChinaSimplified, "ChinaSimplified", &Window_Languages::OnChinaSimplified},
    {Language::ChinaTraditional, "ChinaTraditional", &Window_Languages::OnChinaTraditional},
    {Language::Deutsch, "Deutsch", &Window_Languages::OnDeutsch},
    {Language::Russian, "Pycckij", &Window_Languages::OnRussian},
    {Language::Japanese, "Japan", &Window_Languages::OnJapanese},
    {Language::Francais, "Francais", &Window_Languages::OnFrancais},
    {Language::Korean, "Korea", &Window_Languages::OnKorean},
    {Language::Italiano, "Italiano", &Window_Languages::OnItaliano},
    {Language::Espanol, "Espanol", &Window_Languages::OnEspanol},
};
const ChildPath kAllBack{"AllBack"};
const ChildPath kOK{"OK"};
const ChildPath kCancel{"Cancle"};

ChildPath RowButton(const Row& row) {
    return {row.button};
}
// The mark is the child "Check" inside the button, so the Russian one is found under "Pycckij",
// then "Check".
ChildPath RowMark(const Row& row) {
    return {row.button, "Check"};
}

}  // namespace

// Gives the paths that Init looks up, 23 in all: the back button, a mark and a button for each of
// the ten rows, then OK and cancel. A control newly bound in Init belongs here too.
std::vector<ChildPath> Window_Languages::BoundChildren() {
    std::vector<ChildPath> children{kAllBack};
    for (const Row& row : kRows) {
        children.push_back(RowMark(row));
        children.push_back(RowButton(row));
    }
    children.push_back(kOK);
    children.push_back(kCancel);
    return children;
}

void Window_Languages::Init(engine::Transform* parent) {
    WindowBase::Init(parent);
    BindButton(kAllBack, &Window_Languages::OnClose);
    for (const Row& row : kRows) {
        // A row whose mark is not found gets no entry in checkMarks, yet its button is still
        // bound.
        if (auto* mark = FindControl<engine::Transform>(RowMark(row)))
            checkMarks[row.language] = engine::Ref<engine::SceneObject>(mark->gameObject());
        BindButton(RowButton(row), row.press);
    }
    BindButton(kOK, &Window_Languages::OnOK);
    BindButton(kCancel, &Window_Languages::OnClose);
}

void Window_Languages::OpenWindow() {
    WindowBase::OpenWindow();
    // Taken at each opening, before a press can change the value.
    savedLanguage = CurrentLanguage().Value();
    ShowMark();
}

void Window_Languages::ShowMark() {
    const Language current = CurrentLanguage().Value();
    for (auto& [language, mark] : checkMarks) {
        if (engine::SceneObject* object = mark.get()) object->SetActive(language == current);
    }
}

void Window_Languages::SelectLanguage(Language language) {
    SoundManager::Instance()->Play("Click1", 0.1f, false);
    // Set first, because ShowMark reads the value back and would otherwise mark the previous
    // language.
    CurrentLanguage().Value(language);
    ShowMark();
}

void Window_Languages::OnEnglish() {
    SelectLanguage(Language::English);
}
void Window_Languages::OnChinaSimplified() {
    SelectLanguage(Language::ChinaSimplified);
}
void Window_Languages::OnChinaTraditional() {
    SelectLanguage(Language::ChinaTraditional);
}
void Window_Languages::OnDeutsch() {
    SelectLanguage(Language::Deutsch);
}
void Window_Languages::OnJapanese() {
    SelectLanguage(Language::Japanese);
}
void Window_Languages::OnEspanol() {
    SelectLanguage(Language::Espanol);
}
void Window_Languages::OnFrancais() {
    SelectLanguage(Language::Francais);
}
void Window_Languages::OnItaliano() {
    SelectLanguage(Language::Italiano);
}
void Window_Languages::OnRussian() {
    SelectLanguage(Language::Russian);
}
void Window_Languages::OnKorean() {
    SelectLanguage(Language::Korean);
}

void Window_Languages::OnOK() {
    // "Click2" is not among the loaded clips, so this stays silent unless a pack adds it.
    SoundManager::Instance()->Play("Click2", 0.1f, false);
    const Language current = CurrentLanguage().Value();
    // A language from outside the game (a stored value beyond the ten) is not written back.
    if (HasButton(current)) {
        engine::Settings::SetInt(kLanguageSetting, static_cast<int>(current));
        engine::Settings::Save();
    }
    GUIController::Instance()->CloseWindow(WindowType::Languages);
}

void Window_Languages::OnClose() {
    // Returns to the language of the opening, not to the press before: opened in English, then
    // Deutsch, then Korean, it ends in English.
    CurrentLanguage().Value(savedLanguage);
    SoundManager::Instance()->Play("Click2", 0.1f, false);
    GUIController::Instance()->CloseWindow(WindowType::Languages);
}

}  // namespace game
