#pragma once

#include <vector>

#include "engine/math/vector.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. Positions are screen pixels, origin at the
// bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    // Movement since the previous frame; zero in the frame it began.
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Canceled;
};

// What the game reads of the touch screen and the mouse. The state is that of the start of the
// current frame and stays the same throughout the frame: what the device reports during a frame
// shows from the next one. Touches are listed in the order the fingers went down; a finger
// lifted since the previous frame is still listed in this frame, once, as Ended (or Canceled).
//
// The primary touch stands in for mouse button 0 (as on phones): while touches are listed, the
// mouse position is the first touch's, button 0 is held while that touch is down, goes down in
// the frame it began and up in the frame it ended.
class Input {
public:
    static int touchCount();
    // The touch at `index` of this frame's list; out of range, an error and a Canceled touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // Screen pixels, z = 0.
    static Vector3 mousePosition();
    // The mouse position's movement since the previous frame.
    static Vector2 mousePositionDelta();
    // The scroll wheel's movement since the previous frame (y: up away from the user).
    static Vector2 mouseScrollDelta();
    // Button 0 is the primary, 1 the secondary (right), 2 the middle one.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
};

// The device end of the input: what fingers and the mouse do, as a front end, a test or a
// scripted player reports it. Reports are kept in order and take effect at the start of the next
// frame; a finger or button that goes down and up again (or up and down again) before a frame
// has seen the first change waits a frame for the second, so that every change is seen. Reports
// that make no sense (a finger that is not down moving, one that is down going down again, a button
// other than 0 to 2) are warned about and skipped when they take effect.
namespace InputDevice {
void TouchDown(int fingerId, Vector2 position);
void TouchMove(int fingerId, Vector2 position);
void TouchUp(int fingerId);
// The system took the finger away (a call came in, say): it ends as Canceled.
void TouchCancel(int fingerId);
void MouseMove(Vector2 position);
void MouseDown(int button);
void MouseUp(int button);
void Scroll(Vector2 delta);
}  // namespace InputDevice

// No fingers, no buttons, the mouse at the origin, nothing pending: for a fresh engine or a test.
void ResetInput();

}  // namespace engine
