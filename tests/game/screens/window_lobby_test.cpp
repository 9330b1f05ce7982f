/*
 * Opens the lobby window for a guest player and checks what it shows, stores and starts when its
 * buttons are pressed. The tests press nodes by path and then read back the shown nodes, the
 * window's own fields such as currentContent, and the settings store under LobbyTab and Sound. A
 * value that should shape the opening has to be written before the player starts, or between
 * closing and reopening the window. The backdrops are held by LobbyInfo, so a helper of their own
 * reads them.
 */
#include "game/screens/window_lobby.h"

#include <limits>
#include <optional>

#include "engine/audio/audio_listener.h"
#include "engine/runtime/text.h"
#include "engine/services/local_games_service.h"
#include "game/localization/localizing_data.h"
#include "game/screens/window_message_box.h"
#include "game/ui/lobby_info.h"
#include "lobby_fixture.h"

namespace game::testing {
namespace {

using engine::Settings;

// The lobby's backdrops that are shown.
std::vector<std::string> Backdrops(const Window_Lobby* lobby) {
    std::vector<std::string> shown;
    const LobbyInfo* info = lobby->lobbyInfo.get();
    // A missing LobbyInfo gives an entry that matches no backdrop name, so the comparison fails
    // with a readable text instead of following a null pointer.
    if (!info) return {"no LobbyInfo"};
    // The result follows the order of this table. Two backdrops shown at once give two entries, so
    // comparing with a one-name list also proves that the others are hidden.
    const std::pair<const char*, const engine::Ref<engine::SceneObject>*> all[] = {
        {"Base", &info->Base},
        {"Hangar", &info->Hangar},
        {"Battle", &info->Battle},
        {"ViewDetails", &info->ViewDetails}};
    // An unset reference counts as hidden: get() is tested before activeSelf() is called through
    // it.
    for (const auto& [name, object] : all)
        if (object->get() && (*object)->activeSelf()) shown.push_back(name);
    return shown;
}

// Reopens the lobby once for each stored value. With 99 stored, content 0 opens, only the Base
// backdrop and the Base tab's Enable node show, and 0 is written back over the 99.
TEST_F(LobbyTest, TheStoredTabChoosesTheContentAndAnythingOutsideTheThreeMeansBase) {
    struct Case {
        // nullopt means that the key is absent, which is a different case from a stored 0.
        std::optional<int> stored;
        int content;
        const char* backdrop;
    };
    const Case cases[] = {{std::nullopt, 0, "Base"},
                          {0, 0, "Base"},
                          {1, 1, "Hangar"},
                          {2, 2, "Battle"},
                          {3, 0, "Base"},
                          {-1, 0, "Base"},
                          {99, 0, "Base"},
                          {std::numeric_limits<int>::min(), 0, "Base"}};
    // Indexed by content number. Content 1 has a node called Fighter but a backdrop called Hangar,
    // so the cases carry the backdrop name separately.
    const char* names[] = {"Base", "Fighter", "Battle"};
    SeedGuest();
    StartUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        Gui()->CloseWindow(WindowType::Lobby);
        if (c.stored) {
            Settings::SetInt("LobbyTab", *c.stored);
        } else {
            // Each opening stores its content, so leaving the key alone would test an earlier
            // value and not an absent one.
            Settings::DeleteKey("LobbyTab");
        }
        Gui()->OpenWindow(WindowType::Lobby);
        EXPECT_EQ(Lobby()->currentContent, c.content);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(LobbyShown(names[i]), i == c.content) << names[i];
            EXPECT_EQ(LobbyShown(std::string("Bottom/") + names[i] + "/Enable"), i == c.content);
            EXPECT_EQ(LobbyShown(std::string("Bottom/") + names[i] + "/Disable"), i != c.content);
        }
        EXPECT_FALSE(LobbyShown("ViewDetails"));
        EXPECT_TRUE(LobbyShown("Bottom"));
        EXPECT_EQ(Backdrops(Lobby()), std::vector<std::string>{c.backdrop});
        // The default of -7 is no content number, so a key that was not written fails here instead
        // of passing as 0.
        EXPECT_EQ(Settings::GetInt("LobbyTab", -7), c.content) << "the content shown is stored";
    }
}

