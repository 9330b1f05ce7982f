/*
 * Checks which buttons the message box shows for each type, what a press runs and closes, and how
 * long the callbacks live. Ask opens the window and then fills it with callbacks that append a
 * tagged entry to runs, so comparing runs tells which callback ran, how often and in what order.
 * One box object serves every question of a test: it is hidden and shown again, not rebuilt, so
 * the text and callbacks of one question stay until they are used or replaced.
 */
#include "game/screens/window_message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_fixture.h"

namespace game {
namespace {

using Type = Window_MessageBox::MessageBoxType;

class WindowMessageBoxTest : public testing::GuiTest {
protected:
    WindowMessageBoxTest() {
        box = Gui()->RegistWindow<Window_MessageBox>("MessageBox", WindowType::MessageBox, false);
        // A plain second window that can cover the box in the depth check.
        Gui()->RegistWindow<WindowBase>("Flash", WindowType::Flash, false);
    }

    // Asks as every caller does: open, then fill, in one go.
    void Ask(const std::string& text, Type type, const std::string& tag) {
        auto* opened = dynamic_cast<Window_MessageBox*>(Gui()->OpenWindow(WindowType::MessageBox));
        // A failed ASSERT leaves only Ask and not the calling test, and it needs a function that
        // returns void.
        ASSERT_EQ(opened, box);
        // The tag is captured by value because the callbacks run after Ask has returned. They also
        // hold this, so they must not run once the fixture is gone.
        opened->MessageBox(
            text, type, [this, tag] { runs.push_back(tag + " ok"); },
            [this, tag] { runs.push_back(tag + " cancel"); });
    }
    // GetOpenWindow gives null for a closed box, while GetWindow still finds it as long as it is
    // registered.
    bool IsOpen() const { return Gui()->GetOpenWindow(WindowType::MessageBox) != nullptr; }
    bool Shown(const std::vector<std::string>& path) const {
        return Child(box, path)->activeSelf();
    }

    Window_MessageBox* box = nullptr;
    std::vector<std::string> runs;
};

TEST_F(WindowMessageBoxTest, TheLayoutCarriesItsChildren) {
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->messageText);
    EXPECT_EQ(box->okButton.get(), Child(box, {"BottomLayout", "OK"}));
    EXPECT_EQ(box->cancelButton.get(), Child(box, {"BottomLayout", "Cancle"}));
    EXPECT_TRUE(Child(box, {"AllBack"})->GetComponent<engine::Button>());
    EXPECT_TRUE(box->IsClose);
    EXPECT_FALSE(box->IsDestroy);
    EXPECT_EQ(TextAt(box, {"BottomLayout", "OK", "Label"})->text, "OK");
    // The box is not opened in this test: its label follows the language as soon as the value
    // changes.
    CurrentLanguage().Value(Language::Deutsch);
    EXPECT_EQ(TextAt(box, {"BottomLayout", "Cancle", "Label"})->text, "Abbrechen");
    ExpectNoErrors();
}

TEST_F(WindowMessageBoxTest, EachTypeAndButton) {
    struct Case {
        Type type;
        const char* button;  // "OK", "Cancle" or "AllBack"
        bool pressable;      // the button is shown (AllBack always is)
        bool closes;
        const char* runs;  // the callback that ran, or ""
    };
    // AllBack acts as cancel wherever the type allows cancelling. With type OK it can still be
    // pressed and clicks, but the question stays open and nothing runs, so the user has to press
    // OK.
    const Case cases[] = {
        {Type::OK, "OK", true, true, "q ok"},
        {Type::OK, "Cancle", false, false, ""},
        {Type::OK, "AllBack", true, false, ""},
        {Type::Cancle, "OK", false, false, ""},
        {Type::Cancle, "Cancle", true, true, "q cancel"},
        {Type::Cancle, "AllBack", true, true, "q cancel"},
        {Type::OK_Cancle, "OK", true, true, "q ok"},
        {Type::OK_Cancle, "Cancle", true, true, "q cancel"},
        {Type::OK_Cancle, "AllBack", true, true, "q cancel"},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<int>(c.type)) + " " + c.button;
        // The list is compared as a whole below, so entries from the previous case have to go
        // first.
        runs.clear();
        Ask("Close the battle", c.type, "q");
        EXPECT_EQ(box->messageText->text, "Close the battle");
        // The type is a bit mask: value 1 shows OK, value 2 shows Cancle, and OK_Cancle has both
        // bits set.
        EXPECT_EQ(Shown({"BottomLayout", "OK"}), (static_cast<int>(c.type) & 1) != 0) << what;
        EXPECT_EQ(Shown({"BottomLayout", "Cancle"}), (static_cast<int>(c.type) & 2) != 0) << what;

        const std::size_t clicks = Plays();
        // AllBack lies directly under the window, the two buttons under BottomLayout.
        const std::vector<std::string> path =
            std::string(c.button) == "AllBack" ? std::vector<std::string>{"AllBack"}
                                               : std::vector<std::string>{"BottomLayout", c.button};
        // Press reports whether the button could be pressed. A hidden one gives false, makes no
        // sound and leaves the question open.
        EXPECT_EQ(Press(box, path), c.pressable) << what;
        EXPECT_EQ(Plays(), clicks + (c.pressable ? 1 : 0)) << what;
        EXPECT_EQ(IsOpen(), !c.closes) << what;
        EXPECT_EQ(box->gameObject()->activeSelf(), !c.closes) << what;
        EXPECT_EQ(runs, *c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{})
            << what;
        if (IsOpen()) Gui()->CloseWindow(WindowType::MessageBox);
    }
}

