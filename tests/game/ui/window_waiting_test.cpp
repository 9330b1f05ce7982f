/*
 * Checks the waiting window's text, a message followed by a running row of dots. OpenWindow shows
 * one dot at once, and a step each second moves the row on through two, three and none. SetMessage
 * leaves the text on screen alone; the next step or the next opening shows the new words.
 * CloseWindow stops the steps, and a later opening begins again at one dot.
 */
#include "game/ui/window_waiting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::SceneObject;

class WindowWaitingTest : public engine::testing::EngineTest {
protected:
    WindowWaitingTest() {
        SceneObject* object = SceneObject::Create("Waiting");
        object->AddComponent<engine::Canvas>();
        text = SceneObject::Create("Text", object->transform())->AddComponent<engine::Text>();
        window = object->AddComponent<Window_Waiting>();
        window->Init(SceneObject::Create("Root")->transform());
        object->SetActive(false);
    }

    // One second of game time has passed once the next frame after it has run.
    void Second() { Tick(26); }

    Window_Waiting* window;
    engine::Text* text;
};

TEST_F(WindowWaitingTest, DotsRunOneTwoThreeNoneASecondApart) {
    window->messageText = "Waiting";
    window->OpenWindow();
    EXPECT_EQ(text->text, "Waiting.");
    Tick(24);
    EXPECT_EQ(text->text, "Waiting.") << "not before the second is up";
    Tick(2);
    EXPECT_EQ(text->text, "Waiting..");
    // The row wraps after three: no dots, then one again, so a full cycle takes four seconds.
    for (const char* expected : {"Waiting...", "Waiting", "Waiting.", "Waiting.."}) {
        Second();
        EXPECT_EQ(text->text, expected);
    }
}

TEST_F(WindowWaitingTest, ANewMessageKeepsTheDots) {
    window->SetMessage("Waiting");
    window->OpenWindow();
    Second();
    EXPECT_EQ(text->text, "Waiting..");
    window->SetMessage("Saving");
    EXPECT_EQ(text->text, "Waiting..") << "shown from the next step";
    // The dots go on from two to three although the words changed, so a new message must not reset
    // the dot count.
    Second();
    EXPECT_EQ(text->text, "Saving...");
}

TEST_F(WindowWaitingTest, WithoutAMessageOnlyTheDotsShow) {
    window->OpenWindow();
    EXPECT_EQ(text->text, ".");
}

TEST_F(WindowWaitingTest, ReopeningStartsAgainAtOneDotWithTheKeptMessage) {
    window->SetMessage("Waiting");
    window->OpenWindow();
    Second();
    Second();
    window->CloseWindow();
    window->SetMessage("Saving");
    // A step running here would have shown "Saving" with no dots.
    Second();
    EXPECT_EQ(text->text, "Waiting...") << "a closed window changes nothing";

    window->OpenWindow();
    EXPECT_EQ(text->text, "Saving.");
    Second();
    EXPECT_EQ(text->text, "Saving..");
}

}  // namespace
}  // namespace game
