/*
 * Builds one of two test scenes in an engine local to the call, ticks it for a bounded number of
 * frames and writes a text report. RunDevScene checks the name, waits for the asset manifest and
 * then for the "pawns" bundle, and hands over to RunFighter or RunStage. The order matters because
 * Place takes its unit templates from that bundle. Waiting means ticking the engine, and each wait
 * has a frame limit, so a load that stays pending cannot hang the run.
 */
#include "game/control/dev_scenes.h"

#include <algorithm>
#include <ostream>

#include "engine/assets/template.h"
#include "engine/runtime/enum_names.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/graphic.h"
#include "game/battle/game_pawn.h"
#include "game/battle/world_manager.h"
#include "game/control/test_fighter.h"
#include "game/control/test_stage.h"
#include "game/core/asset_bundle_manager.h"
#include "game/tables/fighter_data.h"

namespace game {

namespace {

using AssetBundles::AssetBundleManager;

// With the default step of 1/25 this comes to 20 seconds of scene time.
constexpr long long kFighterFrames = 500;
// Enough for the loads and the sprite sets; the viewer's start needs no more.
constexpr long long kLoadFrames = 500;

// Adds no behaviour: it is the component on which RunDevScene starts the bundle load as a task.
class Host : public engine::Component {};

// A unit placed in the scene as a level designer would: its template at a place, the table's
// statistics, and (for a target, which is never started) its full hit points.
GamePawn* Place(PawnKind kind, engine::Vector3 position, bool fullHealth) {
    const auto original =
        AssetBundleManager::LoadAsset<engine::Template>("pawns", engine::ToText(kind));
    // No template, no object and no GamePawn on the object all give null, which RunFighter checks
    // before it ticks the scene.
    if (!original) return nullptr;
    engine::SceneObject* object =
        engine::Instantiate(*original, position, engine::Quaternion::identity());
    auto* pawn = object ? object->GetComponent<GamePawn>() : nullptr;
    if (!pawn) return nullptr;
    pawn->PawnType = kind;
    // A kind without a table entry keeps the statistics its template came with.
    if (const FighterInfo* info = FighterData::Find(kind)) {
        pawn->AttackDistance = info->attackRange;
        pawn->AttackPower = info->strikingPower;
        pawn->DefensePower = info->defensePower;
        pawn->AttackSpeed = info->attackSpeed;
        pawn->HitPoint = info->hitPoint;
    }
    // Has to follow the table copy, since it reads the HitPoint written there.
    if (fullHealth) pawn->CurrHP.Value(static_cast<float>(pawn->HitPoint));
    return pawn;
}

void WriteUnit(std::ostream& out, const std::string& role, const GamePawn* pawn) {
    out << role << ' ';
    if (!pawn) {
        out << "missing\n";
        return;
    }
    // A byte-sized integer would be streamed as a character, so the tile coordinates go through
    // int first.
    out << engine::ToText(pawn->PawnType) << ": state " << engine::ToText(pawn->CurrState)
        << ", tile (" << int{pawn->TileX} << ", " << int{pawn->TileY} << "), hit points "
        << pawn->CurrHP.Value() << " of " << pawn->HitPoint << (pawn->IsDead() ? ", dead" : "")
        << '\n';
}

int RunFighter(engine::Engine& engine, const DevSceneOptions& options, std::ostream& out) {
    engine::SceneObject::Create("World")->AddComponent<WorldManager>();
    // The table gives the placed units their statistics; the start task reads it again.
    FighterData::InitFighterData();
    auto* test = engine::SceneObject::Create("TestFighter")->AddComponent<TestFighter>();
    // Within the unit's first search range, so it goes for them at once.
    test->Pawn = Place(PawnKind::Ghost1, {50, 0, 50}, false);
    // Ten units from the pawn along z. The other two stand 12 along z and 4 to either side, so
    // Target is the nearest of the three.
    test->Target = Place(PawnKind::Berserker2, {50, 0, 60}, true);
    test->Targets = {Place(PawnKind::Marauder2, {46, 0, 62}, true),
                     Place(PawnKind::Ghost2, {54, 0, 62}, true)};
    // The report dereferences the placed units, so one missing unit is enough to end the run here.
    if (!test->Pawn || !test->Target ||
        std::ranges::any_of(test->Targets, [](GamePawn* p) { return !p; })) {
        out << "TestFighter: the pack's unit templates are missing (see the log)\n";
        return 1;
    }
    const long long frames = options.frames.value_or(kFighterFrames);
    for (long long frame = 0; frame < frames; ++frame)
        engine.Tick();

    // Damage is the hit points missing from the full value that Place gave the targets. The clamp
    // at zero leaves out overkill: a target of 100 hit points that ends at -20 adds 100, not 120.
    float damage = 0;
    for (const GamePawn* target : test->Targets)
        damage += static_cast<float>(target->HitPoint) - std::max(target->CurrHP.Value(), 0.0f);
    damage +=
        static_cast<float>(test->Target->HitPoint) - std::max(test->Target->CurrHP.Value(), 0.0f);
    out << "TestFighter: " << frames << " frames; the unit ticked in " << test->tickedFrames()
        << ", skipped in " << test->skippedFrames() << " before its start; damage dealt " << damage
        << '\n';
    WriteUnit(out, "Pawn", test->Pawn);
    WriteUnit(out, "Target", test->Target);
    for (std::size_t i = 0; i < test->Targets.size(); ++i)
        WriteUnit(out, "Targets[" + std::to_string(i) + "]", test->Targets[i]);
    return 0;
}

int RunStage(engine::Engine& engine, const DevSceneOptions& options, std::ostream& out) {
    engine::SceneObject::Create("World")->AddComponent<WorldManager>();
    engine::SceneObject* root = engine::SceneObject::Create("TestStage");
    auto* viewer = root->AddComponent<TestStage>();
    auto label = [root](std::string name) {
        return engine::SceneObject::Create(std::move(name), root->transform())
            ->AddComponent<engine::Text>();
    };
    // The labels are made and assigned by hand before the viewer's first tick; the report at the
    // end reads their text back.
    viewer->tStage = label("Stage");
    viewer->tEnergy = label("Energy");
    for (std::size_t k = 0; k < TestStage::kCounterCount; ++k)
        viewer->tFighterCount.push_back(label("Count" + std::to_string(k)));

    // Declared outside the loop because the second loop goes on counting: 40 frames until ready
    // plus 100 requested are reported as 140.
    long long frame = 0;
    for (; frame < kLoadFrames && !viewer->ready(); ++frame)
        engine.Tick();
    if (!viewer->ready()) {
        out << "TestStage: the viewer did not start within " << kLoadFrames << " frames\n";
        return 1;
    }
    // Here the option counts extra frames after the viewer is ready, not the whole run as in
    // RunFighter. Without it the stage is reported as soon as it is ready.
    for (long long more = options.frames.value_or(0); more > 0; --more, ++frame)
        engine.Tick();
    out << "TestStage: " << frame << " frames; stage " << viewer->tStage->text << ", energy "
        << viewer->tEnergy->text << ", " << viewer->pawnGroups.size() << " squads\n";
    for (const engine::Text* count : viewer->tFighterCount)
        out << count->text << '\n';
    return 0;
}

}  // namespace

const std::vector<std::string>& DevSceneNames() {
    static const std::vector<std::string> names = {"TestFighter", "TestStage"};
    return names;
}

int RunDevScene(const std::string& name, const DevSceneOptions& options, std::ostream& out) {
    if (std::ranges::find(DevSceneNames(), name) == DevSceneNames().end()) {
        out << "There is no developer scene \"" << name << "\"\n";
        return 1;
    }
    engine::Engine engine({.frameStep = options.frameStep, .seed = options.seed});
    AssetBundleManager::SetSourceAssetBundleDirectory("/AssetBundles/Linux/");
    const auto manifest = AssetBundleManager::Initialize();
    // Neither wait treats running out of frames as an error. The scene is still started, and the
    // failure is left to its own checks: null units in RunFighter, the ready test in RunStage.
    for (long long i = 0; i < kLoadFrames && manifest && !manifest->IsFinished(); ++i)
        engine.Tick();
    // The developer opens the scene with the units' bundle at hand; the scene's own components
    // load what else they need.
    auto* host = engine::SceneObject::Create("Host")->AddComponent<Host>();
    engine::TaskHandle load = host->StartTask(AssetBundleManager::LoadAssetBundleAsync("pawns"));
    for (long long i = 0; i < kLoadFrames && load.IsRunning(); ++i)
        engine.Tick();
    // Every listed name but "TestFighter" lands in RunStage, so a name added to DevSceneNames
    // needs a branch here too.
    return name == "TestFighter" ? RunFighter(engine, options, out)
                                 : RunStage(engine, options, out);
}

}  // namespace game