// Four presses leave two entries. The first OK and the AllBack press use up their callbacks; the
// second OK and the last Cancle find theirs empty and run nothing.
TEST_F(WindowMessageBoxTest, EachCallbackRunsAtMostOnce) {
    Ask("Reset", Type::OK_Cancle, "q");
    ASSERT_TRUE(Press(box, {"BottomLayout", "OK"}));
    EXPECT_FALSE(box->onOKAction);
    EXPECT_TRUE(box->onCancelAction) << "the other callback stays";

    // Shown again without a new question: OK runs nothing now, cancel still its own once.
    Gui()->OpenWindow(WindowType::MessageBox);
    ASSERT_TRUE(Press(box, {"BottomLayout", "OK"}));
    Gui()->OpenWindow(WindowType::MessageBox);
    ASSERT_TRUE(Press(box, {"AllBack"}));
    Gui()->OpenWindow(WindowType::MessageBox);
    ASSERT_TRUE(Press(box, {"BottomLayout", "Cancle"}));
    EXPECT_EQ(runs, (std::vector<std::string>{"q ok", "q cancel"}));
}

// Either callback may be nullptr; the press then closes the window without calling anything.
TEST_F(WindowMessageBoxTest, EmptyCallbacksJustClose) {
    for (const char* button : {"OK", "Cancle"}) {
        Gui()->OpenWindow(WindowType::MessageBox);
        box->MessageBox("Reset", Type::OK_Cancle, nullptr, nullptr);
        ASSERT_TRUE(Press(box, {"BottomLayout", button}));
        EXPECT_FALSE(IsOpen()) << button;
    }
}

TEST_F(WindowMessageBoxTest, ASecondQuestionReplacesTheFirstOnesCallbacks) {
    Ask("first", Type::OK_Cancle, "first");
    // Opened between the two questions so that the box is no longer on top and has to be raised by
    // the second one.
    WindowBase* flash = Gui()->OpenWindow(WindowType::Flash);
    Ask("second", Type::OK, "second");
    EXPECT_GT(box->GetDepth(), flash->GetDepth()) << "brought to the top";
    EXPECT_EQ(box->messageText->text, "second");
    EXPECT_FALSE(Shown({"BottomLayout", "Cancle"}));
    ASSERT_TRUE(Press(box, {"BottomLayout", "OK"}));
    Gui()->OpenWindow(WindowType::MessageBox);
    // AllBack counts as cancel, so an unused callback left from the second question would show up
    // as "second cancel". Null callbacks have to replace the old ones as well.
    box->MessageBox("third", Type::Cancle, nullptr, nullptr);
    ASSERT_TRUE(Press(box, {"AllBack"}));
    EXPECT_EQ(runs, std::vector<std::string>{"second ok"});
}

// The OK callback asks the next question while its own press is still being handled. The press
// therefore has to close the window and let go of the used callback before running it; doing
// either afterwards would hide the follow-up or wipe the callbacks it has just stored.
TEST_F(WindowMessageBoxTest, ACallbackThatAsksANewQuestionKeepsTheNewCallbacks) {
    Gui()->OpenWindow(WindowType::MessageBox);
    box->MessageBox(
        "first", Type::OK_Cancle,
        [this] {
            runs.push_back("first ok");
            Ask("follow-up", Type::OK_Cancle, "next");
        },
        [this] { runs.push_back("first cancel"); });
    ASSERT_TRUE(Press(box, {"BottomLayout", "OK"}));
    EXPECT_TRUE(IsOpen()) << "the follow-up question shows";
    EXPECT_EQ(box->messageText->text, "follow-up");
    ASSERT_TRUE(box->onOKAction);
    ASSERT_TRUE(Press(box, {"BottomLayout", "OK"}));
    EXPECT_EQ(runs, (std::vector<std::string>{"first ok", "next ok"}));
    EXPECT_FALSE(IsOpen());
}

// Taking the windows away is not an answer: neither callback runs, unlike a press on AllBack,
// which cancels.
TEST_F(WindowMessageBoxTest, LeavingASceneHidesTheBoxAndRunsNoCallback) {
    Ask("Close the battle", Type::OK_Cancle, "q");
    Gui()->RemoveAll(false);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_TRUE(Gui()->GetWindow(WindowType::MessageBox)) << "kept for the next scene";
    EXPECT_TRUE(runs.empty());
}

}  // namespace
}  // namespace game
