#pragma once

#include <cstdint>

#include "game/control/player_controller.h"
#include "game/ui/window_base.h"

namespace game {

// The battle result, for now without its screen: it credits the player and OK goes back to the
// lobby.
class Window_Result : public WindowBase, public ResultWindowLink {
public:
    void Result(std::uint32_t reward, bool isResult) override;
    void OnOK();

    std::uint32_t reward = 0;
    bool isResult = false;
};

}  // namespace game
