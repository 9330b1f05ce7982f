#pragma once

#include <map>

#include "engine/scene/object.h"
#include "game/core/language.h"
#include "game/ui/window_base.h"

namespace engine {
class SceneObject;
}

namespace game {

// Where the player picks the interface language. Every press puts the language in force at
// once, so every localized label shows it as a preview; OK stores it as "Language", cancel
// puts back the language of the opening and stores nothing.
class Window_Languages : public WindowBase {
public:
    // The children of the layout that Init binds.
    static std::vector<ChildPath> BoundChildren();
    void Init(engine::Transform* parent) override;
    void OpenWindow() override;

    void SelectLanguage(Language language);
    void OnEnglish();
    void OnChinaSimplified();
    void OnChinaTraditional();
    void OnDeutsch();
    void OnJapanese();
    void OnEspanol();
    void OnFrancais();
    void OnItaliano();
    void OnRussian();
    void OnKorean();
    // Stores the language in force and closes.
    void OnOK();
    // Puts back the language of the opening and closes.
    void OnClose();

    // The mark under each language's button.
    std::map<Language, engine::Ref<engine::SceneObject>> checkMarks;
    Language savedLanguage = Language::English;

private:
    // Shows the mark of the language in force only; none for a language without a button.
    void ShowMark();
};

}  // namespace game
