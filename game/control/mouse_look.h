#pragma once

namespace game {

// The mouse as the scene cameras read it in one frame. Movement is in axis units of 0.1 per
// pixel, and one notch of the scroll wheel is 0.1, as a desktop mouse's axes report them.
struct MouseFrame {
    bool rightHeld = false;
    float deltaX = 0;
    float deltaY = 0;
    float scroll = 0;
};

MouseFrame ReadMouse();

}  // namespace game
