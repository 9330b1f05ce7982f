#include "app/autoplay.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <numeric>
#include <ostream>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/runtime/text.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "game/battle/pawn_group.h"
#include "game/control/arrow_controller.h"
#include "game/control/player_controller.h"
#include "game/player/player_info.h"
#include "game/screens/window_battle.h"
#include "game/ui/gui_controller.h"
#include "game/ui/window_login.h"

namespace app {

namespace {

using game::WindowType;

constexpr const char* kBattleSlots = "InventoryScroll/Viewport/Content/SlotItem";
constexpr const char* kHangarSlots = "Fighter/InventoryScroll/Viewport/Content/SlotItem";
constexpr const char* kIron = "Bottom/PriceGroup/Price";
constexpr const char* kUpgradePrice = "Fighter/Upgrade/PriceGroup/Text";
// Tries of a drag to bring a new squad onto a free cell before it is given up.
constexpr int kPlaceTries = 3;
// Moves of the battle's view to find room for one squad before the deployment ends.
constexpr int kPans = 6;
// Game seconds between two presses in the hangar.
constexpr float kPressGap = 0.1f;
// Pixels a finger stays off the screen's edges.
constexpr float kEdge = 8;

std::string Slot(const char* slots, int kind, const char* below) {
    return slots + std::to_string(kind + 1) + below;
}

std::string LabelText(WindowType window, const std::string& path) {
    std::string problem;
    const engine::Text* label = FindLabel(window, path, problem);
    return label ? label->text : std::string();
}

// The digits of a shown number ("1,230", "12"); none when there are none or other characters.
std::optional<std::uint64_t> ShownNumber(const std::string& text) {
    std::uint64_t value = 0;
    bool any = false;
    for (const char c : text) {
        if (c == ',') continue;
        if (c < '0' || c > '9') return std::nullopt;
        if (value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        any = true;
    }
    return any ? std::optional(value) : std::nullopt;
}

// "n/cap" of a deployment slot.
std::optional<std::pair<std::uint64_t, std::uint64_t>> ShownCount(const std::string& text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const auto count = ShownNumber(text.substr(0, slash));
    const auto cap = ShownNumber(text.substr(slash + 1));
    if (!count || !cap) return std::nullopt;
    return std::pair(*count, *cap);
}

// The records, read for the report lines only: what the lobby shows as the stage and the iron,
// and the sum of the upgrade levels the hangar shows.
std::uint16_t RecordedStage() {
    return game::PlayerInfo::Instance()->basicData.BattleStage;
}

std::uint64_t RecordedIron() {
    return game::PlayerInfo::Instance()->basicData.Iron;
}

int RecordedLevels() {
    const auto& levels = game::PlayerInfo::Instance()->fighterUpgradeData.Level;
    return std::accumulate(levels.begin(), levels.end(), 0);
}

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double PeakResidentMiB() {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

game::Window_Battle* Deployment() {
    return dynamic_cast<game::Window_Battle*>(
        game::GUIController::Instance()->GetOpenWindow(WindowType::Battle));
}

engine::Camera* BattleCamera(game::Window_Battle* window) {
    game::PlayerController* controller = window ? window->playerController.get() : nullptr;
    return controller ? controller->MainCamera : nullptr;
}

// Where a ground point is drawn, when a finger can touch it there: on the screen and not on
// the user interface.
std::optional<engine::Vector2> Touchable(engine::Camera* camera, engine::Vector3 ground) {
    const engine::Vector3 at = camera->WorldToScreenPoint(ground);
    const engine::Vector2 point{at.x, at.y};
    if (!(point.x > kEdge && point.y > kEdge &&
          point.x < static_cast<float>(engine::Screen::width()) - kEdge &&
          point.y < static_cast<float>(engine::Screen::height()) - kEdge))
        return std::nullopt;
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events && events->IsPointerOverUI(point)) return std::nullopt;
    return point;
}

// The drag by which the battle's touch control moves a squad from `from` by `cells` (whole
// cells, world units along x and z). The control starts to follow the finger once it is 20
// pixels from where it went down, from the ground point under the finger then, and rounds the
// distance to whole cells (toward zero below none); the drag aims at the middle of the band of
// its cell count so that rounding cannot miss.
std::optional<Gesture> SquadDrag(engine::Camera* camera, engine::Vector3 from,
                                 engine::Vector3 cells) {
    const auto aim = [](float d) {
        if (d > 0) return d;
        return d < 0 ? d - game::PlayerController::kCell : 0.0f;
    };
    const engine::Vector3 wanted{aim(cells.x), 0, aim(cells.z)};
    const auto start = Touchable(camera, from);
    if (!start) return std::nullopt;
    for (int follow = 1; follow < Gesture::kDragFrames; ++follow) {
        const float kept = 1.0f - static_cast<float>(follow) / Gesture::kDragFrames;
        const engine::Vector3 endGround = from + wanted * (1.0f / kept);
        const auto end = Touchable(camera, endGround);
        if (!end) continue;
        // The frame the control starts to follow this drag.
        int starts = Gesture::kDragFrames;
        for (int frame = 1; frame <= Gesture::kDragFrames; ++frame) {
            const float share = static_cast<float>(frame) / Gesture::kDragFrames;
            const engine::Vector2 moved = (*end - *start) * share;
            if (std::abs(moved.x * 0.5f) > 10 || std::abs(moved.y * 0.5f) > 10) {
                starts = frame;
                break;
            }
        }
        if (starts == follow) return Gesture::Drag(*start, *end);
    }
    return std::nullopt;
}

// The cells of the deployment zone that no placed squad stands on, as the battle shows them.
std::vector<engine::Vector3> FreeCells(game::Window_Battle* window) {
    std::vector<engine::Vector3> cells;
    const game::Window_Battle::Zone zone = game::Window_Battle::ZoneOf(RecordedStage());
    for (int x = zone.lowest; x <= zone.highest; x += 12) {
        for (int z = zone.lowest; z <= zone.highest; z += 12) {
            bool taken = false;
            for (const auto& other : window->playerGroups) {
                const game::PawnGroup* placed = other.get();
                if (!placed) continue;
                const engine::Vector3 p = placed->transform()->position();
                taken = taken || (std::abs(static_cast<int>(p.x) - x) <= 11 &&
                                  std::abs(static_cast<int>(p.z) - z) <= 11);
            }
            if (!taken) cells.push_back({static_cast<float>(x), 0, static_cast<float>(z)});
        }
    }
    return cells;
}

// The ground at the middle of the battle's view, where a new squad comes in.
std::optional<engine::Vector3> ViewCentre(engine::Camera* camera) {
    const auto hit = engine::Physics::Raycast(camera->ViewportPointToRay({0.5f, 0.5f, 0}),
                                              game::Window_Battle::kGroundRayLength,
                                              game::Window_Battle::kGroundMask);
    if (!hit) return std::nullopt;
    return hit->point;
}

// A drag on the open ground that moves the camera's view toward the free cell nearest to its
// middle. The control moves the camera by (dx - dy, dx + dy) x 0.04 world units for a finger
// move of (dx, dy) pixels once the finger is 20 pixels from where it went down, and after the
// finger lifts the camera glides on, its speed falling to 0.84 of itself each frame: about
// five frames' worth more. The pan need not be exact: the next squad is placed from wherever
// the view stops.
std::optional<Gesture> CameraPan(engine::Camera* camera, const std::vector<engine::Vector3>& free) {
    const auto centre = ViewCentre(camera);
    if (!centre || free.empty()) return std::nullopt;
    engine::Vector3 target = free.front();
    for (const engine::Vector3& cell : free) {
        if (std::abs(cell.x - centre->x) + std::abs(cell.z - centre->z) <
            std::abs(target.x - centre->x) + std::abs(target.z - centre->z))
            target = cell;
    }
    const float moveX = target.x - centre->x;
    const float moveZ = target.z - centre->z;
    const engine::Vector2 start{static_cast<float>(engine::Screen::width()) / 2,
                                static_cast<float>(engine::Screen::height()) / 2};
    for (int follow = 1; follow < Gesture::kDragFrames; ++follow) {
        const float frames = static_cast<float>(Gesture::kDragFrames - follow) + 0.84f / 0.16f;
        const engine::Vector2 step{(moveX + moveZ) / (0.08f * frames),
                                   (moveZ - moveX) / (0.08f * frames)};
        int starts = Gesture::kDragFrames;
        for (int frame = 1; frame <= Gesture::kDragFrames; ++frame) {
            if (std::abs(step.x * frame * 0.5f) > 10 || std::abs(step.y * frame * 0.5f) > 10) {
                starts = frame;
                break;
            }
        }
        if (starts != follow) continue;
        engine::Vector2 end = start + step * static_cast<float>(Gesture::kDragFrames);
        // Kept on the screen: a longer way takes more than one pan.
        const float limitX = start.x - kEdge;
        const float limitY = start.y - kEdge;
        const float over =
            std::max(std::abs(end.x - start.x) / limitX, std::abs(end.y - start.y) / limitY);
        if (over > 1) end = start + (end - start) * (1.0f / over);
        return Gesture::Drag(start, end);
    }
    return std::nullopt;
}

}  // namespace

Autoplay::Autoplay(int battles, bool signIn, std::ostream& out)
    : battles_(battles), signIn_(signIn), out_(out) {}

void Autoplay::Enter(Phase phase) {
    phase_ = phase;
    phaseStart_ = engine::Time::time();
}

float Autoplay::InPhase() const {
    return engine::Time::time() - phaseStart_;
}

void Autoplay::Fail(const std::string& problem) {
    failed_ = true;
    std::cerr << "starsquad: the automatic player is stuck: " << problem << "\n";
    WriteTally("stuck: " + problem);
    engine::Application::Quit();
}

bool Autoplay::MustPress(WindowType window, const std::string& path, std::function<void()> then) {
    std::string problem;
    pressing_ = "press " + engine::ToText(window) + " " + path;
    press_ = ButtonPress::Start(window, path, problem);
    if (!press_) {
        Fail(pressing_ + ": " + problem);
        return false;
    }
    afterPress_ = std::move(then);
    return true;
}

bool Autoplay::PressDone() {
    std::string problem;
    if (!press_->Step(problem)) return false;
    press_.reset();
    std::function<void()> then = std::move(afterPress_);
    afterPress_ = {};
    if (!problem.empty()) {
        Fail(pressing_ + ": " + problem);
    } else if (then) {
        then();
    }
    return true;
}

void Autoplay::Step() {
    if (done_) return;
    // A press takes frames; the flow goes on once it has landed.
    if (press_) {
        PressDone();
        return;
    }
    // A phase waiting for a window gives up after its cap; the fight has a cap of its own.
    const auto waitFor = [this](const char* what) {
        if (InPhase() <= kFlowCapSeconds) return false;
        Fail(std::string("expected ") + what + " within " + Fixed(kFlowCapSeconds, 0) +
             " s of game time, found open: " + OpenWindowNames());
        return true;
    };
    game::GUIController* gui = game::GUIController::Instance();
    switch (phase_) {
        case Phase::Start: {
            if (GameBusy()) {
                waitFor("the start-up to open the lobby");
                return;
            }
            if (gui->GetOpenWindow(WindowType::Login)) {
                if (!MustPress(WindowType::Login, signIn_ ? "ServiceLogin" : "Guest")) return;
                Enter(Phase::LoggingIn);
                return;
            }
            StartRun();
            return;
        }
        case Phase::LoggingIn: {
            auto* login = dynamic_cast<game::Window_Login*>(gui->GetOpenWindow(WindowType::Login));
            if (login || GameBusy() || !gui->GetOpenWindow(WindowType::Lobby)) {
                // A sign-in that failed leaves the login window open and idle.
                if (login && !login->isProcessing && InPhase() > 1) {
                    Fail("the login window stays open after the choice");
                    return;
                }
                waitFor("the lobby after the login");
                return;
            }
            StartRun();
            return;
        }
        case Phase::Lobby:
            Lobby();
            return;
        case Phase::WaitPlay:
            WaitPlay();
            return;
        case Phase::Advert:
            if (gui->GetOpenWindow(WindowType::Advertising)) {
                waitFor("the advert to end");
                return;
            }
            ++adverts_;
            Enter(Phase::Lobby);
            return;
        case Phase::DeployChoose:
            DeployChoose();
            return;
        case Phase::DeployPlace:
            DeployPlace();
            return;
        case Phase::DeployDrag:
            if (gesture_ && !gesture_->Step()) return;
            gesture_.reset();
            // The lifted finger is seen by the next frame.
            Enter(Phase::DeployPlace);
            return;
        case Phase::Pan: {
            if (gesture_) {
                if (!gesture_->Step()) return;
                gesture_.reset();
                return;
            }
            // The view glides on after the finger lifts: the next squad waits for it to stop.
            engine::Camera* camera = BattleCamera(Deployment());
            const engine::Vector3 at = camera ? camera->transform()->position() : engine::Vector3{};
            const bool still = at.x == cameraAt_.x && at.z == cameraAt_.z;
            cameraAt_ = at;
            if (!still) {
                waitFor("the battle's view to stop moving");
                return;
            }
            Enter(Phase::DeployChoose);
            return;
        }
        case Phase::Fight:
            Fight();
            return;
        case Phase::ToLobby:
            if (GameBusy() || !gui->GetOpenWindow(WindowType::Lobby)) {
                waitFor("the lobby after the result");
                return;
            }
            spentNow_ = 0;
            upgradesNow_ = 0;
            probe_ = 0;
            upgradeKinds_.assign(deployedKinds_.begin(), deployedKinds_.end());
            prices_.clear();
            Enter(Phase::Upgrade);
            Upgrade();
            return;
        case Phase::Upgrade:
            Upgrade();
            return;
        case Phase::Done:
            return;
    }
}

void Autoplay::StartRun() {
    started_ = true;
    wallStart_ = std::chrono::steady_clock::now();
    frameAtStart_ = engine::Time::frameCount();
    stageFrom_ = RecordedStage();
    ironFrom_ = RecordedIron();
    levelsFrom_ = RecordedLevels();
    out_ << "Autoplay start: stage " << stageFrom_ << ", iron " << ironFrom_ << ", upgrades "
         << levelsFrom_ << ", " << battles_ << " battles to play" << std::endl;
    Enter(Phase::Lobby);
}

void Autoplay::Lobby() {
    if (GameBusy()) return;
    if (played_ >= battles_) {
        WriteTally("done");
        engine::Application::Quit();
        return;
    }
    // Play is on the lobby's battle content: shown first when the lobby shows another.
    if (!CheckPressable(WindowType::Lobby, "Battle/Play").empty()) {
        MustPress(WindowType::Lobby, "Bottom/Battle", [this] { PressPlay(); });
        return;
    }
    PressPlay();
}

void Autoplay::PressPlay() {
    battleStage_ = RecordedStage();
    ironBefore_ = RecordedIron();
    frameAtPlay_ = engine::Time::frameCount();
    if (MustPress(WindowType::Lobby, "Battle/Play")) Enter(Phase::WaitPlay);
}

void Autoplay::WaitPlay() {
    game::GUIController* gui = game::GUIController::Instance();
    if (gui->GetOpenWindow(WindowType::Advertising)) {
        // Two adverts without a battle between: the advert gives no credit.
        if (++advertsInARow_ > 2) {
            Fail("the advert gave no battle credit (see --advert)");
            return;
        }
        Enter(Phase::Advert);
        return;
    }
    if (GameBusy() || !Deployment()) {
        if (InPhase() > kFlowCapSeconds)
            Fail("expected the deployment within " + Fixed(kFlowCapSeconds, 0) +
                 " s of game time after Play, found open: " + OpenWindowNames());
        return;
    }
    advertsInARow_ = 0;
    Enter(Phase::DeployChoose);
}

void Autoplay::DeployChoose() {
    game::Window_Battle* window = Deployment();
    if (!window) {
        Fail("the deployment closed, found open: " + OpenWindowNames());
        return;
    }
    const auto energy = ShownNumber(LabelText(WindowType::Battle, "Energy"));
    int best = -1;
    std::uint64_t bestCost = 0;
    for (int kind = 0; kind < game::Window_Battle::kSlotCount; ++kind) {
        if (IsShown(WindowType::Battle, Slot(kBattleSlots, kind, "/Lock"))) continue;
        const auto count =
            ShownCount(LabelText(WindowType::Battle, Slot(kBattleSlots, kind, "/Count")));
        if (!count) continue;
        if (count->first > 0) deployedKinds_.insert(kind);
        if (count->first >= count->second) continue;
        const auto cost =
            ShownNumber(LabelText(WindowType::Battle, Slot(kBattleSlots, kind, "/Energy/Text")));
        if (!energy || !cost || *cost == 0 || *cost > *energy) continue;
        if (!CheckPressable(WindowType::Battle, Slot(kBattleSlots, kind, "/Disable")).empty())
            continue;
        // The dearest squad the energy allows: the zone has room for few.
        if (*cost > bestCost) {
            best = kind;
            bestCost = *cost;
        }
    }
    // Room on the zone: a cell no squad stands on.
    const game::Window_Battle::Zone zone = game::Window_Battle::ZoneOf(RecordedStage());
    const auto cells = (zone.highest - zone.lowest) / 12 + 1;
    std::size_t placed = 0;
    for (const auto& group : window->playerGroups)
        placed += group ? 1 : 0;
    if (best < 0 || placed >= static_cast<std::size_t>(cells * cells)) {
        engine::Log::Info(
            engine::Format("Autoplay deploys no more: energy {0}, {1} squads on {2} cells{3}",
                           LabelText(WindowType::Battle, "Energy"), placed, cells * cells,
                           best < 0 ? ", no squad the energy and the caps allow" : ""));
        StartFight();
        return;
    }
    if (!MustPress(WindowType::Battle, Slot(kBattleSlots, best, "/Disable"))) return;
    if (placingKind_ != best || placed != placedBefore_) pans_ = 0;
    placingKind_ = best;
    placedBefore_ = placed;
    placeTries_ = 0;
    Enter(Phase::DeployPlace);
}

void Autoplay::DeployPlace() {
    game::Window_Battle* window = Deployment();
    game::PawnGroup* group = window ? window->selectedGroup.get() : nullptr;
    if (!window || !group || !window->isReserve) {
        Fail("the new squad is not shown on the deployment");
        return;
    }
    const std::string countPath = Slot(kBattleSlots, placingKind_, "/Count");
    const game::ArrowController* arrow = window->arrowController.get();
    if (arrow && arrow->IsGreen()) {
        const auto before = ShownCount(LabelText(WindowType::Battle, countPath));
        MustPress(WindowType::Battle, "Reserve/Confirm", [this, before, countPath] {
            const auto after = ShownCount(LabelText(WindowType::Battle, countPath));
            if (before && after && after->first == before->first + 1) {
                deployedKinds_.insert(placingKind_);
                Enter(Phase::DeployChoose);
                return;
            }
            // Refused (no room for another group): the squad goes back and the fight starts.
            engine::Log::Info("Autoplay deploys no more: the squad was refused");
            MustPress(WindowType::Battle, "Reserve/Cancle", [this] { StartFight(); });
        });
        return;
    }
    engine::Camera* camera = BattleCamera(window);
    const engine::Vector3 at = group->transform()->position();
    std::optional<Gesture> drag;
    if (camera && placeTries_++ < kPlaceTries) {
        // The free cell nearest to where the squad came in, that a finger can reach.
        float nearest = std::numeric_limits<float>::max();
        for (const engine::Vector3& cell : FreeCells(window)) {
            const engine::Vector3 cells{cell.x - at.x, 0, cell.z - at.z};
            const float distance = std::abs(cells.x) + std::abs(cells.z);
            if (distance >= nearest || !Touchable(camera, cell)) continue;
            if (auto gesture = SquadDrag(camera, at, cells)) {
                nearest = distance;
                drag = gesture;
            }
        }
    }
    if (drag) {
        gesture_ = drag;
        Enter(Phase::DeployDrag);
        return;
    }
    // No free cell within reach from here: the squad goes back, and the camera is moved over
    // the nearest free cell, where the next squad comes in.
    MustPress(WindowType::Battle, "Reserve/Cancle", [this] {
        game::Window_Battle* deployment = Deployment();
        engine::Camera* view = BattleCamera(deployment);
        if (view && pans_++ < kPans) {
            if (auto pan = CameraPan(view, FreeCells(deployment))) {
                gesture_ = pan;
                Enter(Phase::Pan);
                return;
            }
        }
        engine::Log::Info("Autoplay deploys no more: no free cell within reach");
        StartFight();
    });
}

void Autoplay::StartFight() {
    MustPress(WindowType::Battle, "Start", [this] {
        fightStart_ = engine::Time::time();
        Enter(Phase::Fight);
    });
}

void Autoplay::Fight() {
    game::GUIController* gui = game::GUIController::Instance();
    if (!gui->GetOpenWindow(WindowType::Result)) {
        fightSeconds_ = engine::Time::time() - fightStart_;
        if (fightSeconds_ <= kBattleCapSeconds) return;
        // The fight has no Back: the only way out a player has is to close the game.
        ++unfinished_;
        ++played_;
        earned_ = 0;
        spentNow_ = 0;
        upgradesNow_ = 0;
        WriteBattle("unfinished");
        WriteTally("ended at a battle without an end (a fight is left only by closing the game)");
        engine::Application::Quit();
        return;
    }
    if (game::Window_Battle* window = Deployment()) {
        if (const game::PlayerController* controller = window->playerController.get())
            fightSeconds_ = controller->fightSeconds();
    }
    won_ = IsShown(WindowType::Result, "Victory");
    earned_ =
        ShownNumber(LabelText(WindowType::Result, "RewardItems/Content/Iron/Count")).value_or(0);
    if (!MustPress(WindowType::Result, "OK")) return;
    Enter(Phase::ToLobby);
}

void Autoplay::Upgrade() {
    // A press at a time, as a finger would: first the price of each deployed kind, then the
    // cheapest upgrade while the iron covers it. The presses keep a finger's pace: each plays a
    // sound, and the game has ten channels for them.
    const auto pressable = [](const std::string& path) {
        return CheckPressable(WindowType::Lobby, path).empty();
    };
    if (GameBusy() || engine::Time::time() < nextPress_) return;
    nextPress_ = engine::Time::time() + kPressGap;
    if (!IsShown(WindowType::Lobby, "Fighter/Upgrade") && !deployedKinds_.empty()) {
        if (InPhase() > 0) {
            Fail("the hangar does not show an upgrade");
        } else {
            MustPress(WindowType::Lobby, "Bottom/Fighter");
        }
        return;
    }
    for (; probe_ < upgradeKinds_.size(); ++probe_) {
        const int kind = upgradeKinds_[probe_];
        if (IsShown(WindowType::Lobby, Slot(kHangarSlots, kind, "/Lock"))) continue;
        // The selected kind's Disable is hidden: its price is the one shown.
        const std::string select = Slot(kHangarSlots, kind, "/Disable");
        if (pressable(select)) {
            MustPress(WindowType::Lobby, select);
            return;
        }
        if (const auto price = ShownNumber(LabelText(WindowType::Lobby, kUpgradePrice)))
            prices_[kind] = *price;
    }
    int best = -1;
    std::uint64_t bestPrice = std::numeric_limits<std::uint64_t>::max();
    for (const auto& [kind, price] : prices_) {
        if (price < bestPrice) {
            best = kind;
            bestPrice = price;
        }
    }
    const auto iron = ShownNumber(LabelText(WindowType::Lobby, kIron));
    if (best < 0 || !iron || bestPrice > *iron) {
        ++played_;
        ++(won_ ? wins_ : lost_);
        WriteBattle(won_ ? "won" : "lost");
        Enter(Phase::Lobby);
        return;
    }
    const std::string select = Slot(kHangarSlots, best, "/Disable");
    if (pressable(select)) {
        MustPress(WindowType::Lobby, select);
        return;
    }
    if (!pressable("Fighter/Upgrade")) {
        // The highest level: no upgrade left for this kind.
        prices_.erase(best);
        return;
    }
    MustPress(WindowType::Lobby, "Fighter/Upgrade", [this, best, bestPrice, iron = *iron] {
        const auto after = ShownNumber(LabelText(WindowType::Lobby, kIron));
        if (!after || *after + bestPrice != iron) {
            Fail("the upgrade of " + std::to_string(bestPrice) + " iron left the iron at " +
                 LabelText(WindowType::Lobby, kIron));
            return;
        }
        spentNow_ += bestPrice;
        ++upgradesNow_;
        if (const auto price = ShownNumber(LabelText(WindowType::Lobby, kUpgradePrice)))
            prices_[best] = *price;
    });
}

void Autoplay::WriteBattle(const char* outcome) {
    earnedTotal_ += earned_;
    spentTotal_ += spentNow_;
    upgrades_ += upgradesNow_;
    out_ << "Autoplay battle " << played_ << ": stage " << battleStage_ << ", " << outcome << ", "
         << Fixed(fightSeconds_, 1) << " s of game time, "
         << engine::Time::frameCount() - frameAtPlay_ << " frames, iron " << RecordedIron() << " (+"
         << earned_ << ", -" << spentNow_ << " on " << upgradesNow_ << " upgrades), resident "
         << Fixed(ResidentMiB(), 1) << " MiB" << std::endl;
}

void Autoplay::Finish(const std::string& why) {
    if (!done_) WriteTally(why);
}

void Autoplay::WriteTally(const std::string& ending) {
    done_ = true;
    phase_ = Phase::Done;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart_).count();
    const std::uint64_t frames = engine::Time::frameCount() - frameAtStart_;
    out_ << "Autoplay tally: " << played_ << " battles (" << wins_ << " won, " << lost_ << " lost, "
         << unfinished_ << " unfinished), stages " << stageFrom_ << " -> "
         << (started_ ? RecordedStage() : stageFrom_) << ", iron " << ironFrom_ << " -> "
         << (started_ ? RecordedIron() : ironFrom_) << " (+" << earnedTotal_ << ", -" << spentTotal_
         << "), upgrades " << levelsFrom_ << " -> " << (started_ ? RecordedLevels() : levelsFrom_)
         << " (+" << upgrades_ << "), adverts " << adverts_ << ", " << frames << " frames, "
         << Fixed(wall, 1) << " s wall, " << Fixed(wall > 0 ? played_ / wall : 0, 2)
         << " battles/s, peak resident " << Fixed(PeakResidentMiB(), 1) << " MiB; " << ending
         << std::endl;
}

}  // namespace app
