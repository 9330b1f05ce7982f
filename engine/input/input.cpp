/*
 * Turns device reports into one view of touches and mouse per frame. The InputDevice functions
 * only queue a stamped Report; the Input getters call Sync, which runs Step for the frames up to
 * the current one, and Step hands the due reports to Apply in order. A report that cannot show yet
 * holds back those behind it, so a press and its release made in the same frame are seen in two
 * successive frames. Queue and view share one static State.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/runtime/log.h"
#include "engine/scene/engine.h"

namespace engine {

namespace {

constexpr int kButtons = 3;

struct Report {
    enum class Kind { Down, Move, Up, Cancel, MouseMove, MouseDown, MouseUp, Scroll };
    Kind kind;
    int id;
    Vector2 value;
    std::uint64_t frame;  // the frame it was made in: it shows from the next one
};

// A lifted finger stays in the list for the rest of its frame so that its Ended or Canceled phase
// can be read; the next Step removes it.
struct Finger {
    int id;
    Vector2 position;
    Vector2 previous;
    bool began = false;
    TouchPhase end = TouchPhase::Stationary;  // Ended or Canceled once lifted
    bool lifted() const { return end == TouchPhase::Ended || end == TouchPhase::Canceled; }
};

struct State {
    std::vector<Report> pending;
    const Engine* engine = nullptr;
    std::uint64_t frame = 0;  // the frame the view below belongs to
    bool steady = true;       // the view would look the same in the next frame

    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    Vector2 deviceMouse;
    Vector2 mouse;  // as the game sees it: the primary touch stands in
    Vector2 mouseDelta;
    Vector2 scroll;
    bool held[kButtons] = {};
    bool down[kButtons] = {};
    bool up[kButtons] = {};
};

State& state() {
    static State s;
    return s;
}

std::uint64_t CurrentFrame() {
    // Without an engine the frame is 0 and Sync takes no step, so reports wait in the queue until
    // an engine reaches frame 1.
    return Engine::HasCurrent() ? Engine::Current().frameClock().frameCount : 0;
}

void Add(Report::Kind kind, int id, Vector2 value = {}) {
    state().pending.push_back({kind, id, value, CurrentFrame()});
}

Finger* FindFinger(State& s, int id) {
    for (Finger& f : s.fingers) {
        // An id lifted in this frame counts as not down, though its entry is still in the list.
        if (f.id == id && !f.lifted()) return &f;
    }
    return nullptr;
}

bool ValidButton(int button, const char* what) {
    if (button >= 0 && button < kButtons) return true;
    Log::Warning(std::string("Input: ") + what + " of mouse button " + std::to_string(button) +
                 " skipped: only buttons 0 to 2 exist");
    return false;
}

// Applies one report; false when it has to wait for the next frame.
bool Apply(State& s, const Report& r) {
    using Kind = Report::Kind;
    // A report refused with a warning also returns true: it has to leave the queue, or it would
    // block everything behind it for good.
    switch (r.kind) {
        case Kind::Down:
            if (FindFinger(s, r.id)) {
                Log::Warning("Input: finger " + std::to_string(r.id) + " is down already");
                return true;
            }
            for (const Finger& f : s.fingers) {
                if (f.id == r.id) return false;  // lifted in this frame: down again in the next
            }
            s.fingers.push_back({r.id, r.value, r.value, true});
            return true;
        case Kind::Move:
            if (Finger* f = FindFinger(s, r.id)) {
                // Of several moves in one frame the last position stands, and the delta spans them
                // all. A move applied in the frame the finger went down changes the position, but
                // the touch still shows Began with a zero delta.
                f->position = r.value;
            } else {
                Log::Warning("Input: finger " + std::to_string(r.id) + " moved but is not down");
            }
            return true;
        case Kind::Up:
        case Kind::Cancel: {
            Finger* f = FindFinger(s, r.id);
            if (!f) {
                Log::Warning("Input: finger " + std::to_string(r.id) + " lifted but is not down");
                return true;
            }
            // A tap made wholly in frame 5 shows Began in frame 6, where the lift has to wait, and
            // Ended in frame 7.
            if (f->began) return false;  // seen down for one frame first
            f->end = r.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case Kind::MouseMove:
            // Recorded even while a touch stands in for the mouse, so the position is up to date
            // when the last touch goes.
            s.deviceMouse = r.value;
            return true;
        case Kind::MouseDown:
            if (!ValidButton(r.id, "a press")) return true;
            if (s.held[r.id]) {
                Log::Warning("Input: mouse button " + std::to_string(r.id) + " is down already");
                return true;
            }
            // Down, up, down, all made in frame 3, show as a press in frame 4, a release in frame
            // 5 and a press in frame 6.
            if (s.up[r.id]) return false;  // released in this frame: pressed again in the next
            s.held[r.id] = s.down[r.id] = true;
            return true;
        case Kind::MouseUp:
            if (!ValidButton(r.id, "a release")) return true;
            if (!s.held[r.id]) {
                Log::Warning("Input: mouse button " + std::to_string(r.id) + " is not down");
                return true;
            }
            if (s.down[r.id]) return false;  // seen down for one frame first
            s.held[r.id] = false;
            s.up[r.id] = true;
            return true;
        case Kind::Scroll:
            s.scroll += r.value;
            return true;
    }
    return true;
}

// The view of frame f from the view of frame f - 1 and the reports made before f.
void Step(State& s, std::uint64_t f) {
    // Has to come before the reports are applied: a waiting Down with the same id is held back as
    // long as the lifted entry is there.
    std::erase_if(s.fingers, [](const Finger& finger) { return finger.lifted(); });
    for (Finger& finger : s.fingers) {
        finger.previous = finger.position;
        finger.began = false;
    }
    std::fill(std::begin(s.down), std::end(s.down), false);
    std::fill(std::begin(s.up), std::end(s.up), false);
    s.scroll = Vector2::zero();
    const Vector2 mouseBefore = s.mouse;

    std::size_t applied = 0;
    // Stops at the first report that is not due or has to wait. Skipping past it would break the
    // order, such as a move overtaking its own touch.
    while (applied < s.pending.size() && s.pending[applied].frame < f &&
           Apply(s, s.pending[applied])) {
        ++applied;
    }
    // Erased only after the loop, as Apply reads the reports in place.
    s.pending.erase(s.pending.begin(), s.pending.begin() + static_cast<std::ptrdiff_t>(applied));

    s.touches.clear();
    bool changed = false;
    for (const Finger& finger : s.fingers) {
        Touch t{finger.id, finger.position,
                finger.began ? Vector2::zero() : finger.position - finger.previous};
        if (finger.lifted()) {
            t.phase = finger.end;
        } else if (finger.began) {
            t.phase = TouchPhase::Began;
        } else {
            t.phase =
                t.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Began, Ended and Canceled count as changes even when nothing moved, because the next
        // frame must show something else.
        changed = changed || t.phase != TouchPhase::Stationary;
        s.touches.push_back(t);
    }
    // Fingers are kept in the order they went down, so the first is the primary one, and it still
    // gives the position in the frame it lifts. The delta includes the jump when a touch takes
    // over from the mouse or gives it back.
    s.mouse = s.touches.empty() ? s.deviceMouse : s.touches.front().position;
    s.mouseDelta = s.mouse - mouseBefore;
    for (int b = 0; b < kButtons; ++b)
        changed = changed || s.down[b] || s.up[b];
    s.steady = !changed && s.scroll == Vector2::zero() && s.mouseDelta == Vector2::zero();
}

// Brings the view up to the current frame, frame by frame while anything changes.
State& Sync() {
    State& s = state();
    const Engine* engine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    const std::uint64_t now = CurrentFrame();
    if (engine != s.engine || now < s.frame) {
        // A new engine counts its frames from the start: what was reported shows next.
        // A new engine counts its frames from the start; reports stamped later than its
        // present were made with another one and show first.
        s.engine = engine;
        s.frame = 0;
        s.steady = false;
        for (Report& r : s.pending) {
            if (r.frame > now) r.frame = 0;
        }
    }
    while (s.frame < now) {
        // Looking at the front is enough, since nothing behind it can be applied first.
        const bool due = !s.pending.empty() && s.pending.front().frame < now;
        // Skips idle frames in one go: with a steady view at frame 10 and no due report, frame 500
        // is reached without a Step. A scroll made in frame 20 and first read in frame 500 is
        // stepped through in frame 21 and is over by 22, so a caller that does not read in every
        // frame can miss presses, releases and scrolls.
        if (s.steady && !due) {
            s.frame = now;
            break;
        }
        Step(s, ++s.frame);
    }
    return s;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(Sync().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Sync().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: there is no touch " + std::to_string(index) + " of " +
                   std::to_string(touches.size()));
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

// The reference is to the shared view, which a later Step refills; copy the touches to keep them
// beyond the frame.
const std::vector<Touch>& Input::touches() {
    return Sync().touches;
}

Vector3 Input::mousePosition() {
    return Vector3(Sync().mouse);
}

Vector2 Input::mousePositionDelta() {
    return Sync().mouseDelta;
}

Vector2 Input::mouseScrollDelta() {
    return Sync().scroll;
}

bool Input::GetMouseButton(int button) {
    const State& s = Sync();
    if (button < 0 || button >= kButtons) return false;
    // The first touch acts as button 0 until it lifts; after that the real button decides.
    if (button == 0 && !s.touches.empty()) {
        const TouchPhase phase = s.touches.front().phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
    }
    return s.held[button];
}

bool Input::GetMouseButtonDown(int button) {
    const State& s = Sync();
    if (button < 0 || button >= kButtons) return false;
    // Only the first touch counts, so a second finger going down gives no press.
    if (button == 0 && !s.touches.empty() && s.touches.front().phase == TouchPhase::Began)
        return true;
    return s.down[button];
}

bool Input::GetMouseButtonUp(int button) {
    const State& s = Sync();
    if (button < 0 || button >= kButtons) return false;
    if (button == 0 && !s.touches.empty()) {
        const TouchPhase phase = s.touches.front().phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) return true;
    }
    return s.up[button];
}

namespace InputDevice {
// Nothing is checked at this point: a wrong finger or button is warned about when Apply reaches
// the report, during a later read of Input.
void TouchDown(int fingerId, Vector2 position) {
    Add(Report::Kind::Down, fingerId, position);
}
void TouchMove(int fingerId, Vector2 position) {
    Add(Report::Kind::Move, fingerId, position);
}
void TouchUp(int fingerId) {
    Add(Report::Kind::Up, fingerId);
}
void TouchCancel(int fingerId) {
    Add(Report::Kind::Cancel, fingerId);
}
void MouseMove(Vector2 position) {
    Add(Report::Kind::MouseMove, 0, position);
}
void MouseDown(int button) {
    Add(Report::Kind::MouseDown, button);
}
void MouseUp(int button) {
    Add(Report::Kind::MouseUp, button);
}
void Scroll(Vector2 delta) {
    Add(Report::Kind::Scroll, 0, delta);
}
}  // namespace InputDevice

void ResetInput() {
    // Drops queued reports as well as the view. The engine pointer becomes null, so the next Sync
    // under a running engine treats it as new.
    state() = State{};
}

}  // namespace engine
