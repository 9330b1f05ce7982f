/*
 * Gathers, for every window layout named here, the paths its windows look up, taken from their own
 * BoundChildren so that the list cannot drift from the binding code.
 */
#include "game/screens/window_layouts.h"

#include "game/localization/window_languages.h"
#include "game/screens/window_battle.h"
#include "game/screens/window_lobby.h"
#include "game/screens/window_message_box.h"
#include "game/screens/window_planets.h"
#include "game/screens/window_result.h"
#include "game/screens/window_state.h"
#include "game/shop/window_advertising.h"
#include "game/shop/window_reward.h"
#include "game/shop/window_shop.h"
#include "game/ui/window_loading.h"
#include "game/ui/window_login.h"
#include "game/ui/window_waiting.h"

namespace game {

// A layout with an empty list, such as the arrows or "Flash", is named without any child to look
// for. Nothing is cached: each call builds the list again.
std::vector<engine::LayoutChildren> WindowLayouts() {
    // The waiting window and the advert window are two windows made from one layout.
    std::vector<ChildPath> waiting = Window_Waiting::BoundChildren();
    // Both windows' needs go into one entry, so the one layout is held against the children of
    // both.
    for (ChildPath& path : Window_Advertising::BoundChildren())
        waiting.push_back(std::move(path));
    // waiting is moved from inside this list, so it must be complete before and not be read after.
    std::vector<engine::LayoutChildren> layouts{
        {"gui", "Loading", Window_Loading::BoundChildren()},
        {"gui", "Lobby", Window_Lobby::BoundChildren()},
        {"gui", "Planets", Window_Planets::BoundChildren()},
        {"gui", "Battle", Window_Battle::BoundChildren()},
        {"gui", Window_Battle::ArrowsLayout, {}},
        {"gui", "Flash", {}},
        {"gui", "MessageBox", Window_MessageBox::BoundChildren()},
        {"gui", "Languages", Window_Languages::BoundChildren()},
        {"gui", "Login", Window_Login::BoundChildren()},
        {"gui", "Waiting", std::move(waiting)},
        {"gui", "Result", Window_Result::BoundChildren()},
        {"gui", "State", Window_State::BoundChildren()},
        {"gui", "Shop", Window_Shop::BoundChildren()},
        {"gui", "Reward", Window_Reward::BoundChildren()},
    };
    return layouts;
}

}  // namespace game
