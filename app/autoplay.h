#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/player_hands.h"

namespace app {

// A player that fights battle after battle on its own: from the login window (as a guest, or
// through the games service when a user is named) or straight from the lobby, it goes to the
// battle, deploys the squads the energy allows, starts, waits for the result, goes back, spends
// the iron on upgrades of the kinds it deploys, and watches the advert when the battle credits
// run out. It presses, reads and touches only through player_hands, as a player would.
// Stepped once per frame, after the frame. Writes one line per battle and a tally to `out`.
class Autoplay {
public:
    // A battle still running after this much game time has no end: the longest battles of the
    // last stages (hundreds of units) end within a few minutes, so only a fight that cannot end
    // (two air units that never reach each other) gets here.
    static constexpr float kBattleCapSeconds = 600;
    // Game seconds a window may take to open or close (a scene load, the login, an advert whose
    // load the advert window gives up after 30 s) before the flow counts as stuck.
    static constexpr float kFlowCapSeconds = 90;

    Autoplay(int battles, bool signIn, std::ostream& out);

    void Step();
    bool Done() const { return done_; }
    // 0 when the battles were played (or the run ended on a battle without an end), 1 when the
    // flow got stuck.
    int ExitCode() const { return failed_ ? 1 : 0; }
    // The tally of a run cut short by its frame count or a signal; nothing when already written.
    void Finish(const std::string& why);

private:
    enum class Phase {
        Start,
        LoggingIn,
        Lobby,
        WaitPlay,
        Advert,
        DeployChoose,
        DeployPlace,
        DeployDrag,
        Pan,
        Fight,
        ToLobby,
        Upgrade,
        Done
    };

    void Enter(Phase phase);
    float InPhase() const;
    void Fail(const std::string& problem);
    // Starts a press the flow needs, as a finger makes it over the next frames; `then` runs
    // once the button has been pressed. False (and the run ends) when it cannot be made; a
    // press that presses nothing ends the run too.
    bool MustPress(game::WindowType window, const std::string& path,
                   std::function<void()> then = {});
    // Plays the press under way; false while it takes frames.
    bool PressDone();

    void StartRun();
    void Lobby();
    void WaitPlay();
    void DeployChoose();
    void DeployPlace();
    void Fight();
    void Upgrade();
    void PressPlay();
    void StartFight();
    void WriteBattle(const char* outcome);
    void WriteTally(const std::string& ending);

    int battles_;
    bool signIn_;
    std::ostream& out_;
    Phase phase_ = Phase::Start;
    float phaseStart_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::optional<Gesture> gesture_;
    std::optional<ButtonPress> press_;
    std::string pressing_;
    std::function<void()> afterPress_;
    int placingKind_ = 0;
    int placeTries_ = 0;
    std::size_t placedBefore_ = 0;
    int pans_ = 0;
    engine::Vector3 cameraAt_;
    int advertsInARow_ = 0;
    // The kinds placed in the deployment, whose upgrades the iron goes to.
    std::set<int> deployedKinds_;
    // The hangar's round after a battle: the kinds whose prices are still to be read, and the
    // prices read.
    std::vector<int> upgradeKinds_;
    std::size_t probe_ = 0;
    std::map<int, std::uint64_t> prices_;
    float nextPress_ = 0;

    // The battle under way.
    int played_ = 0;
    std::uint16_t battleStage_ = 0;
    std::uint64_t ironBefore_ = 0;
    std::uint64_t earned_ = 0;
    std::uint64_t spentNow_ = 0;
    int upgradesNow_ = 0;
    float fightStart_ = 0;
    float fightSeconds_ = 0;
    bool won_ = false;
    std::uint64_t frameAtPlay_ = 0;

    // The run.
    bool started_ = false;
    std::chrono::steady_clock::time_point wallStart_;
    std::uint64_t frameAtStart_ = 0;
    std::uint16_t stageFrom_ = 0;
    std::uint64_t ironFrom_ = 0;
    int levelsFrom_ = 0;
    int wins_ = 0;
    int lost_ = 0;
    int unfinished_ = 0;
    int upgrades_ = 0;
    int adverts_ = 0;
    std::uint64_t earnedTotal_ = 0;
    std::uint64_t spentTotal_ = 0;
};

}  // namespace app