TEST_F(LobbyTest, TabsSwitchContentsWithAClickAndTheDemoKeepsTheFighterTab) {
    StartGuest();
    // Clicks are compared as a difference, so sounds played during the start do not matter.
    const std::size_t clicks = Plays("Click1");
    ASSERT_TRUE(PressLobby("Bottom/Fighter"));
    EXPECT_EQ(Plays("Click1"), clicks + 1);
    EXPECT_EQ(Lobby()->currentContent, Window_Lobby::Fighter);
    EXPECT_EQ(Backdrops(Lobby()), std::vector<std::string>{"Hangar"});
    EXPECT_EQ(Settings::GetInt("LobbyTab"), 1);

    ASSERT_TRUE(PressLobby("Fighter/Panel/Info"));
    EXPECT_EQ(Lobby()->currentContent, Window_Lobby::ViewDetails);
    EXPECT_TRUE(LobbyShown("ViewDetails"));
    EXPECT_FALSE(LobbyShown("Fighter"));
    EXPECT_FALSE(LobbyShown("Bottom"));
    // The node's own flag is read here, because its ancestor Bottom has just been found hidden.
    EXPECT_TRUE(LobbyNode("Bottom/Fighter/Enable")->activeSelf()) << "the tab stays selected";
    EXPECT_EQ(Backdrops(Lobby()), std::vector<std::string>{"ViewDetails"});
    EXPECT_EQ(Settings::GetInt("LobbyTab"), 1) << "the demo is never stored";

    // 7 is outside the tabs and would open Base if Back went by the store. Back returns to Fighter
    // regardless and writes 1 again.
    Settings::SetInt("LobbyTab", 7);
    ASSERT_TRUE(PressLobby("ViewDetails/Back"));
    EXPECT_EQ(Lobby()->currentContent, Window_Lobby::Fighter);
    EXPECT_TRUE(LobbyShown("Fighter"));
    EXPECT_FALSE(LobbyShown("ViewDetails"));
    EXPECT_TRUE(LobbyShown("Bottom/Fighter/Enable"));
    EXPECT_EQ(Settings::GetInt("LobbyTab"), 1);

    ASSERT_TRUE(PressLobby("Bottom/Battle"));
    EXPECT_EQ(Backdrops(Lobby()), std::vector<std::string>{"Battle"});
    EXPECT_TRUE(LobbyShown("Bottom/Battle/Enable"));
    EXPECT_FALSE(LobbyShown("Bottom/Fighter/Enable"));
    ASSERT_TRUE(PressLobby("Bottom/Base"));
    EXPECT_EQ(Backdrops(Lobby()), std::vector<std::string>{"Base"});
    EXPECT_EQ(Settings::GetInt("LobbyTab"), 0);
}

TEST_F(LobbyTest, TheIronDisplayGroupsDigitsWithTheSeparatorInForce) {
    struct Case {
        std::uint64_t iron;
        const char* separator;
        const char* shown;
    };
    // Groups of three count from the right, so 500 gets no separator and 1000 gets one. The
    // largest 64-bit value needs 20 digits and six separators, which rules out a narrower type on
    // the way. The last separator is a narrow no-break space, three bytes in UTF-8, so a separator
    // has to be a string and not one char.
    const Case cases[] = {
        {0, ",", "0"},
        {500, ",", "500"},
        {1000, ",", "1,000"},
        {1234567, ",", "1,234,567"},
        {std::numeric_limits<std::uint64_t>::max(), ",", "18,446,744,073,709,551,615"},
        {1234567, ".", "1.234.567"},
        {1234567, "\u202f", "1\u202f234\u202f567"},
    };
    StartGuest();
    for (const Case& c : cases) {
        // The separator and the iron must both be set before UpdateIron, which builds the text
        // from them.
        engine::NumberFormat::SetGroupSeparator(c.separator);
        Player().basicData.Iron = c.iron;
        Lobby()->UpdateIron();
        EXPECT_EQ(LobbyText("Bottom/PriceGroup/Price"), c.shown);
    }
}

// UpdateIron is not called by the test here: opening the lobby has to fill in the text by itself.
TEST_F(LobbyTest, TheStoredIronShowsWhenTheLobbyOpens) {
    StartGuest([](PlayerInfo& player) { player.basicData.Iron = 1234567; });
    EXPECT_EQ(LobbyText("Bottom/PriceGroup/Price"), "1,234,567");
}

