/*
 * Supplies what the asset tests share: components with fields of many kinds, a journal of life
 * cycle steps, a test base and small file helpers. A test derived from AssetsTest gets an engine,
 * a registry and a log capture of its own, and the constructor registers the component types
 * before the test body runs. Probe writes to one journal that outlives the engines, so it is
 * cleared at the start of each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"
#include "engine/assets/field_codec.h"
#include "engine/assets/template.h"
#include "engine/runtime/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "support/pack.h"
#include "support/temp_folder.h"

namespace assets_test {

enum class Mood { Calm, Angry };

}  // namespace assets_test

// The specialization belongs to namespace engine, so assets_test is closed around it. It must come
// before the first code that uses EnumNames for Mood, and Turret below has a Mood field.
template <>
struct engine::EnumNames<assets_test::Mood> {
    static constexpr std::pair<assets_test::Mood, std::string_view> values[] = {
        {assets_test::Mood::Calm, "Calm"},
        {assets_test::Mood::Angry, "Angry"},
    };
};

namespace assets_test {

// What steps ran, in order, as "Step:object".
inline std::vector<std::string>& Journal() {
    // One vector for the whole program: a static in an inline function is shared by the source
    // files that include this header.
    static std::vector<std::string> journal;
    return journal;
}

// Has fields of many kinds: numbers, text, an enum, vectors, colours, lists, links to other
// objects and shared assets. Small holds 0 to 255 and Big goes past 32 bits, so narrow and wide
// integers are both present.
class Turret : public engine::Component {
public:
    float AttackDistance = 1;
    int Ammo = 0;
    std::uint8_t Small = 0;
    std::int64_t Big = 0;
    double Precise = 0;
    bool Armed = false;
    std::string Label;
    Mood Temper = Mood::Calm;
    engine::Vector2 Size;
    engine::Vector3 Offset;
    engine::Quaternion Aim;
    engine::Color Tint;
    engine::Color32 Tint32;
    std::vector<int> Levels;
    std::vector<bool> Flags;
    engine::Transform* MuzzleTF = nullptr;
    engine::SceneObject* Body = nullptr;
    engine::Ref<Turret> Partner;
    std::vector<engine::Transform*> SpawnPoints;
    std::shared_ptr<engine::AudioClip> Shot;
    std::shared_ptr<engine::Template> Projectile;

    // Each name is the key under which a template's JSON gives the field, as in "fields":
    // {"Projectile": "Shell"}.
    static void Register(engine::TypeBuilder<Turret>& t) {
        t.Field("AttackDistance", &Turret::AttackDistance);
        t.Field("Ammo", &Turret::Ammo);
        t.Field("Small", &Turret::Small);
        t.Field("Big", &Turret::Big);
        t.Field("Precise", &Turret::Precise);
        t.Field("Armed", &Turret::Armed);
        t.Field("Label", &Turret::Label);
        t.Field("Temper", &Turret::Temper);
        t.Field("Size", &Turret::Size);
        t.Field("Offset", &Turret::Offset);
        t.Field("Aim", &Turret::Aim);
        t.Field("Tint", &Turret::Tint);
        t.Field("Tint32", &Turret::Tint32);
        t.Field("Levels", &Turret::Levels);
        t.Field("Flags", &Turret::Flags);
        t.Field("MuzzleTF", &Turret::MuzzleTF);
        t.Field("Body", &Turret::Body);
        t.Field("Partner", &Turret::Partner);
        t.Field("SpawnPoints", &Turret::SpawnPoints);
        t.Field("Shot", &Turret::Shot);
        t.Field("Projectile", &Turret::Projectile);
    }
};

class Unit : public engine::Component {
public:
    int Level = 0;
    static void Register(engine::TypeBuilder<Unit>& t) { t.Field("Level", &Unit::Level); }
};

class Flyer : public Unit {
public:
    float Altitude = 0;
    static void Register(engine::TypeBuilder<Flyer>& t) {
        // Brings in Unit's fields, so that a Flyer takes Level as well as its own Altitude.
        t.Inherit<Unit>();
        t.Field("Altitude", &Flyer::Altitude);
    }
};

// Records its steps, and in its creation step what it could see of the rest of the tree.
class Probe : public engine::Component {
public:
    Turret* Watched = nullptr;
    Unit* Crew = nullptr;
    bool sawWatchedReady = false;

    static void Register(engine::TypeBuilder<Probe>& t) {
        t.Field("Watched", &Probe::Watched);
        t.Field("Crew", &Probe::Crew);
    }

protected:
    void OnCreate() override {
        Note("Create");
        // Ammo starts at 0 and MuzzleTF at null, so this is true only if the watched Turret had
        // its field values, Ammo 7 among them, before this step ran.
        sawWatchedReady = Watched && Watched->Ammo == 7 && Watched->MuzzleTF;
    }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    void Note(const char* step) {
        Journal().push_back(std::string(step) + ":" + gameObject()->name());
    }
};

// The type the default pack's first scene names.
class Launcher : public engine::Component {};

inline void RegisterTestTypes(engine::TypeRegistry& registry) {
    registry.Add<Turret>("Turret").Add<Probe>("Probe").Add<Unit>("Unit").Add<Flyer>("Flyer");
    registry.Add<Launcher>("Launcher");
}

// A fresh engine and registry per test.
class AssetsTest : public ::testing::Test {
protected:
    AssetsTest() {
        RegisterTestTypes(registry);
        Journal().clear();
    }

    // Declared first and so destroyed last, after the registry and the log capture.
    engine::Engine engine{{.frameStep = 0.04f, .seed = 1}};
    engine::TypeRegistry registry;
    engine::LogCapture log;
};

// Reads in binary, so that hashes and damaged copies work on the exact bytes; a file that cannot
// be opened gives an empty string, not an error.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

using engine::testing::PackAssets;
using engine::testing::PackResult;
using engine::testing::TempFolder;

inline std::filesystem::path Fixtures() {
    return std::filesystem::path(STARSQUAD_FIXTURES) / "assets";
}

}  // namespace assets_test
