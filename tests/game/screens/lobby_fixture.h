#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "game/flow/flow_fixture.h"
#include "game/screens/window_lobby.h"
#include "game/tables/fighter_data.h"

namespace game::testing {

// The game started up to its lobby from the packed default assets, for a returning guest whose
// records are written to the local files first.
class LobbyTest : public StartupTest {
protected:
    // Writes the records as the local files of a returning guest. `change` edits a new player.
    void SeedGuest(const std::function<void(PlayerInfo&)>& change = {}) {
        engine::Settings::SetInt("Guest", 1);
        PlayerInfo* player = PlayerInfo::Instance();
        player->InitPlayer();
        if (change) change(*player);
        player->SaveDataAll(nullptr, false);
        engine::DestroyImmediate(player->gameObject());
    }

    // A returning guest, started up with the lobby open.
    void StartGuest(const std::function<void(PlayerInfo&)>& change = {}) {
        SeedGuest(change);
        StartUp();
        ASSERT_TRUE(Open(WindowType::Lobby));
        log.Clear();
    }

    static PlayerInfo& Player() { return *PlayerInfo::Instance(); }

    static engine::SceneObject* Node(WindowBase* window, const std::string& path) {
        engine::Transform* node = WindowBase::FindChildByTreePath(window->transform(), Steps(path));
        return node ? node->gameObject() : nullptr;
    }
    static engine::SceneObject* LobbyNode(const std::string& path) { return Node(Lobby(), path); }
    static std::string TextOf(WindowBase* window, const std::string& path) {
        engine::SceneObject* node = Node(window, path);
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        EXPECT_TRUE(text) << path;
        return text ? text->text : std::string();
    }
    static std::string LobbyText(const std::string& path) { return TextOf(Lobby(), path); }
    static bool Shown(WindowBase* window, const std::string& path) {
        engine::SceneObject* node = Node(window, path);
        EXPECT_TRUE(node) << path;
        return node && node->activeInHierarchy();
    }
    static bool LobbyShown(const std::string& path) { return Shown(Lobby(), path); }
    // Presses the button at `path` as the player would; false when it ignored the press.
    static bool PressAt(WindowBase* window, const std::string& path) {
        engine::SceneObject* node = Node(window, path);
        engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
        EXPECT_TRUE(button) << path;
        return button && node->activeInHierarchy() && button->Click();
    }
    static bool PressLobby(const std::string& path) { return PressAt(Lobby(), path); }

    // How often a clip has been started.
    static std::size_t Plays(const std::string& clip) {
        const auto& sources = SoundManager::Instance()->playingSources;
        auto found = sources.find(clip);
        return found == sources.end() ? 0 : found->second.size();
    }

    static std::vector<std::string> Steps(const std::string& path) {
        std::vector<std::string> steps;
        std::string step;
        for (char c : path) {
            if (c == '/') {
                steps.push_back(step);
                step.clear();
            } else {
                step += c;
            }
        }
        steps.push_back(step);
        return steps;
    }

    // The slot of a kind in the hangar.
    static std::string Slot(int kind) {
        return "Fighter/InventoryScroll/Viewport/Content/SlotItem" + std::to_string(kind + 1);
    }
};

}  // namespace game::testing