// IsSound is true while the sound is muted. The visible button names the present state, so
// pressing SoundOn mutes, pauses the listener and stores 1.
TEST_F(LobbyTest, SoundButtonsMuteAndUnmuteAndStoreTheChoiceAtOnce) {
    StartGuest();
    ASSERT_FALSE(Player().IsSound);
    EXPECT_TRUE(LobbyShown("Base/SoundOn"));
    EXPECT_FALSE(LobbyShown("Base/SoundOff"));

    const std::size_t clicks = Plays("Click1");
    ASSERT_TRUE(PressLobby("Base/SoundOn"));
    EXPECT_EQ(Plays("Click1"), clicks + 1);
    EXPECT_TRUE(Player().IsSound);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_FALSE(LobbyShown("Base/SoundOn"));
    EXPECT_TRUE(LobbyShown("Base/SoundOff"));
    // Saved, not only set: a fresh read of the store finds it.
    engine::ResetPlatform();
    // The data path is set again after the reset so that the read goes to this test's folder.
    engine::Application::SetPersistentDataPath(dataFolder().string());
    EXPECT_EQ(Settings::GetInt("Sound", -1), 1);

    ASSERT_TRUE(PressLobby("Base/SoundOff"));
    EXPECT_FALSE(Player().IsSound);
    EXPECT_FALSE(engine::AudioListener::pause());
    EXPECT_TRUE(LobbyShown("Base/SoundOn"));
    EXPECT_FALSE(LobbyShown("Base/SoundOff"));
    engine::ResetPlatform();
    engine::Application::SetPersistentDataPath(dataFolder().string());
    // Unmuting stores an explicit 0; a removed key would give the default of -1.
    EXPECT_EQ(Settings::GetInt("Sound", -1), 0);
}

TEST_F(LobbyTest, AStoredMuteShowsTheSoundOffButton) {
    // Written before the start, because the player takes the stored choice over while starting.
    Settings::SetInt("Sound", 1);
    StartGuest();
    EXPECT_TRUE(Player().IsSound);
    EXPECT_FALSE(LobbyShown("Base/SoundOn"));
    EXPECT_TRUE(LobbyShown("Base/SoundOff"));
}

TEST_F(LobbyTest, LanguageShopAndLeaderboardButtons) {
    StartGuest();
    ASSERT_TRUE(PressLobby("Base/Language"));
    EXPECT_TRUE(Open(WindowType::Languages));
    Gui()->CloseWindow(WindowType::Languages);
    ASSERT_TRUE(PressLobby("Bottom/PriceGroup/IronShop"));
    EXPECT_TRUE(Open(WindowType::Shop));
    Gui()->CloseWindow(WindowType::Shop);
    // Called directly, without a button. The whole request list is compared, so a second request
    // would fail too.
    Lobby()->OnLeaderboard();
    EXPECT_EQ(games->LeaderboardRequests(), std::vector<std::string>{LeaderboardId()});
}

TEST_F(LobbyTest, QuitAsksFirstAndOnlyOKQuits) {
    StartGuest();
    ASSERT_TRUE(PressLobby("Base/Quit"));
    // The cast gives null both for no open window and for one of another class, so the assertion
    // below covers both.
    auto* box = dynamic_cast<Window_MessageBox*>(Open(WindowType::MessageBox));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->messageText->text, std::string(LocalizingData::Localize(TextKey::Quit)));
    // Two empty strings would also be equal above, so this proves that a text was found.
    EXPECT_FALSE(box->messageText->text.empty());
    // The node is spelled Cancle, and the path has to match that spelling.
    ASSERT_TRUE(PressAt(box, "BottomLayout/Cancle"));
    EXPECT_FALSE(Open(WindowType::MessageBox));
    EXPECT_FALSE(engine::Application::IsQuitRequested());

    ASSERT_TRUE(PressLobby("Base/Quit"));
    // The same box object serves the second question, so the pointer from the first one is still
    // used.
    ASSERT_TRUE(PressAt(box, "BottomLayout/OK"));
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(LobbyTest, ClosingAndReopeningTheHangarKeepsTheKindAndMakesANewShowcase) {
    StartGuest([](PlayerInfo& player) { player.basicData.BattleStage = 20; });
    ASSERT_TRUE(PressLobby("Bottom/Fighter"));
    ASSERT_TRUE(PressLobby(Slot(2) + "/Disable"));
    EXPECT_EQ(Lobby()->selectedSlot, 2);
    Gui()->CloseWindow(WindowType::Lobby);
    // The pawn on show lasts for one opening, while the window object outlives it and keeps the
    // content and the selected slot.
    EXPECT_FALSE(Lobby()->showcasePawn);
    Gui()->OpenWindow(WindowType::Lobby);
    EXPECT_EQ(Lobby()->currentContent, Window_Lobby::Fighter);
    EXPECT_EQ(Lobby()->selectedSlot, 2);
    EXPECT_TRUE(LobbyShown(Slot(2) + "/Enable"));
    EXPECT_FALSE(LobbyShown(Slot(0) + "/Enable"));
    EXPECT_EQ(LobbyText("Fighter/Panel/Name"),
              std::string(LocalizingData::FighterName(PawnKind::Ghost1)));
}

}  // namespace
}  // namespace game::testing
