// Writing and reading the five player records in memory: in their local (binary) form and in
// their cloud (JSON) form. bench/player_data measures the local files on disk.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/player/player_records.h"

namespace {

// Declared without a body on purpose: each record type supplies its own specialization, matched by
// return type, and a type without one fails at link time.
template <class Record>
Record Sample();

template <>
game::VersionData Sample() {
    return game::NewPlayerVersionData();
}

template <>
game::UUID Sample() {
    return game::UUID{"3f2a9c1e-7b4d-4e8a-9c21-5d6f0a1b2c3d"};
}

template <>
game::BasicData Sample() {
    // The second value is 2^53 + 1, the smallest positive integer a double cannot hold; passing
    // through a double would turn it into 9007199254740992.
    return game::BasicData{2750, 9007199254740993ull, 480, 7, false};
}

// Far more groups than a battle takes, so the list dominates.
template <>
game::MapData Sample() {
    game::MapData map;
    for (int i = 0; i < 64; ++i) {
        // The first value cycles through 0 to 22, and the other two lay the entries out 8 to a
        // row, 12 apart. Entry 63 becomes 17, 114, 174, well within 16 bits.
        map.Pawns.push_back(game::PawnInfo{static_cast<std::uint8_t>(i % 23),
                                           static_cast<std::int16_t>(30 + 12 * (i % 8)),
                                           static_cast<std::int16_t>(90 + 12 * (i / 8))});
    }
    return map;
}

template <>
game::FighterUpgradeData Sample() {
    game::FighterUpgradeData levels;
    for (std::size_t i = 0; i < levels.Level.size(); ++i) {
        // The cast keeps the low 8 bits, so values climb by 7 and wrap past 255: index 36 gives
        // 252, index 37 gives 3.
        levels.Level[i] = static_cast<std::uint8_t>(i * 7);
    }
    return levels;
}

template <class Record>
void Write(benchmark::State& state) {
    const Record record = Sample<Record>();
    for (auto _ : state) {
        // The result is created and destroyed inside the loop, so its release is timed along with
        // the encoding.
        auto bytes = game::ToBinary(record);
        benchmark::DoNotOptimize(bytes);
    }
}

template <class Record>
void Read(benchmark::State& state) {
    // Encoded once before the loop, so only decoding is timed. The "bytes" counter reports the
    // encoded size of one record, not a throughput.
    const std::vector<std::uint8_t> bytes = game::ToBinary(Sample<Record>()).Value();
    state.counters["bytes"] = static_cast<double>(bytes.size());
    for (auto _ : state) {
        auto record = game::FromBinary<Record>(bytes);
        // A failed decode marks the run as an error, so its time is not mistaken for that of a
        // successful read.
        if (!record.Ok()) state.SkipWithError(record.Error().c_str());
        benchmark::DoNotOptimize(record);
    }
}

template <class Record>
void WriteCloud(benchmark::State& state) {
    const Record record = Sample<Record>();
    for (auto _ : state) {
        auto text = game::ToJson(record);
        benchmark::DoNotOptimize(text);
    }
}

template <class Record>
void ReadCloud(benchmark::State& state) {
    // The text comes from ToJson itself, so this measures parsing of the layout the game writes,
    // and "bytes" can be compared with the binary size in Read.
    const std::string text = game::ToJson(Sample<Record>()).Value();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        auto record = game::FromJson<Record>(text);
        if (!record.Ok()) state.SkipWithError(record.Error().c_str());
        benchmark::DoNotOptimize(record);
    }
}

// What a save of every record and a load of every record cost together.
void AllFiveRoundTrip(benchmark::State& state) {
    const auto version = Sample<game::VersionData>();
    const auto uid = Sample<game::UUID>();
    const auto basic = Sample<game::BasicData>();
    const auto map = Sample<game::MapData>();
    const auto levels = Sample<game::FighterUpgradeData>();
    for (auto _ : state) {
        // Each encoded buffer is a temporary that lives until its decode returns. Only the binary
        // form is covered here; the JSON form is timed separately per record.
        auto a = game::FromBinary<game::VersionData>(game::ToBinary(version).Value());
        auto b = game::FromBinary<game::UUID>(game::ToBinary(uid).Value());
        auto c = game::FromBinary<game::BasicData>(game::ToBinary(basic).Value());
        auto d = game::FromBinary<game::MapData>(game::ToBinary(map).Value());
        auto e = game::FromBinary<game::FighterUpgradeData>(game::ToBinary(levels).Value());
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(e);
    }
}

// Each registration instantiates the template for one record, so a new record type needs a Sample
// specialization as well as its lines here.
BENCHMARK_TEMPLATE(Write, game::VersionData);
BENCHMARK_TEMPLATE(Write, game::UUID);
BENCHMARK_TEMPLATE(Write, game::BasicData);
BENCHMARK_TEMPLATE(Write, game::MapData);
BENCHMARK_TEMPLATE(Write, game::FighterUpgradeData);
BENCHMARK_TEMPLATE(Read, game::VersionData);
BENCHMARK_TEMPLATE(Read, game::UUID);
BENCHMARK_TEMPLATE(Read, game::BasicData);
BENCHMARK_TEMPLATE(Read, game::MapData);
BENCHMARK_TEMPLATE(Read, game::FighterUpgradeData);
BENCHMARK(AllFiveRoundTrip);
BENCHMARK_TEMPLATE(WriteCloud, game::BasicData);
BENCHMARK_TEMPLATE(WriteCloud, game::MapData);
BENCHMARK_TEMPLATE(WriteCloud, game::FighterUpgradeData);
BENCHMARK_TEMPLATE(ReadCloud, game::BasicData);
BENCHMARK_TEMPLATE(ReadCloud, game::MapData);
BENCHMARK_TEMPLATE(ReadCloud, game::FighterUpgradeData);

}  // namespace
